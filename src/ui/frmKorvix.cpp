/*
 * Builds the main window and keeps its pages, tab strips, counters and status bar in step with the
 * case held by the KorvixApp. The constructor creates the pages first, then sizes and places the
 * window, registers it with the frontend and draws the case. Page changes go through SetTopFrame,
 * which sets the stack and both tab strips; UpdateKorvix redraws from the case and picks the strip
 * that fits its solved state. The other windows are made on demand by accessors such as ProgSet,
 * and closeEvent decides whether the window may go and saves its place.
 */
#include "ui/frmKorvix.h"
#include "casemodel/StartUp.h"
#include "streams/StreamRoutines.h"
#include "ui/GridPages.h"
#include "ui/QtFrontend.h"
#include "ui/RunPages.h"
#include "ui/frmApproach.h"
#include "ui/frmCheck.h"
#include "ui/frmCoal.h"
#include "ui/frmData.h"
#include "ui/frmDiagnostics.h"
#include "ui/frmEquilibrium.h"
#include "ui/frmHelp.h"
#include "ui/frmInfo.h"
#include "ui/frmProgSet.h"
#include "ui/frmRun.h"
#include "ui/frmSaveAs.h"
#include "ui/frmStudy.h"
#include "ui/frmValidation.h"
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace korvix::ui {

namespace {

// Positions of the pages in the window's stack; the two fraction pages share the fraction area.
constexpr int CheckingIndex = 0;
// Indexed by page number 1..7, with entry 0 for the checking frame: page 5 is at stack position 4.
// BuildPages must add its widgets to the stack in this order.
constexpr std::array<int, 8> StackIndexOfPage{0, 1, 2, 2, 3, 4, 5, 6};
// The first strip offers only the first four pages, the second all seven.
constexpr int PageCount = 7, DataEntryPages = 4;

int Number(Page page) { return static_cast<int>(page); }

QScrollArea* Scrolled(QWidget* page)
{
    auto* area = new QScrollArea;
    area->setWidget(page);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    return area;
}

}  // namespace

frmKorvix::frmKorvix(KorvixApp& app) : m_app(app)
{
    // Updating is false while the window fills itself and true once it is ready for use.
    Updating = false;
    setObjectName("frmKorvix");
    move(Twips(600), Twips(200));
    SetCaption("");
    BuildPages();
    BuildMenus();
    BuildStatusBar();
    UpdateRunPlots();  // the plots take their place on their pages from the start
    // DefaultSize measures the pages, menu and status bar and reads the window's position, so it
    // comes after they are built and the window is moved. PlaceAsLeft then overrides the size if a
    // placement was stored.
    resize(DefaultSize());
    PlaceAsLeft();
    m_app.frontend().SetWindow(this);
    SetTopFrame(Page::Conditions);
    UpdateKorvix();
    Updating = true;
}

// The frontend must not keep a pointer to a window that is gone.
frmKorvix::~frmKorvix() { m_app.frontend().SetWindow(nullptr); }

void frmKorvix::BuildPages()
{
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);

    for (int strip = 0; strip < 2; ++strip) {
        auto* bar = new QTabBar;
        bar->setObjectName(QString("tsDataEntry_%1").arg(strip));
        bar->setFocusPolicy(Qt::StrongFocus);  // a click on a tab leaves the box being typed in
        const int tabs = strip == 0 ? DataEntryPages : PageCount;
        for (int n = 1; n <= tabs; ++n) bar->addTab(QString::fromStdString(PageCaptions[static_cast<std::size_t>(n)]));
        // Connected after the tabs are added: the first tab added becomes current and emits this
        // signal, and SetTopFrame needs m_stack, which does not exist yet.
        connect(bar, &QTabBar::currentChanged, this, [this](int tab) { SetTopFrame(static_cast<Page>(tab + 1)); });
        tsDataEntry[static_cast<std::size_t>(strip)] = bar;
        layout->addWidget(bar);
    }

    m_stack = new QStackedWidget;
    fraChecking = new CheckingFrame;
    fraChecking->setObjectName("fraChecking");
    // Only a flag is set here; the button does not itself stop the run.
    connect(fraChecking->cmdInterrupt, &QPushButton::clicked, this, [this]() { m_interruptRequested = true; });
    m_stack->addWidget(fraChecking);

    m_conditions = new ConditionsPage;
    connect(m_conditions, &InputGridPage::edited, this, [this](int, const QString&) { OnEdited(); });
    connect(m_conditions, &InputGridPage::left, this, &frmKorvix::OnConditionLeft);
    connect(m_conditions, &InputGridPage::ticked, this, &frmKorvix::OnConditionTicked);
    m_stack->addWidget(Scrolled(m_conditions));

    auto* fractions = new QWidget;
    auto* row = new QHBoxLayout(fractions);
    fraComponents = new ComponentsFrame;
    fraComponents->setObjectName("fraComponents");
    row->addWidget(fraComponents, 0, Qt::AlignTop);
    m_fractionStack = new QStackedWidget;
    // Mole goes in before mass, because SetTopFrame computes the position in this inner stack from
    // the page number.
    for (FractionBasis basis : {FractionBasis::Mole, FractionBasis::Mass}) {
        auto* page = new FractionsPage(basis);
        connect(page, &InputGridPage::edited, this, [this](int, const QString&) { OnEdited(); });
        connect(page, &InputGridPage::left, this, [this, basis](int index) { OnFractionLeft(basis, index); });
        connect(page, &InputGridPage::ticked, this, &frmKorvix::OnFractionTicked);
        m_fractionStack->addWidget(page);
        (basis == FractionBasis::Mole ? m_moleFractions : m_massFractions) = page;
    }
    row->addWidget(m_fractionStack, 1, Qt::AlignTop);
    m_stack->addWidget(Scrolled(fractions));

    m_functions = new FunctionsPage;
    connect(m_functions, &FunctionsPage::ticked, this, &frmKorvix::OnFunctionTicked);
    m_stack->addWidget(Scrolled(m_functions));
    m_results = new ResultsView;
    m_stack->addWidget(Scrolled(m_results));
    m_balances = new BalancesView;
    m_stack->addWidget(Scrolled(m_balances));
    m_jacobian = new JacobianView;
    m_stack->addWidget(Scrolled(m_jacobian));
    // Pages 2 and 3 name the same widget, so the fraction area ends up as fraMain_3.
    for (int n = 1; n <= PageCount; ++n)
        m_stack->widget(StackIndexOfPage[static_cast<std::size_t>(n)])->setObjectName(QString("fraMain_%1").arg(n));
    layout->addWidget(m_stack, 1);

    auto* bottom = new QGridLayout;
    // The empty first entry lets the captions be indexed by the label numbers 1 and 2.
    const std::array<const char*, 3> captions{"", "No. of independant variables", "No. of specified target functions"};
    for (int k = 1; k <= 2; ++k) {
        bottom->addWidget(new QLabel(captions[static_cast<std::size_t>(k)]), k - 1, 0);
        auto* count = new QLabel;
        lblNr.Add("lblNr", k, count);
        bottom->addWidget(count, k - 1, 1);
    }
    bottom->setColumnStretch(2, 1);
    cmdRun = new QPushButton("&Run");
    cmdRun->setObjectName("cmdRun");
    cmdDiagnostics = new QPushButton("&Diagnostics");
    cmdDiagnostics->setObjectName("cmdDiagnostics");
    cmdExit = new QPushButton("E&xit");
    cmdExit->setObjectName("cmdExit");
    bottom->addWidget(cmdRun, 0, 3, 2, 1);
    bottom->addWidget(cmdDiagnostics, 0, 4, 2, 1);
    bottom->addWidget(cmdExit, 0, 5, 2, 1);
    connect(cmdRun, &QPushButton::clicked, this, &frmKorvix::RunCase);
    connect(cmdDiagnostics, &QPushButton::clicked, this, [this]() { Diagnostics().show(); });
    connect(cmdExit, &QPushButton::clicked, this, &frmKorvix::OnExit);
    layout->addLayout(bottom);
    setCentralWidget(central);
}

QSize frmKorvix::DefaultSize()
{
    // What the largest page needs, and what the window needs around its pages.
    QSize pages;
    for (int i = 0; i < m_stack->count(); ++i) {
        QWidget* page = m_stack->widget(i);
        // A scroll area limits its own size hint, so the page inside it is measured instead.
        if (auto* area = qobject_cast<QScrollArea*>(page)) page = area->widget();
        pages = pages.expandedTo(page->sizeHint());
    }
    // The stack's hint is taken out of the central widget's, which leaves the strips, the bottom
    // row and the margins.
    const QSize around = centralWidget()->sizeHint() - m_stack->sizeHint();
    const int bars = menuBar()->sizeHint().height() + statusBar()->sizeHint().height();
    QSize needed(pages.width() + around.width(), pages.height() + around.height() + bars);
    // No larger than the screen has room for from the window's place, the frame included.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        constexpr int FrameAllowance = 32;  // the window manager's title bar and border
        const QRect room = screen->availableGeometry();
        // With the screen's right edge at 1919 and the window at x = 40, the width is held to
        // 1879.
        needed = needed.boundedTo(QSize(room.right() - pos().x(), room.bottom() - pos().y() - FrameAllowance));
    }
    // Applied last, so this minimum holds even on a screen too small for it.
    return needed.expandedTo(QSize(Twips(10755), Twips(9000)));
}

void frmKorvix::PlaceAsLeft()
{
    const WindowPlacement& placed = m_app.settings().window;
    // With no stored placement the default position and size stay.
    if (!placed.known()) return;
    QRect place(placed.left, placed.top, placed.width, placed.height);
    // A place on a screen that is no longer there comes back onto this one.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect room = screen->availableGeometry();
        // The size is cut to the screen first. Only a window wholly outside is moved: left at 2000
        // on a screen 1920 wide it goes to the top left corner, while one partly visible stays
        // put.
        place.setSize(place.size().boundedTo(room.size()));
        if (!room.intersects(place)) place.moveTopLeft(room.topLeft());
    }
    move(place.topLeft());
    resize(place.size());
}

void frmKorvix::RememberPlace()
{
    // For a maximized or full-screen window the normal geometry is kept, so that the next start
    // does not take the whole screen for its ordinary size. Otherwise pos() and size() match what
    // move() and resize() take in PlaceAsLeft.
    const QRect place = isMaximized() || isFullScreen() ? normalGeometry() : QRect(pos(), size());
    m_app.settings().window = WindowPlacement{place.x(), place.y(), place.width(), place.height()};
}

void frmKorvix::BuildStatusBar()
{
    for (int k = 1; k <= 4; ++k) {
        auto* panel = new QLabel;
        panel->setObjectName(QString("sbrKorvix_%1").arg(k));
        if (k >= 3) panel->setAlignment(Qt::AlignCenter);
        sbrKorvix[static_cast<std::size_t>(k)] = panel;
    }
    statusBar()->addWidget(sbrKorvix[1]);
    statusBar()->addWidget(sbrKorvix[2], 1);  // the spring panel, without bevel
    statusBar()->addPermanentWidget(sbrKorvix[3]);
    statusBar()->addPermanentWidget(sbrKorvix[4]);
    // Filled at once, since the timer first fires after a second.
    RefreshStatusClock();
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, &frmKorvix::RefreshStatusClock);
    clock->start(1000);
}

void frmKorvix::RefreshStatusClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    sbrKorvix[3]->setText(QLocale().toString(now.date(), QLocale::ShortFormat));
    sbrKorvix[4]->setText(QLocale().toString(now.time(), QLocale::ShortFormat));
}

void frmKorvix::SetCaption(const std::string& name)
{
    std::string caption = "Korvix " + ProgramVersion;
    if (!name.empty()) caption += " - [" + name + "]";
    // The star marks a changed case: a case named "abc" ends in " - [abc]*", an unnamed one has
    // the star right after the version.
    if (m_app.caseChanged()) caption += "*";
    setWindowTitle(QString::fromStdString(caption));
}

void frmKorvix::UpdateKorvix()
{
    const SimulationCase& sim = m_app.sim();
    const Regional& regional = m_app.regional();
    SetCaption(sim.simulationName);
    m_conditions->Redraw(sim, regional);
    fraComponents->Redraw(sim);
    m_moleFractions->Redraw(sim, regional);
    m_massFractions->Redraw(sim, regional);
    m_functions->Redraw(sim);
    lblNr(1)->setText(QString::number(sim.nV));
    lblNr(2)->setText(QString::number(sim.nE));
    // Comes after the input pages are redrawn and may itself switch back to the conditions page.
    ShowTabStrips();
    RedrawToolWindows();
}

void frmKorvix::UpdateKorvixProtected()
{
    // Afterwards Updating is true whatever it was before, so a caller that needs it false must
    // clear it again.
    Updating = false;
    UpdateKorvix();
    Updating = true;
}

// Seven tabs for a solved case, four otherwise; the result pages go with the seven.
void frmKorvix::ShowTabStrips()
{
    // A case that is no longer solved loses the result tabs, so a result page in view gives way to
    // the conditions. While the checking frame is up it is left alone.
    const bool solved = m_app.sim().solved;
    tsDataEntry[0]->setVisible(!solved);
    tsDataEntry[1]->setVisible(solved);
    if (!solved && m_currentPage >= Page::Results && m_stack->currentIndex() != CheckingIndex)
        SetTopFrame(Page::Conditions);
}

void frmKorvix::SetTopFrame(Page page)
{
    const int n = Number(page);
    if (n < 1 || n > PageCount) return;
    m_stack->setCurrentIndex(StackIndexOfPage[static_cast<std::size_t>(n)]);
    // The outer stack shows the shared fraction area; the inner one then picks 0 for mole or 1 for
    // mass.
    if (page == Page::MolarFractions || page == Page::MassFractions)
        m_fractionStack->setCurrentIndex(n - Number(Page::MolarFractions));
    SetTabStrip(page);
    m_currentPage = page;
}

void frmKorvix::SetTabStrip(Page page)
{
    for (int strip = 0; strip < 2; ++strip) {
        QTabBar* bar = tsDataEntry[static_cast<std::size_t>(strip)];
        // Without the block, setting the tab would call SetTopFrame again; the earlier state is
        // put back, not simply cleared.
        const bool blocked = bar->blockSignals(true);
        // The short strip has no tab for a result page and rests on its first: page 6 gives tab 5
        // on the long strip and tab 0 on the short one.
        bar->setCurrentIndex(page < Page::Results || strip == 1 ? Number(page) - 1 : 0);
        bar->blockSignals(blocked);
    }
}

void frmKorvix::GetListV()
{
    // The qualified name reaches the free function; unqualified, it would find this member
    // instead.
    korvix::GetListV(m_app.sim());
    lblNr(1)->setText(QString::number(m_app.sim().nV));
}

void frmKorvix::GetListE()
{
    korvix::GetListE(m_app.sim());
    lblNr(2)->setText(QString::number(m_app.sim().nE));
}

// The other windows, each created the first time it is needed, owned by the main window, and
// then shown and hidden.
frmSaveAs& frmKorvix::SaveAs()
{
    // The early return also keeps the signal from being connected twice. Having both a unique_ptr
    // and a parent is no double deletion: the members are destroyed before the base class deletes
    // its remaining children.
    if (m_saveAs) return *m_saveAs;
    m_saveAs = std::make_unique<frmSaveAs>(m_app, this);
    connect(m_saveAs.get(), &frmSaveAs::pathChosen, this, [this](const QString& folder) { ProgSet().SetPath(folder); });
    return *m_saveAs;
}

frmProgSet& frmKorvix::ProgSet()
{
    if (m_progSet) return *m_progSet;
    m_progSet = std::make_unique<frmProgSet>(m_app, this);
    connect(m_progSet.get(), &frmProgSet::browseRequested, this, [this]() { ShowFileDialog(FileDialogMode::SetPath); });
    return *m_progSet;
}

frmData& frmKorvix::Data()
{
    // The window keeps references to the component table and the regional settings, so both have
    // to stay in place while it exists.
    if (!m_data) m_data = std::make_unique<frmData>(m_app.sim().Data, m_app.regional(), this);
    return *m_data;
}

frmInfo& frmKorvix::Info()
{
    if (!m_info) m_info = std::make_unique<frmInfo>(this);
    return *m_info;
}

frmDiagnostics& frmKorvix::Diagnostics()
{
    if (!m_diagnostics) m_diagnostics = std::make_unique<frmDiagnostics>(this);
    return *m_diagnostics;
}

void frmKorvix::closeEvent(QCloseEvent* event)
{
    if (m_running) {
        // The run cannot be left half-way: ask it to stop; the window stays.
        m_interruptRequested = true;
        event->ignore();
        return;
    }
    if (!m_exitConfirmed) {
        // The close button asks as Exit does, and for a changed case whether to save it.
        CommitFocusedBox();
        // The box being typed in was committed first, so that its value counts when the case is
        // checked for changes. After a No to the first question the second is not asked.
        if (!m_app.frontend().askYesNo("Are you sure?") || !m_app.MayReplaceCase()) {
            event->ignore();
            return;
        }
    }
    // The place has to be in the settings before they are written.
    RememberPlace();
    const bool saved = m_app.WriteSettings();
    // A failed write does not keep the window open; it is reported here only if the exit was not
    // confirmed beforehand.
    if (!saved && !m_exitConfirmed) m_app.frontend().message(SettingsNotSavedMessage(m_app.settingsFile().writePath));
    event->accept();
}

}  // namespace korvix::ui
