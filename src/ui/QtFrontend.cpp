/*
 * Puts questions to the user and passes the run display on, all through Qt. A box is a static Qt
 * dialog call that blocks until it is answered, with a FocusKeeper on the stack around it, so the
 * focus goes back once the answer is known. The display calls go to m_window and do nothing while
 * it is null.
 */
#include "ui/QtFrontend.h"
#include "ui/RunView.h"
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>

namespace korvix::ui {

namespace {

const QString ProgramTitle = "Korvix";

QString Title(const std::string& title) { return title.empty() ? ProgramTitle : QString::fromStdString(title); }

// Gives the focus back to the window and control that had it before a modal box: a window
// manager may otherwise leave no window active, and the keys reach no window until a click.
class FocusKeeper {
public:
    // Must run before the box opens, while the old window and control still have the focus.
    FocusKeeper() : m_window(QApplication::activeWindow()), m_focus(QApplication::focusWidget()) {}
    ~FocusKeeper()
    {
        // Nothing to restore when no window was active, when it has been deleted or hidden
        // meanwhile, or when it is active again already.
        if (!m_window || !m_window->isVisible() || QApplication::activeWindow() == m_window) return;
        m_window->activateWindow();
        if (m_focus && m_focus->isVisible()) m_focus->setFocus(Qt::ActiveWindowFocusReason);
    }
    FocusKeeper(const FocusKeeper&) = delete;
    FocusKeeper& operator=(const FocusKeeper&) = delete;

private:
    // A box runs its own event loop, in which either widget may be deleted; a QPointer then reads
    // as null instead of dangling.
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
};

}  // namespace

QString QtFrontend::BoxText(const std::string& text)
{
    QString shown = QString::fromStdString(text);
    // The pair goes first: "a\r\nb\rc" becomes "a\nb\nc", while replacing single carriage returns
    // first would turn "\r\n" into two line breaks.
    shown.replace("\r\n", "\n");
    shown.replace('\r', '\n');
    return shown;
}

QWidget* QtFrontend::Parent() const
{
    if (QWidget* active = QApplication::activeWindow()) return active;
    // Casts across from RunView to the widget side of the same object; a null m_window gives null,
    // and the box has no parent.
    return dynamic_cast<QWidget*>(m_window);
}

void QtFrontend::message(const std::string& text, const std::string& title)
{
    const FocusKeeper keeper;
    QMessageBox::information(Parent(), Title(title), BoxText(text), QMessageBox::Ok);
}

bool QtFrontend::askYesNo(const std::string& text, const std::string& title)
{
    const FocusKeeper keeper;
    // No is the default button, so Enter alone does not agree.
    return QMessageBox::question(Parent(), Title(title), BoxText(text), QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

Answer QtFrontend::askYesNoCancel(const std::string& text, const std::string& title)
{
    const FocusKeeper keeper;
    const auto button = QMessageBox::question(Parent(), Title(title), BoxText(text),
                                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                              QMessageBox::Yes);
    if (button == QMessageBox::Yes) return Answer::Yes;
    if (button == QMessageBox::No) return Answer::No;
    // Closing the box without choosing a button also ends here.
    return Answer::Cancel;
}

std::optional<std::string> QtFrontend::inputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText)
{
    const FocusKeeper keeper;
    bool ok = false;
    const QString answer = QInputDialog::getText(Parent(), Title(title), BoxText(prompt), QLineEdit::Normal,
                                                 QString::fromStdString(defaultText), &ok);
    // Cancel is nullopt; a field left empty and confirmed with OK returns "".
    if (!ok) return std::nullopt;
    return answer.toStdString();
}

void QtFrontend::setTopFrame(int page)
{
    // The number is checked before the cast, so a page outside the enum's range is ignored.
    if (m_window && page >= static_cast<int>(Page::Conditions) && page <= static_cast<int>(Page::Jacobian))
        m_window->SetTopFrame(static_cast<Page>(page));
}

void QtFrontend::showCheckingStep(int step, const std::string& caption)
{
    if (m_window) m_window->ShowCheckingStep(step, QString::fromStdString(caption));
}

void QtFrontend::hideChecking()
{
    if (m_window) m_window->HideChecking();
}

void QtFrontend::statusText(const std::string& text)
{
    if (m_window) m_window->StatusText(QString::fromStdString(text));
}

void QtFrontend::enableViewJacobian(bool on)
{
    if (m_window) m_window->EnableViewJacobian(on);
}

void QtFrontend::diagnosticsLine(int line, const std::string& text)
{
    if (m_window) m_window->DiagnosticsLine(line, QString::fromStdString(text));
}

void QtFrontend::redraw()
{
    if (m_window) m_window->UpdateKorvixProtected();
}

void QtFrontend::iterationProgress(int iteration, int maxIterations)
{
    if (m_window) m_window->IterationProgress(iteration, maxIterations);
}

bool QtFrontend::interruptRequested()
{
    // The run does not return to the event loop: here, between two iterations, the window
    // repaints and takes a click on Interrupt.
    QApplication::processEvents();
    // Read after the events are processed, so a click taken just now already counts in this call.
    return m_window && m_window->InterruptRequested();
}

}  // namespace korvix::ui
