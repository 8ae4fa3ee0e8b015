// What both picture tools share: a frontend that writes messages to standard error instead of
// boxes (so no one needs to answer them), saving a window as a PNG, and the program started in a
// temporary working folder with a settings file of the default values.
#pragma once
#include "casemodel/Clock.h"
#include "casemodel/Regional.h"
#include "casemodel/Settings.h"
#include "ui/KorvixApp.h"
#include "ui/QtFrontend.h"
#include "ui/frmKorvix.h"
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace korvix::test {

class LoggingFrontend : public ui::QtFrontend {
public:
    void message(const std::string& text, const std::string& = "") override
    {
        std::fprintf(stderr, "message: %s\n", BoxText(text).toLocal8Bit().constData());
    }
    bool askYesNo(const std::string&, const std::string& = "") override { return false; }
    Answer askYesNoCancel(const std::string&, const std::string& = "") override { return Answer::No; }
    std::optional<std::string> inputBox(const std::string&, const std::string&, const std::string&) override
    {
        return "1";
    }
    // A picture in the middle of a run, with the checking frame's counter and bar.
    void iterationProgress(int iteration, int maxIterations) override
    {
        QtFrontend::iterationProgress(iteration, maxIterations);
        if (iteration == duringRunAt && onDuringRun) onDuringRun();
    }
    int duringRunAt = 4;
    std::function<void()> onDuringRun;
};

inline bool Save(QWidget& widget, const QDir& folder, const QString& name)
{
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    const QString path = folder.filePath(name + ".png");
    if (widget.grab().save(path)) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

// The program past its splash, in a temporary working folder (the run's autosaves land there).
struct PictureSession {
    QTemporaryDir work;
    std::string ini;
    LoggingFrontend frontend;
    SystemClock clock;
    std::unique_ptr<ui::KorvixApp> app;

    PictureSession()
    {
        QDir::setCurrent(work.path());
        ini = work.filePath("korvix.ini").toStdString();
        ProgramSettings defaults;
        defaults.MAXIT = 50;
        defaults.TOLABS = 1E-10;
        defaults.TOLREL = 0.01;
        defaults.EXPORT = "Vertical";
        WriteSettingsFile(defaults, ini, Regional{});
        app = std::make_unique<ui::KorvixApp>(frontend, clock, ReadRegional("C"), SettingsLocation{ini, ini});
        app->Confirm();
    }
    ui::frmKorvix& window() { return *app->mainWindow(); }
};

}  // namespace korvix::test
