// The desktop program in a real X session (Xvfb, 1366 x 768) under a window manager (openbox),
// started by the test and driven with keys only, as a new user on a first start drives it: the
// start-up window confirmed with Enter, the settings message with Enter, Alt+R, Enter, Ctrl+S, a
// path, Enter. The keys go to the window that has the focus, as the window manager gave it; the
// saved file must be the batch program's, the pages of the main window show whole at its default
// size, and an Escape that closes a drop-down list of the fuel window stays in the list.
// Reported as skipped when Xvfb or openbox is missing.
#include "casemodel/Clock.h"
#include "casemodel/Settings.h"
#include "casemodel/StartUp.h"
#include "solver/InputCheck.h"
#include "ui/KorvixApp.h"
#include "ui/QtFrontend.h"
#include "ui/frmCoal.h"
#include "ui/frmKorvix.h"
#include "ui/frmSaveAs.h"
#include "ui/frmSplash.h"
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <fcntl.h>
#include <sys/select.h>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace korvix;

namespace {

// ctest reports a test that ends with this code as skipped.
constexpr int SkipCode = 77;
constexpr int StepTimeoutMs = 15000;

std::string FindProgram(const char* name)
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t end = folders.find(':', start);
        const std::string folder = folders.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string candidate = folder + "/" + name;
        if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return "";
}

// A child process that ends with the test, however the test ends.
// Its standard streams go to /dev/null; other descriptors stay open (Xvfb writes to one).
pid_t Spawn(const std::vector<std::string>& command)
{
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    for (const std::string& part : command) argv.push_back(const_cast<char*>(part.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

void Stop(pid_t pid)
{
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
        ::usleep(20000);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

// Reads the display number Xvfb writes once it takes connections; "" when it does not in time.
std::string ReadDisplay(int fd)
{
    std::string number;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000) {
        fd_set set;
        FD_ZERO(&set);
        FD_SET(fd, &set);
        timeval wait{0, 100000};
        if (::select(fd + 1, &set, nullptr, nullptr, &wait) <= 0) continue;
        char c = 0;
        if (::read(fd, &c, 1) != 1) break;
        if (c == '\n') return number;
        number += c;
    }
    return "";
}

// One step of the user: waits until ready() holds, then act(); each step has its own time.
struct Step {
    const char* what;
    std::function<bool()> ready;
    std::function<void()> act;
};

// The window that has the keyboard, as the window manager gave it.
QWindow* Focused() { return QGuiApplication::focusWindow(); }

bool FocusedIs(const QWidget* widget)
{
    return widget && widget->windowHandle() && Focused() == widget->windowHandle();
}

QMessageBox* FocusedBox(const QString& text)
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box && box->text().contains(text) && FocusedIs(box) ? box : nullptr;
}

void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(Focused(), key, modifiers); }

void Type(const QString& text)
{
    for (const QChar c : text) QTest::keyClick(Focused(), c.toLatin1());
}

// The lines two runs of one case share: all but the header and the run time.
QList<QByteArray> SameForEveryRun(const QByteArray& bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty()) lines.removeFirst();
    lines.removeIf([](const QByteArray& line) { return line.startsWith("Total time used   :"); });
    return lines;
}

// Pages that show whole need no scroll bar. (The Results and Jacobian pages list the case's
// unknowns, as many as 46: they scroll when there are more than fit.)
QStringList PagesCutOff(ui::frmKorvix& window, int first, int last)
{
    QStringList cut;
    auto* stack = window.findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (!stack) stack = window.centralWidget()->findChild<QStackedWidget*>();
    for (int n = first; n <= last; ++n) {
        window.SetTopFrame(static_cast<ui::Page>(n));
        QTest::qWait(100);  // the scroll area lays its page out
        auto* area = qobject_cast<QScrollArea*>(stack->currentWidget());
        if (area && (area->horizontalScrollBar()->maximum() > 0 || area->verticalScrollBar()->maximum() > 0))
            cut << QString("page %1 (%2 x %3 in %4 x %5)")
                       .arg(n)
                       .arg(area->widget()->sizeHint().width())
                       .arg(area->widget()->sizeHint().height())
                       .arg(area->viewport()->width())
                       .arg(area->viewport()->height());
    }
    window.SetTopFrame(ui::Page::Conditions);
    return cut;
}

}  // namespace

class RealWindowTest : public QObject {
    Q_OBJECT
private slots:
    void keysOnlyFirstStartOpensRunsAndSavesTheBatchProgramsFile();
};

void RealWindowTest::keysOnlyFirstStartOpensRunsAndSavesTheBatchProgramsFile()
{
    QTemporaryDir folder;
    const QString home = QDir::currentPath();
    QDir::setCurrent(folder.path());  // the autosaves go here
    const QString example = QString::fromStdString(std::string(qgetenv("KORVIX_SOURCE_DIR").constData()) +
                                                   "/examples/01-coal-gasifier.kos");
    const QString saved = folder.filePath("keys.kos");
    const std::string ini = folder.filePath("korvix.ini").toStdString();  // not there: a first start

    ui::QtFrontend frontend;
    SystemClock clock;
    ui::KorvixApp app(frontend, clock, StartUp(), SettingsLocation{ini, ini});
    app.ShowSplash(example.toStdString());

    QStringList failures;
    QStringList cutOff;
    const std::vector<Step> steps{
        {"the start-up window has the focus; Enter", [&] { return FocusedIs(app.splash()); },
         [] { Key(Qt::Key_Return); }},
        {"the settings message has the focus; Enter", [] { return FocusedBox("Korvix.ini not found") != nullptr; },
         [] { Key(Qt::Key_Return); }},
        {"the main window with example 1 has the focus; Alt+R",
         [&] { return app.mainWindow() && FocusedIs(app.mainWindow()) && !app.sim().fileName.empty(); },
         [&] {
             cutOff << PagesCutOff(*app.mainWindow(), 1, 4);
             Key(Qt::Key_R, Qt::AltModifier);
         }},
        {"the check's message has the focus; Enter",
         [] { return FocusedBox(QString::fromStdString(CheckPassedMessage)) != nullptr; }, [] { Key(Qt::Key_Return); }},
        {"the run is over and the main window has the focus; Ctrl+S",
         [&] { return app.sim().solved && !app.mainWindow()->Running() && FocusedIs(app.mainWindow()); },
         [&] {
             cutOff << PagesCutOff(*app.mainWindow(), 6, 6);
             Key(Qt::Key_S, Qt::ControlModifier);
         }},
        {"the file dialog has the focus in its name box; a path, Enter",
         [&] {
             auto* dialog = app.mainWindow()->findChild<ui::frmSaveAs*>();
             return dialog && FocusedIs(dialog) &&
                    QApplication::focusWidget() == dialog->findChild<QLineEdit*>("txtFileName");
         },
         [&] {
             Type(saved);
             Key(Qt::Key_Return);
         }},
        {"saved, and the main window has the focus again; Edit › Coal",
         [&] { return QFile::exists(saved) && FocusedIs(app.mainWindow()); },
         [&] { app.mainWindow()->findChild<QAction*>("mnuEditCoal")->trigger(); }},
        // An Escape that closes a drop-down list is the list's: the fuel window stays.
        {"the fuel window has the focus; its basis list opened with Alt+Down",
         [&] {
             auto* coal = app.mainWindow()->findChild<ui::frmCoal*>();
             return coal && FocusedIs(coal);
         },
         [&] {
             auto* coal = app.mainWindow()->findChild<ui::frmCoal*>();
             coal->cboProx->setFocus(Qt::TabFocusReason);
             Key(Qt::Key_Down, Qt::AltModifier);
         }},
        {"the drop-down list is open; Escape", [] { return QApplication::activePopupWidget() != nullptr; },
         [] { Key(Qt::Key_Escape); }},
        {"the list is closed and the fuel window still open; Escape (its Specify)",
         [&] {
             auto* coal = app.mainWindow()->findChild<ui::frmCoal*>();
             return !QApplication::activePopupWidget() && coal->isVisible() && FocusedIs(coal);
         },
         [] { Key(Qt::Key_Escape); }},
        {"the fuel window is closed", [&] { return !app.mainWindow()->findChild<ui::frmCoal*>()->isVisible(); }, [] {}},
    };

    std::size_t next = 0;
    QElapsedTimer stepClock;
    stepClock.start();
    QEventLoop done;
    QTimer driver;
    // The steps are taken from a timer: a message box runs an event loop of its own.
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (next >= steps.size()) {
            done.quit();
            return;
        }
        const Step& step = steps[next];
        if (step.ready()) {
            qInfo("%s", step.what);
            ++next;
            stepClock.restart();
            // From the event loop, not from inside this timer: a box the keys open runs a loop
            // of its own, in which this timer would not fire again.
            QTimer::singleShot(0, step.act);
            return;
        }
        if (stepClock.elapsed() < StepTimeoutMs) return;
        // Stuck: say where, and close whatever waits for an answer so that the test ends.
        QString state = QString("focus on %1").arg(Focused() ? Focused()->title() : QString("no window"));
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) state += ", box: " + box->text();
        failures << QString("%1: not reached (%2)").arg(step.what, state);
        next = steps.size();
        done.quit();
    });
    // Whatever waits for an answer once the steps are over or stuck is closed, so the test ends.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (next < steps.size()) return;
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        done.quit();
    });
    closer.start(200);
    driver.start(50);
    done.exec();
    driver.stop();
    while (QWidget* modal = QApplication::activeModalWidget()) modal->close();

    QVERIFY2(failures.isEmpty(), qPrintable(failures.join("; ")));
    QVERIFY2(cutOff.isEmpty(), qPrintable("cut off at the default size: " + cutOff.join(", ")));

    // The file of the batch program, run with the same missing settings file, but for the
    // header and the run time.
    QProcess cli;
    cli.setWorkingDirectory(folder.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", folder.path());
    environment.insert("XDG_CONFIG_HOME", folder.path());
    cli.setProcessEnvironment(environment);
    cli.start(KORVIX_CLI, {"run", example, "--no-autosave", "-o", folder.filePath("cli.kos")});
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 0);
    QFile gui(saved), batch(folder.filePath("cli.kos"));
    QVERIFY(gui.open(QIODevice::ReadOnly) && batch.open(QIODevice::ReadOnly));
    const QByteArray guiBytes = gui.readAll();
    QCOMPARE(SameForEveryRun(guiBytes).size(), guiBytes.count('\n') - 1);  // only the run time left out
    QCOMPARE(SameForEveryRun(guiBytes), SameForEveryRun(batch.readAll()));
    QDir::setCurrent(home);
}

int main(int argc, char** argv)
{
    const std::string xvfb = FindProgram("Xvfb"), openbox = FindProgram("openbox");
    if (xvfb.empty() || openbox.empty()) {
        std::printf("SKIP: %s not found (Debian packages xvfb and openbox)\n", xvfb.empty() ? "Xvfb" : "openbox");
        return SkipCode;
    }
    int pipe[2];
    if (::pipe(pipe) != 0) return 1;
    const pid_t server = Spawn(
        {xvfb, "-displayfd", std::to_string(pipe[1]), "-screen", "0", "1366x768x24", "-nolisten", "tcp", "-noreset"});
    ::close(pipe[1]);
    const std::string display = ReadDisplay(pipe[0]);
    ::close(pipe[0]);
    if (display.empty()) {
        Stop(server);
        std::printf("SKIP: Xvfb did not start\n");
        return SkipCode;
    }
    ::setenv("DISPLAY", (":" + display).c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);

    // openbox says it is ready by running its start-up command.
    char readyTemplate[] = "/tmp/korvix-openbox-XXXXXX";
    const std::string readyFolder = ::mkdtemp(readyTemplate) ? readyTemplate : "/tmp";
    const std::string ready = readyFolder + "/ready";
    const pid_t manager = Spawn({openbox, "--sm-disable", "--startup", "/usr/bin/touch " + ready});
    QElapsedTimer clock;
    clock.start();
    while (::access(ready.c_str(), F_OK) != 0 && clock.elapsed() < 10000) ::usleep(50000);
    const bool managed = ::access(ready.c_str(), F_OK) == 0;
    ::unlink(ready.c_str());
    ::rmdir(readyFolder.c_str());
    int result = SkipCode;
    if (!managed) {
        std::printf("SKIP: openbox did not start\n");
    } else {
        QApplication application(argc, argv);
        RealWindowTest test;
        result = QTest::qExec(&test, argc, argv);
    }
    Stop(manager);
    Stop(server);
    return result;
}

#include "RealWindowTest.moc"
