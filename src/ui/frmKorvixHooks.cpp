// The main window's doors to the windows built apart from it: the fuel window, the
// calculation-type wizard, printing, the help window and the plots. Each window is created the
// first time it is needed, as a child of the main window, and afterwards shown and hidden.
#include "files/SimulationPrint.h"
#include "files/StreamFile.h"
#include "ui/QtFrontend.h"
#include "ui/ReportPrinter.h"
#include "ui/RunPages.h"
#include "ui/RunPlots.h"
#include "ui/frmCoal.h"
#include "ui/frmHelp.h"
#include "ui/frmKorvix.h"
#include "ui/frmKorvixExtras.h"
#include "ui/frmRun.h"
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QMenu>
#include <QVBoxLayout>

namespace korvix::ui {

namespace {

template <class Window>
Window* Existing(frmKorvix& main)
{
    return main.findChild<Window*>(QString(), Qt::FindDirectChildrenOnly);
}

frmCoal& CoalWindow(frmKorvix& main)
{
    if (frmCoal* window = Existing<frmCoal>(main)) return *window;
    frmCoal::Doors doors;
    doors.redrawMain = [&main] { main.UpdateKorvix(); };
    doors.redrawMainProtected = [&main] { main.UpdateKorvixProtected(); };
    doors.fileDialog = [&main](const std::string& mode) { main.ShowFileDialog(mode); };
    doors.printFuelReport = [&main] { main.PrintFuelReport(); };
    doors.parseFileName = [&main] { main.app().ApplyFileName(); };
    doors.caseChanged = [&main] { main.CaseChanged(); };
    return *new frmCoal(main.app().session(), std::move(doors), &main);
}

PrintDocument FuelDocument(Session& session) { return FuelReportPrint(session, SystemShortDate(session.clock.Now())); }

PrintDocument StreamDocument(Session& session, int s)
{
    return StreamReportPrint(session, s, SystemShortDate(session.clock.Now()));
}

// The stream-number prompt of the stream commands; 0 (the current stream back at 1) for Cancel.
int AskStream(frmKorvix& main)
{
    int& current = main.app().dialog().currentStream;
    const int s = AskStreamNumber(main.app().frontend(), StreamCount, &current);
    current = s == 0 ? 1 : s;
    return s;
}

} // namespace

// Refreshes the fuel window (creating it the first time) for the fuel of Feed 1.
void frmKorvix::UpdateCoal(int stream)
{
    (void)stream;  // the fuel always belongs to Feed 1
    m_app.dialog().currentStream = 1;
    CoalWindow(*this).UpdateCoal();
}

// Edit › Coal / Oil and an opened fuel file show the fuel window.
void frmKorvix::ShowCoalWindow() { CoalWindow(*this).ShowWindow(); }

// Calculations › Coal, Oil and Gas show the calculation-type wizard, whose Run is the Run button's.
void frmKorvix::ShowRunWizard()
{
    frmRun* wizard = Existing<frmRun>(*this);
    if (!wizard) wizard = new frmRun(m_app.session(), [this] { RunCase(); }, this);
    wizard->Activate();
}

// File › Print Coal.
void frmKorvix::PrintFuelReport() { PrintReport(this, FuelDocument(m_app.session()), m_app.frontend()); }

// File › Print Stream, for the stream the user named.
void frmKorvix::PrintStreamReport(int stream)
{
    PrintReport(this, StreamDocument(m_app.session(), stream), m_app.frontend());
}

// File › Print Simulation.
void frmKorvix::PrintSimulationReport() { PrintReport(this, SimulationReportPrint(m_app.session()), m_app.frontend()); }

// Help › Help: the user guide installed with the program.
void frmKorvix::ShowHelp()
{
    const QString folder = QCoreApplication::applicationDirPath();
    const QString guide = FindUserGuide(folder);
    frmHelp* help = Existing<frmHelp>(*this);
    if (!help) help = new frmHelp(this);
    if (guide.isEmpty() || !help->Open(guide)) {
        m_app.frontend().message(MissingGuideMessage(folder).toStdString());
        return;
    }
    help->show();
    help->raise();
    help->activateWindow();
}

void UpdateRunPlots(frmKorvix& main)
{
    ResultsView* results = main.findChild<ResultsView*>();
    BalancesView* balances = main.findChild<BalancesView*>();
    if (!results || !balances) return;
    auto* convergence = results->findChild<ConvergencePlot*>();
    if (!convergence) {
        convergence = new ConvergencePlot;
        convergence->setMinimumSize(420, 340);
        if (auto* column = qobject_cast<QVBoxLayout*>(results->layout())) column->insertWidget(column->count() - 1, convergence, 1);
    }
    auto* composition = balances->findChild<CompositionChart*>();
    if (!composition) {
        composition = new CompositionChart;
        composition->setMinimumSize(300, 340);
        // Beside the table, over all its rows, with the choice of a logarithmic axis below it.
        if (auto* grid = qobject_cast<QGridLayout*>(balances->layout())) {
            const int column = grid->columnCount(), rows = grid->rowCount();
            grid->addWidget(composition, 0, column, rows, 1);
            auto* logarithmic = new QCheckBox("&Logarithmic scale");
            logarithmic->setObjectName("chkLogScale");
            QObject::connect(logarithmic, &QCheckBox::toggled, composition, &CompositionChart::SetLogarithmic);
            grid->addWidget(logarithmic, rows, column);
        }
    }
    const Session& session = main.app().session();
    convergence->Update(ConvergenceHistory(session.sim, session.settings));
    composition->Update(StreamComposition(session.sim, Product1));
}

void AddPrintPreviewMenu(frmKorvix& main, QMenu* file)
{
    QMenu* preview = file->addMenu("Print Pre&view");
    preview->setObjectName("mnuPrintPreview");
    const auto item = [&](const char* name, const char* caption, auto command) {
        QAction* action = preview->addAction(caption);
        action->setObjectName(name);
        QObject::connect(action, &QAction::triggered, &main, command);
    };
    Session& session = main.app().session();
    Frontend& frontend = main.app().frontend();
    item("mnuPreviewSimulation", "&Simulation", [&main, &session, &frontend] {
        PreviewReport(&main, SimulationReportPrint(session), frontend);
    });
    item("mnuPreviewStream", "S&tream", [&main, &session, &frontend] {
        if (const int s = AskStream(main); s != 0) PreviewReport(&main, StreamDocument(session, s), frontend);
    });
    item("mnuPreviewCoal", "&Coal", [&main, &session, &frontend] {
        PreviewReport(&main, FuelDocument(session), frontend);
    });
}

} // namespace korvix::ui
