/*
 * Lets the user enter a fuel analysis and heating value, convert them to other bases and pass them
 * on to the feed. The case in the session holds the data: a box writes its value there when it is
 * left, and UpdateCoal fills the widgets again from it. Calculate, Specify, SaveFile and Print
 * first commit the box with the focus and read the basis lists, so they work on what the window
 * shows. m_inputGuard is down while the window is being filled or reset, which keeps OnEntryLeft
 * from writing to the case. Cancel restores the entries saved when the window was last shown.
 */
#include "ui/frmCoal.h"
#include "streams/FuelCalculation.h"
#include "ui/GridBox.h"
#include "ui/KorvixApp.h"
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvix::ui {

namespace {

// Follows the numbering of the other boxes, 100 plus the grid row, here row 16.
constexpr int LhvBox = 116;

// The order of the items matters: position 0 to 3 in the list stands for basis 1 to 4 in the case.
QComboBox* BasisList(const char* name)
{
    auto* list = new QComboBox;
    list->setObjectName(name);
    for (const std::string& item : BasisItems) list->addItem(QString::fromStdString(item));
    return list;
}

}  // namespace

frmCoal::frmCoal(Session& session, QWidget* parent) : QWidget(parent, Qt::Window), m_session(session)
{
    // Creation: the window filled from the case with the guard down, then the copy for Cancel.
    m_inputGuard = false;
    setObjectName("frmCoal");
    setGeometry(Twips(1100), Twips(950), Twips(8600), Twips(8000));
    BuildControls();
    BuildMenus();
    // Cleared before UpdateCoal, which takes the texts of the window from the case.
    m_session.sim.fuelCalculated = false;
    UpdateCoal();
    m_inputGuard = true;
    m_saved = SaveFuelEntries(m_session.sim);
}

void frmCoal::BuildControls()
{
    auto* grid = new QGridLayout;
    const auto caption = [&](const char* text, int row, int column) {
        grid->addWidget(new QLabel(QString::fromUtf8(text)), row, column, Qt::AlignCenter);
    };

    cboFuelType = new QComboBox;
    cboFuelType->setObjectName("cboFuelType");
    cboFuelType->setEditable(true);
    cboFuelType->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& item : FuelTypeItems) cboFuelType->addItem(QString::fromStdString(item));
    grid->addWidget(new QLabel(QString::fromStdString(FuelTypeCaption)), 0, 0);
    grid->addWidget(cboFuelType, 0, 1);

    // An analysis block: its basis list, the column captions, the entry boxes with their total,
    // and the converted values on the four bases (columns k = 2..5).
    const auto analysis = [&](QComboBox* list, const std::string& title, int firstRow, const std::string* rows,
                              int count) {
        grid->addWidget(new QLabel(QString::fromStdString(title)), firstRow - 1, 0);
        grid->addWidget(list, firstRow - 1, 1);
        // Columns 2 to 5 take the basis items 0 to 3.
        for (int k = 2; k <= 5; ++k) caption(BasisItems[static_cast<std::size_t>(k - 2)].c_str(), firstRow - 1, k);
        for (int i = 0; i < count; ++i) {
            // The grid row is also the low part of each index. The proximate block starts at row 2
            // with 5 rows, giving boxes 102 to 105 and the total 106; the ultimate block starts at
            // row 8 with 7 rows, giving boxes 108 to 113 and the total 114. Converted values are
            // 100 times the column plus the row, so 305 is column 3 in row 5. Moving a row
            // therefore changes the indices used elsewhere in the class.
            const int r = firstRow + i;
            grid->addWidget(new QLabel(QString::fromStdString(rows[i])), r, 0);
            // The last row of a block is its total, so it gets a label instead of a box.
            if (i + 1 < count) {
                auto* box = new GridBox;
                txtCoal.Add("txtCoal", 100 + r, box);
                grid->addWidget(box, r, 1);
            } else {
                QLabel* total = ValueLabel();
                lblCoal.Add("lblCoal", 100 + r, total);
                grid->addWidget(total, r, 1);
            }
            for (int k = 2; k <= 5; ++k) {
                QLabel* label = ValueLabel();
                lblCoal.Add("lblCoal", 100 * k + r, label);
                grid->addWidget(label, r, k);
            }
        }
    };
    cboProx = BasisList("cboProx");
    analysis(cboProx, ProximateCaption, 2, ProximateRowCaptions.data(), 5);
    cboUlt = BasisList("cboUlt");
    analysis(cboUlt, UltimateCaption, 8, UltimateRowCaptions.data(), 7);

    // The heating values: entered, correlation 1 and 2, and each as a percentage of correlation 2.
    caption("entered", 15, 1);
    caption("Correlation 1", 15, 3);
    caption("Correlation 2", 15, 4);
    grid->addWidget(new QLabel(QString::fromStdString(FuelLhvCaption)), 16, 0);
    auto* lhv = new GridBox;
    txtCoal.Add("txtCoal", LhvBox, lhv);
    grid->addWidget(lhv, 16, 1);
    grid->addWidget(new QLabel("%"), 17, 0);
    // These become labels 316 and 416.
    for (int k : {3, 4}) {
        QLabel* correlation = ValueLabel();
        lblCoal.Add("lblCoal", 100 * k + 16, correlation);
        grid->addWidget(correlation, 16, k);
    }
    for (int k : {2, 3, 4}) {
        QLabel* percent = ValueLabel();
        lblCoal.Add("lblCoal", 100 * k + 17, percent);
        // Label 217 stands in column 1, under the entered heating value it belongs to, and not in
        // the column its index suggests.
        grid->addWidget(percent, 17, k == 2 ? 1 : k);
    }

    cmdReset = new QPushButton("&Reset");
    cmdCalculate = new QPushButton("&Calculate");
    cmdSpecify = new QPushButton("&Specify");
    cmdCancel = new QPushButton("Cancel");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cmdReset, cmdCalculate, cmdSpecify, cmdCancel}) buttons->addWidget(button);
    cmdReset->setObjectName("cmdReset");
    cmdCalculate->setObjectName("cmdCalculate");
    cmdSpecify->setObjectName("cmdSpecify");
    cmdCancel->setObjectName("cmdCancel");
    connect(cmdReset, &QPushButton::clicked, this, &frmCoal::Reset);
    connect(cmdCalculate, &QPushButton::clicked, this, &frmCoal::Calculate);
    connect(cmdSpecify, &QPushButton::clicked, this, &frmCoal::Specify);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCoal::Cancel);

    // Runs after the last box was added, so that the heating value is connected too. The index is
    // copied into i because the handler runs long after this loop has ended.
    for (const auto& [index, box] : txtCoal.all()) {
        connect(box, &QLineEdit::textChanged, this, &frmCoal::OnEntryEdited);
        connect(box, &GridBox::lostFocus, this, [this, i = index]() { OnEntryLeft(i); });
    }
    // The lists have no signal of their own for losing the focus, so eventFilter watches for it.
    for (QComboBox* list : {cboFuelType, cboProx, cboUlt}) list->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);
}

void frmCoal::BuildMenus()
{
    auto* bar = new QMenuBar(this);
    // Needs the layout that BuildControls installs, so BuildMenus has to run second.
    layout()->setMenuBar(bar);
    // The owner is generic because commands go both into the File menu and directly onto the menu
    // bar.
    const auto item = [this](auto* owner, const char* name, const char* caption, void (frmCoal::*command)()) {
        QAction* action = owner->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, command);
    };
    QMenu* file = bar->addMenu("&File");
    file->setObjectName("mnuFile");
    item(file, "mnuOpen", "&Open", &frmCoal::OpenFile);
    item(file, "mnuSave", "&Save", &frmCoal::SaveFile);
    file->addSeparator();
    item(file, "mnuPrint", "&Print", &frmCoal::Print);
    file->addSeparator();
    item(file, "mnuExit", "E&xit", &frmCoal::Exit);
    item(bar, "mnuReset", "&Reset", &frmCoal::Reset);
    item(bar, "mnuCalculate", "&Calculate", &frmCoal::Calculate);
    item(bar, "mnuSpecify", "&Specify", &frmCoal::Specify);
}

void frmCoal::UpdateCoal()
{
    SimulationCase& sim = m_session.sim;
    const Regional& regional = m_session.regional;
    // The guard is put back to its former state rather than simply raised, so a caller that
    // lowered it, such as the constructor, still finds it down afterwards.
    const bool guard = m_inputGuard;
    m_inputGuard = false;
    setWindowTitle(QString::fromStdString(FuelWindowCaption(sim)));
    // Runs before the label texts are read from the case further down.
    UpdateSums(sim);
    // Basis 1 to 4 becomes position 0 to 3; a value outside that range shows an empty selection.
    cboProx->setCurrentIndex(sim.proximateBasis >= 1 && sim.proximateBasis <= 4 ? sim.proximateBasis - 1 : -1);
    cboUlt->setCurrentIndex(sim.ultimateBasis >= 1 && sim.ultimateBasis <= 4 ? sim.ultimateBasis - 1 : -1);
    cboFuelType->setCurrentIndex(FuelTypePosition(sim.fuel.fuelType));
    for (const auto& [index, box] : txtCoal.all())
        box->ShowValue(QString::fromStdString(FuelEntryText(sim, index, regional)));
    for (const auto& [index, label] : lblCoal.all())
        label->setText(QString::fromStdString(FuelLabelText(sim, index, regional)));
    m_inputGuard = guard;
}

void frmCoal::ShowWindow()
{
    show();
    raise();
    activateWindow();
}

void frmCoal::keyPressEvent(QKeyEvent* event)
{
    // Escape is Specify. A key event, not a shortcut: a shortcut would also take the Escape that
    // closes an open drop-down list, which the list keeps for itself this way.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Specify();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmCoal::showEvent(QShowEvent* event)
{
    // Each time the window comes up (not when the desktop restores it), Cancel gets a new copy.
    if (!event->spontaneous()) m_saved = SaveFuelEntries(m_session.sim);
    QWidget::showEvent(event);
}

void frmCoal::closeEvent(QCloseEvent* event)
{
    // Closing the window is its File › Exit: the entries stay.
    emit redrawRequested();
    QWidget::closeEvent(event);
}

bool frmCoal::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // The list's own drop-down and another program taking the focus are no leaving.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            if (watched == cboFuelType) OnFuelTypeLeft();
            else if (watched == cboProx || watched == cboUlt) TakeBases();
        }
    }
    // The event is always passed on, so the list still does its own work on losing the focus.
    return QWidget::eventFilter(watched, event);
}

void frmCoal::OnFuelTypeLeft()
{
    // Typed text that is not one of the items counts as no position.
    int position = cboFuelType->currentIndex();
    // The list is editable, and its current index can still name the item chosen last while other
    // text stands in the field; comparing the two texts finds this out.
    if (cboFuelType->currentText() != cboFuelType->itemText(position)) position = -1;
    if (const std::optional<std::string> type = FuelTypeAt(position)) {
        m_session.sim.fuel.fuelType = *type;
        setWindowTitle(QString::fromStdString(FuelWindowCaption(m_session.sim)));
    } else {
        // The case keeps its previous fuel type.
        m_session.frontend.message(IllegalFuelTypeMessage);
    }
}

void frmCoal::TakeBases()
{
    // The reverse of the step in UpdateCoal. An empty selection has position -1 and gives basis 0,
    // which UpdateCoal shows as empty again.
    m_session.sim.proximateBasis = cboProx->currentIndex() + 1;
    m_session.sim.ultimateBasis = cboUlt->currentIndex() + 1;
}

// The text is checked when the box is left: a message while typing would take the keys that follow.
void frmCoal::OnEntryEdited() { m_session.sim.solved = false; }

// For changes that have reached the case: besides dropping the solved state, as typing does, it
// tells the listeners.
void frmCoal::CaseChanged()
{
    m_session.sim.solved = false;
    emit inputChanged();
}

void frmCoal::OnEntryLeft(int index)
{
    GridBox* box = txtCoal(index);
    // A box only passed through keeps the case's value, which may hold more digits than shown.
    if (!box || !box->isModified()) return;
    // Cleared before the check, so that a further loss of focus, for instance to a message,
    // doesn't enter the same text twice. It also means that a refused text left again without an
    // edit brings no second message.
    box->setModified(false);
    double value = 0;
    bool failed = false;
    CheckNumericInput(box->text().toStdString(), value, FuelEntryLabel, failed, m_session.regional, m_session.frontend);
    // A refused text stays in the box, marked, until it is mended.
    box->SetRefused(failed);
    if (failed) return;
    // The bases must be in the case before UpdateCoal runs below, because it sets the lists from
    // the case and would put back the older selection.
    TakeBases();
    // With the guard down the text has been checked and marked, but the case keeps its value.
    if (!m_inputGuard) return;
    EnterFuelValue(m_session.sim, index, value);
    CaseChanged();
    UpdateCoal();
}

void frmCoal::CommitFocusedBox()
{
    auto* box = qobject_cast<GridBox*>(QApplication::focusWidget());
    // A command can start while the cursor is still in a box, as Escape does with Specify, so the
    // loss of focus is signalled by hand. If the box then really loses the focus, OnEntryLeft
    // finds it unmodified and returns.
    if (box && isAncestorOf(box)) emit box->lostFocus();
}

void frmCoal::Calculate()
{
    CommitFocusedBox();
    TakeBases();
    // Comes after the commit and the bases, which are its input; UpdateCoal then brings the
    // results into the labels.
    CoalProperties(m_session.sim, 1, m_session.frontend);
    UpdateCoal();
}

void frmCoal::Specify()
{
    CommitFocusedBox();
    TakeBases();
    // For other fuel types the feed is not touched and the case is not reported as changed; the
    // entries stay in the case and the window still closes.
    if (SpecifiesIntoFeed(m_session.sim.fuel.fuelType)) {
        TransferCoal(m_session.sim, 1, m_session.frontend);
        CaseChanged();
    }
    emit protectedRedrawRequested();
    hide();
}

void frmCoal::ClearGivens()
{
    // Position 3 is the last of the four bases and is read back as basis 4 by TakeBases.
    cboProx->setCurrentIndex(3);
    cboUlt->setCurrentIndex(3);
    for (const auto& [index, box] : txtCoal.all())
        if (index != LhvBox) box->clear();
    // The totals of the proximate and the ultimate block.
    lblCoal(106)->clear();
    lblCoal(114)->clear();
}

void frmCoal::ClearCoalResults()
{
    // Row 7 is left out because it holds the captions of the ultimate block and has no value
    // labels. The result of the lookup is used directly, so each index made here must exist.
    for (int k = 2; k <= 5; ++k)
        for (int r : {2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14}) lblCoal(100 * k + r)->clear();
}

void frmCoal::Reset()
{
    // Held down until the widgets are blank, so that clearing a box can't enter a value. Reset
    // empties the widgets itself instead of calling UpdateCoal, and raises the guard at the end
    // whatever it was before.
    m_inputGuard = false;
    ClearFuelEntries(m_session.sim);
    CaseChanged();
    ClearCoalResults();
    ClearGivens();
    txtCoal(LhvBox)->clear();
    // Clearing the text is not relied on to remove the mark of a refused entry.
    for (const auto& [index, box] : txtCoal.all()) box->SetRefused(false);
    // The two correlations and the three percentages of the heating value.
    for (int index : {316, 416, 217, 317, 417}) lblCoal(index)->clear();
    m_inputGuard = true;
}

void frmCoal::Cancel()
{
    // The copy dates from the last time the program showed the window, so edits that Calculate has
    // already used are undone too. The widgets are refilled before hiding, so the window doesn't
    // come back with the dropped entries.
    RestoreFuelEntries(m_session.sim, m_saved);
    UpdateCoal();
    emit protectedRedrawRequested();
    hide();
}

void frmCoal::OpenFile()
{
    m_inputGuard = false;
    // The guard only covers work done before this signal returns, so the receiver has to handle
    // the dialog within the call.
    emit fileDialogRequested(FileDialogMode::OpenCoal);
    m_inputGuard = true;
}

void frmCoal::SaveFile()
{
    CommitFocusedBox();
    TakeBases();
    // Calculated again before the dialog is requested, so the results in the case fit the entries
    // just committed.
    CoalProperties(m_session.sim, 1, m_session.frontend);
    emit fileDialogRequested(FileDialogMode::SaveCoal);
}

void frmCoal::Print()
{
    CommitFocusedBox();
    TakeBases();
    // The same preparation as for saving, so that printing doesn't depend on an earlier Calculate.
    CoalProperties(m_session.sim, 1, m_session.frontend);
    emit printRequested();
}

void frmCoal::Exit()
{
    // hide() sends no close event, so the signal that closeEvent gives has to be given here as
    // well.
    emit redrawRequested();
    hide();
}

}  // namespace korvix::ui
