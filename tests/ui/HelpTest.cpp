// The help window: the guide's headings as contents, a heading brought into view, where the guide
// is looked for, and a guide that is not there.
#include "support/SessionBench.h"
#include "ui/frmHelp.h"
#include <QTemporaryDir>
#include <QtTest>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTextBlock>
#include <QImage>
#include <QPixmap>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

using namespace korvix;

// Checks the help window against real files on disk. The first test derives the expected contents
// list from the guide's Markdown by its own small parser, then uses that list to pick headings and
// compare where the text cursor lands. The second builds a small install tree in a temporary
// folder and passes its bin folder to the search, before and after a guide exists.
class HelpTest : public QObject {
    Q_OBJECT
private slots:
    void guideShowsItsHeadingsAsContents()
    {
        ui::frmHelp help;
        // Small enough that the guide overflows the view; without overflow the scroll bar would
        // stay at 0 and the check on down would fail.
        help.resize(800, 500);
        help.show();
        QVERIFY(help.Open(QString::fromStdString(test::SourcePath("docs/user-guide.md"))));

        // The headings as the file has them, the lower levels indented.
        QStringList expected;
        QFile file(QString::fromStdString(test::SourcePath("docs/user-guide.md")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        bool fenced = false;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            // A # line inside a fenced block is code, so it must not count as a heading.
            if (line.startsWith(QStringLiteral("```"))) fenced = !fenced;
            if (fenced || !line.startsWith(QLatin1Char('#'))) continue;
            // The first space follows the # signs, so its index is the level: "## Files" gives 2,
            // an indent of two spaces and the text from position 3.
            const int level = int(line.indexOf(QLatin1Char(' ')));
            expected << QString(2 * (level - 1), QLatin1Char(' ')) + line.mid(level + 1).trimmed();
        }
        QVERIFY(expected.size() > 5);
        QCOMPARE(help.contents(), expected);

        // The guide's pictures are found beside it.
        const QVariant picture = help.browser()->document()->resource(QTextDocument::ImageResource,
                                                                      QUrl("images/korvix-fuel-window.png"));
        QVERIFY(picture.isValid());
        QVERIFY(!qvariant_cast<QImage>(picture).isNull() || !qvariant_cast<QPixmap>(picture).isNull());

        // Choosing the last heading scrolls down to it.
        const int last = int(expected.size()) - 1;
        help.ShowHeading(last);
        // The indent exists only in the contents list, so it is trimmed off before comparing with
        // the document's text.
        QCOMPARE(help.browser()->textCursor().block().text(), expected.back().trimmed());
        const int down = help.browser()->verticalScrollBar()->value();
        QVERIFY(down > 0);
        help.ShowHeading(0);
        QCOMPARE(help.browser()->textCursor().block().text(), expected.front());
        QVERIFY(help.browser()->verticalScrollBar()->value() < down);
    }

    void guideIsFoundBesideTheProgramOrNotAtAll()
    {
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("bin")));
        const QString bin = root.filePath(QStringLiteral("bin"));
        QCOMPARE(ui::FindUserGuide(bin), QString());
        QVERIFY(!ui::frmHelp().Open(root.filePath(QStringLiteral("share/doc/korvix/user-guide.md"))));

        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("share/doc/korvix")));
        QFile guide(root.filePath(QStringLiteral("share/doc/korvix/user-guide.md")));
        QVERIFY(guide.open(QIODevice::WriteOnly));
        guide.write("# Guide\n\nText.\n");
        guide.close();
        // canonicalFilePath resolves symbolic links and is empty for a missing file, so the guide
        // must be written first.
        QCOMPARE(ui::FindUserGuide(bin), QFileInfo(guide).canonicalFilePath());
        ui::frmHelp help;
        QVERIFY(help.Open(ui::FindUserGuide(bin)));
        QCOMPARE(help.contents(), QStringList{QStringLiteral("Guide")});
    }
};

QTEST_MAIN(HelpTest)
#include "HelpTest.moc"
