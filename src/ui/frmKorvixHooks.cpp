// The main window's doors to the windows built apart from it: the fuel window, the
// calculation-type wizard, printing, the help window and the plots. Each window is created the
// first time it is needed, owned by the main window (and its child), and afterwards shown and
// hidden; what it asks of the rest of the program comes back as its signals.
#include "files/SimulationPrint.h"
#include "ui/QtFrontend.h"
#include "ui/ReportPrinter.h"
#include "ui/RunPages.h"
#include "ui/RunPlots.h"
#include "ui/frmCoal.h"
#include "ui/frmHelp.h"
#include "ui/frmKorvix.h"
#include "ui/frmRun.h"
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QMenu>
#include <QVBoxLayout>

namespace korvix::ui {

namespace {

PrintDocument FuelDocument(Session& session) { return FuelReportPrint(session, SystemShortDate(session.clock.Now())); }

PrintDocument StreamDocument(Session& session, int s)
{
    return StreamReportPrint(session, s, SystemShortDate(session.clock.Now()));
}

}  // namespace

frmCoal& frmKorvix::Coal()
{
    if (m_coal) return *m_coal;
    // The window starts from the file names as they stand.
    m_app.ApplyFileName();
    m_coal = std::make_unique<frmCoal>(m_app.session(), this);
    connect(m_coal.get(), &frmCoal::redrawRequested, this, &frmKorvix::UpdateKorvix);
    connect(m_coal.get(), &frmCoal::protectedRedrawRequested, this, &frmKorvix::UpdateKorvixProtected);
    connect(m_coal.get(), &frmCoal::fileDialogRequested, this, &frmKorvix::ShowFileDialog);
    connect(m_coal.get(), &frmCoal::printRequested, this, &frmKorvix::PrintFuelReport);
    connect(m_coal.get(), &frmCoal::inputChanged, this, [this]() { m_app.CaseChanged(); });
    return *m_coal;
}

void frmKorvix::UpdateCoal()
{
    m_app.dialog().currentStream = 1;  // the fuel always belongs to Feed 1
    Coal().UpdateCoal();
}

// Edit › Coal / Oil and an opened fuel file show the fuel window.
void frmKorvix::ShowCoalWindow() { Coal().ShowWindow(); }

frmRun& frmKorvix::RunWizard()
{
    if (m_runWizard) return *m_runWizard;
    m_runWizard = std::make_unique<frmRun>(m_app.session(), this);
    connect(m_runWizard.get(), &frmRun::runRequested, this, &frmKorvix::RunCase);
    return *m_runWizard;
}

frmHelp& frmKorvix::Help()
{
    if (!m_help) m_help = std::make_unique<frmHelp>(this);
    return *m_help;
}

// Calculations › Coal, Oil and Gas show the calculation-type wizard, whose Run is the Run button's.
void frmKorvix::ShowRunWizard() { RunWizard().Activate(); }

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
    frmHelp& help = Help();
    if (guide.isEmpty() || !help.Open(guide)) {
        m_app.frontend().message(MissingGuideMessage(folder).toStdString());
        return;
    }
    help.show();
    help.raise();
    help.activateWindow();
}

void frmKorvix::UpdateRunPlots()
{
    // The plots take their place on their pages the first time.
    if (!m_convergence) {
        m_convergence = new ConvergencePlot;
        m_convergence->setMinimumSize(420, 340);
        if (auto* column = qobject_cast<QVBoxLayout*>(m_results->layout()))
            column->insertWidget(column->count() - 1, m_convergence, 1);
    }
    if (!m_composition) {
        m_composition = new CompositionChart;
        m_composition->setMinimumSize(300, 340);
        // Beside the table, over all its rows, with the choice of a logarithmic axis below it.
        if (auto* grid = qobject_cast<QGridLayout*>(m_balances->layout())) {
            const int column = grid->columnCount(), rows = grid->rowCount();
            grid->addWidget(m_composition, 0, column, rows, 1);
            auto* logarithmic = new QCheckBox("&Logarithmic scale");
            logarithmic->setObjectName("chkLogScale");
            connect(logarithmic, &QCheckBox::toggled, m_composition, &CompositionChart::SetLogarithmic);
            grid->addWidget(logarithmic, rows, column);
        }
    }
    const Session& session = m_app.session();
    m_convergence->Update(ConvergenceHistory(session.sim, session.settings));
    m_composition->Update(StreamComposition(session.sim, Product1));
}

void frmKorvix::AddPrintPreviewMenu(QMenu* file)
{
    QMenu* preview = file->addMenu("Print Pre&view");
    preview->setObjectName("mnuPrintPreview");
    const auto item = [&](const char* name, const char* caption, auto command) {
        QAction* action = preview->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, command);
    };
    Session& session = m_app.session();
    Frontend& frontend = m_app.frontend();
    item("mnuPreviewSimulation", "&Simulation",
         [this, &session, &frontend] { PreviewReport(this, SimulationReportPrint(session), frontend); });
    item("mnuPreviewStream", "S&tream", [this, &session, &frontend] {
        if (const int s = m_app.AskStream(); s != 0) PreviewReport(this, StreamDocument(session, s), frontend);
    });
    item("mnuPreviewCoal", "&Coal",
         [this, &session, &frontend] { PreviewReport(this, FuelDocument(session), frontend); });
}

}  // namespace korvix::ui
