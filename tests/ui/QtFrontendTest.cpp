// The desktop program's real message boxes, question and input box, each answered by a timer
// as a user would answer it.
#include "ui/QtFrontend.h"
#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace korvix;

namespace {

// Runs answer on the modal box as soon as it is shown.
void WhenShown(const std::function<void(QWidget*)>& answer)
{
    // A zero timer fires only once an event loop runs, here the loop of the modal box itself. So
    // WhenShown is called before the frontend call that blocks, and answer is copied because this
    // function has returned by then.
    QTimer::singleShot(0, [answer]() {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) {
            WhenShown(answer);  // not up yet
            return;
        }
        answer(box);
    });
}

}  // namespace

class QtFrontendTest : public QObject {
    Q_OBJECT
private slots:
    void messageShowsACarriageReturnAsANewLine()
    {
        ui::QtFrontend frontend;
        QString shown, title;
        // The text and title are copied out while the box is up; the comparisons follow once
        // message() has returned. Capturing by reference works because these locals outlive that
        // blocking call.
        WhenShown([&](QWidget* box) {
            auto* message = qobject_cast<QMessageBox*>(box);
            QVERIFY(message);
            shown = message->text();
            title = message->windowTitle();
            QCOMPARE(message->buttons().size(), 1);
            message->button(QMessageBox::Ok)->click();
        });
        // Each carriage return becomes one newline, so the pair here must show as a blank line
        // between the sentences.
        frontend.message("Undefined input error will cause division by zero.\r\rUse Tools/View Jacobian.");
        QCOMPARE(shown, QString("Undefined input error will cause division by zero.\n\nUse Tools/View Jacobian."));
        QCOMPARE(title, QString("Korvix"));
    }

    void questionIsAnsweredYesOrNo()
    {
        ui::QtFrontend frontend;
        for (const auto answer : {QMessageBox::Yes, QMessageBox::No}) {
            // Each pass arms its own answer, since one timer serves one box.
            WhenShown([answer](QWidget* box) { qobject_cast<QMessageBox*>(box)->button(answer)->click(); });
            QCOMPARE(frontend.askYesNo("Are you sure?"), answer == QMessageBox::Yes);
        }
    }

    void inputBoxGivesTheTextOrNothingOnCancel()
    {
        ui::QtFrontend frontend;
        WhenShown([](QWidget* box) {
            auto* input = box->findChild<QLineEdit*>();
            QCOMPARE(input->text(), QString("1"));  // the default text
            // With the default selected, the typed 4 replaces the 1, so the result is "4" and not
            // "14" or "41".
            input->selectAll();
            QTest::keyClicks(input, "4");
            qobject_cast<QInputDialog*>(box)->accept();
        });
        QCOMPARE(frontend.inputBox("Enter Stream number (1 - 7):", "Stream number", "1"),
                 std::optional<std::string>("4"));
        // Cancel must give no value at all, distinct from an empty text or the default "1".
        WhenShown([](QWidget* box) { qobject_cast<QInputDialog*>(box)->reject(); });
        QCOMPARE(frontend.inputBox("Enter Stream number (1 - 7):", "Stream number", "1"), std::nullopt);
    }
};

QTEST_MAIN(QtFrontendTest)
#include "QtFrontendTest.moc"
