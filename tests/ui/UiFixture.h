// What the window tests share: a frontend that answers the modal boxes from a script instead of
// waiting for a person, a clock whose waits move it on, and the program started in a temporary
// working folder with a settings file of the default values.
#pragma once
#include "casemodel/Settings.h"
#include "ui/KorvixApp.h"
#include "ui/GridBox.h"
#include "ui/QtFrontend.h"
#include "ui/frmKorvix.h"
#include "support/FakeClock.h"
#include "support/SessionBench.h"
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvix::test {

// The run display goes to the window as in the program; the boxes are recorded and answered.
class ScriptedFrontend : public ui::QtFrontend {
public:
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::vector<std::string> prompts;
    std::deque<bool> yesNoAnswers;                        // then No
    std::deque<Answer> yesNoCancelAnswers;                // then Cancel
    std::deque<std::optional<std::string>> inputAnswers;  // then Cancel
    std::function<void(const std::string&)> onMessage;    // called as a box would show

    void message(const std::string& text, const std::string& = "") override
    {
        messages.push_back(text);
        if (onMessage) onMessage(text);
    }
    bool askYesNo(const std::string& text, const std::string& = "") override
    {
        questions.push_back(text);
        if (yesNoAnswers.empty()) return false;
        const bool answer = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return answer;
    }
    Answer askYesNoCancel(const std::string& text, const std::string& = "") override
    {
        questions.push_back(text);
        if (yesNoCancelAnswers.empty()) return Answer::Cancel;
        const Answer answer = yesNoCancelAnswers.front();
        yesNoCancelAnswers.pop_front();
        return answer;
    }
    std::optional<std::string> inputBox(const std::string& prompt, const std::string&, const std::string&) override
    {
        prompts.push_back(prompt);
        if (inputAnswers.empty()) return std::nullopt;
        auto answer = inputAnswers.front();
        inputAnswers.pop_front();
        return answer;
    }
    bool HasMessage(const std::string& text) const
    {
        for (const auto& m : messages)
            if (m == text) return true;
        return false;
    }
};

// The settings file of the default values.
inline const char* DefaultSettings = "[korvix]\r\nVERSION  = 2.01d\r\nWRITEPROP= FALSE\r\nMAXIT    = 50 \r\n"
                                     "TOLABS   = 1E-10 \r\nTOLREL   = .01 \r\nDECIMAL  = .\r\nPATH     = \r\n"
                                     "EXPORT   = Vertical\r\n\r\n[recent files]\r\n\r\n";

inline QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The program in a temporary working folder (the autosaves land there), its main window open.
struct Program {
    QTemporaryDir folder;
    QString previousFolder = QDir::currentPath();
    ScriptedFrontend frontend;
    FakeClock clock{36000, 0};  // 10:00, a wait moves it on
    std::unique_ptr<ui::KorvixApp> app;

    explicit Program(bool withSettings = true)
    {
        clock.now = {2026, 12, 30, 10, 0, 0};
        QDir::setCurrent(folder.path());
        if (withSettings) {
            QFile ini(SettingsPath());
            ini.open(QIODevice::WriteOnly);
            ini.write(DefaultSettings);
        }
        const std::string ini = SettingsPath().toStdString();
        app = std::make_unique<ui::KorvixApp>(frontend, clock, Regional{}, SettingsLocation{ini, ini});
    }
    ~Program()
    {
        app.reset();
        QDir::setCurrent(previousFolder);
    }
    QString SettingsPath() const { return folder.filePath("korvix.ini"); }
    QString Path(const QString& name) const { return folder.filePath(name); }

    // Starts as the splash window's OK does.
    ui::frmKorvix& Start()
    {
        app->Confirm();
        return *app->mainWindow();
    }
    ui::frmKorvix& window() { return *app->mainWindow(); }

    template <class T>
    T* Find(const QString& name)
    {
        T* found = window().findChild<T*>(name);
        if (!found) qWarning("no control %s", qPrintable(name));
        return found;
    }
    QAction* Menu(const QString& name) { return Find<QAction>(name); }
};

// Starts the program and shows its main window, active as on a desktop.
inline ui::frmKorvix& Shown(Program& program)
{
    ui::frmKorvix& window = program.Start();
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) qWarning("the main window did not become active");
    return window;
}

// Types text into a box of the window over what it shows and leaves it with Tab.
inline void TypeOverAndLeave(Program& program, const QString& box, const QString& text)
{
    auto* edit = program.Find<ui::GridBox>(box);
    QVERIFY(edit);
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

}  // namespace korvix::test
