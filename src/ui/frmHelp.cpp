/*
 * Finds the user guide on disk and shows it with a clickable list of its headings. Open loads the
 * Markdown text, then walks its blocks and stores one document position for each list entry;
 * ShowHeading uses the row of the list as the index into those positions. The list and
 * m_headingPositions must therefore always be filled and cleared together.
 */
#include "ui/frmHelp.h"
#include "ui/WindowKeys.h"
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

namespace korvix::ui {

namespace {

// Relative to the program's folder and tried in this order; the first readable file wins.
const QStringList GuidePlaces = {
    QStringLiteral("docs/user-guide.md"),
    QStringLiteral("../share/doc/korvix/user-guide.md"),
    QStringLiteral("../../docs/user-guide.md"),
};

}  // namespace

QString FindUserGuide(const QString& programFolder)
{
    const QDir folder(programFolder);
    for (const QString& place : GuidePlaces) {
        const QFileInfo guide(folder.filePath(place));
        // The canonical path has the ".." steps and symbolic links resolved.
        if (guide.isFile() && guide.isReadable()) return guide.canonicalFilePath();
    }
    return {};
}

QString MissingGuideMessage(const QString& programFolder)
{
    return QStringLiteral("The user guide user-guide.md was not found.\rKorvix looks for it in ") +
           QDir(programFolder).filePath(QStringLiteral("docs")) + QStringLiteral(" and in ") +
           QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral("../share/doc/korvix"))) + QStringLiteral(".");
}

frmHelp::frmHelp(QWidget* parent) : QWidget(parent, Qt::Window), m_contents(new QListWidget), m_text(new QTextBrowser)
{
    CloseOnEscape(this);
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Korvix Help"));
    m_contents->setObjectName(QStringLiteral("lstContents"));
    m_text->setObjectName(QStringLiteral("txtHelp"));
    m_text->setOpenExternalLinks(true);
    auto* split = new QSplitter;
    split->addWidget(m_contents);
    split->addWidget(m_text);
    split->setStretchFactor(1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);
    resize(1000, 700);
    // Reached by mouse and keyboard alike, as it follows the current row and not a click.
    connect(m_contents, &QListWidget::currentRowChanged, this, &frmHelp::ShowHeading);
}

bool frmHelp::Open(const QString& path)
{
    m_contents->clear();
    m_headingPositions.clear();
    const QFileInfo guide(path);
    if (!guide.isFile() || !guide.isReadable()) {
        m_text->clear();
        return false;
    }
    // Images and links of the guide are found relative to its folder.
    m_text->setSource(QUrl::fromLocalFile(guide.absoluteFilePath()), QTextDocument::MarkdownResource);
    setWindowTitle(QStringLiteral("Korvix Help - ") + guide.fileName());

    // The headings are the blocks the Markdown reader marked with a level.
    const QSignalBlocker quiet(m_contents);
    for (QTextBlock block = m_text->document()->begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level <= 0) continue;
        // Two spaces for each level below the first: level 1 gets none, level 3 gets four.
        m_contents->addItem(QString(2 * (level - 1), QLatin1Char(' ')) + block.text());
        m_headingPositions.append(block.position());
    }
    // A file that was read but has no text also counts as not opened.
    return !m_text->document()->isEmpty();
}

QStringList frmHelp::contents() const
{
    QStringList list;
    for (int i = 0; i < m_contents->count(); ++i) list << m_contents->item(i)->text();
    return list;
}

void frmHelp::ShowHeading(int index)
{
    // The list reports row -1 when it has no current entry, for instance after being cleared.
    if (index < 0 || index >= m_headingPositions.size()) return;
    // Called from elsewhere than the list, this moves the selection along; the signal is blocked
    // because it would call this method again.
    if (m_contents->currentRow() != index) {
        const QSignalBlocker quiet(m_contents);
        m_contents->setCurrentRow(index);
    }
    // Scroll to the end first, so that the heading then comes to the top rather than the bottom.
    m_text->verticalScrollBar()->setValue(m_text->verticalScrollBar()->maximum());
    QTextCursor cursor(m_text->document());
    cursor.setPosition(m_headingPositions[index]);
    m_text->setTextCursor(cursor);
    m_text->ensureCursorVisible();
}

}  // namespace korvix::ui
