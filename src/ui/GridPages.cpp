/*
 * Builds the input pages of the main window and fills them from the case. Building registers the
 * controls in control arrays under number keys and ties their Qt signals to page signals that
 * carry the same number, so a listener learns which value was touched. Redraw goes the other way:
 * it asks for the text and tick of a number and sets them without raising those signals. The pages
 * do not write to the case themselves; a user's change shows up elsewhere on a page once the case
 * has been updated and Redraw is called.
 */
#include "ui/GridPages.h"
#include "files/FieldFormat.h"
#include <QGridLayout>

namespace korvix::ui {

namespace {

// In pixels; a box may grow to twice this, 116, when the window is widened.
constexpr int BoxWidth = 58;

// Sets a tick without telling the page's listeners: a redraw is no user's tick.
void SetTick(QCheckBox* tick, bool on)
{
    // Fraction sums have no tick, so a lookup may give nullptr; an unchanged tick is left alone.
    if (!tick || tick->isChecked() == on) return;
    const bool blocked = tick->blockSignals(true);
    tick->setChecked(on);
    // Puts back the earlier state instead of plain false, so a caller that had already blocked the
    // signals keeps them blocked.
    tick->blockSignals(blocked);
}

// Sets a box's text only when it differs, so the cursor of the box being typed in stays put; a
// refused text stays until the value changes.
void SetText(GridBox* box, const std::string& text)
{
    if (box) box->ShowValue(QString::fromStdString(text));
}

QLabel* StreamHeader(int s)
{
    auto* label = new QLabel(QString::fromStdString(StreamCaption(s)));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

// Registers a box and forwards its signals under its index, for example 302 for stream 3, item 2.
// The index is captured by value because the loop variables are gone when the signal arrives.
void InputGridPage::AddBox(const char* name, ControlArray<GridBox>& boxes, int index, GridBox* box)
{
    boxes.Add(name, index, box);
    box->setMinimumWidth(BoxWidth);
    box->setMaximumWidth(2 * BoxWidth);
    // textEdited is raised by the user's typing but not by setText, so a redraw does not come back
    // as an edit.
    connect(box, &QLineEdit::textEdited, this, [this, index](const QString& text) { emit edited(index, text); });
    connect(box, &GridBox::lostFocus, this, [this, index]() { emit left(index); });
    // Enter takes the value as leaving the box would, and the box keeps the focus.
    connect(box, &QLineEdit::returnPressed, this, [this, index]() { emit left(index); });
}

void InputGridPage::AddTick(const char* name, ControlArray<QCheckBox>& ticks, int index, QCheckBox* tick)
{
    ticks.Add(name, index, tick);
    // toggled also fires when the program sets a tick, which is why Redraw has to go through
    // SetTick.
    connect(tick, &QCheckBox::toggled, this, [this, index](bool on) { emit ticked(index, on); });
}

ConditionsPage::ConditionsPage(QWidget* parent) : InputGridPage(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(3);
    // Column 0 holds the captions. Stream s has its boxes in column 2s - 1 and its ticks in column
    // 2s, so stream 3 uses columns 5 and 6 and its header spans both.
    for (int s = 1; s <= StreamCount; ++s) grid->addWidget(StreamHeader(s), 0, 2 * s - 1, 1, 2);
    for (int c = CondTemperature; c <= CondHeat; ++c) {
        grid->addWidget(new QLabel(QString::fromStdString(ConditionCaptions[static_cast<std::size_t>(c)])), c, 0);
        for (int s = 1; s <= StreamCount; ++s) {
            auto* box = new GridBox;
            auto* tick = new QCheckBox;
            AddBox("txtCond", txtCond, 100 * s + c, box);
            AddTick("chkCond", chkCond, 100 * s + c, tick);
            grid->addWidget(box, c, 2 * s - 1);
            grid->addWidget(tick, c, 2 * s);
        }
    }
    // The empty row below the last condition takes the spare height, which keeps the rows together
    // at the top.
    grid->setRowStretch(CondHeat + 1, 1);
}

void ConditionsPage::Redraw(const SimulationCase& sim, const Regional& regional)
{
    for (int s = 1; s <= StreamCount; ++s)
        for (int c = CondTemperature; c <= CondHeat; ++c) {
            SetText(txtCond(100 * s + c), ConditionText(sim, s, c, regional));
            SetTick(chkCond(100 * s + c), sim.ticks[s].condition[c]);
        }
}

FractionsPage::FractionsPage(FractionBasis basis, QWidget* parent) : InputGridPage(parent), m_basis(basis)
{
    // Both fraction pages share this class; the object names differ so that a mole box and a mass
    // box of the same index can be told apart.
    const char* boxName = basis == FractionBasis::Mole ? "txtMol" : "txtMass";
    const char* tickName = basis == FractionBasis::Mole ? "chkMol" : "chkMass";
    auto* grid = new QGridLayout(this);
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(3);
    for (int s = 1; s <= StreamCount; ++s) grid->addWidget(StreamHeader(s), 0, 2 * s - 1, 1, 2);
    for (int j = 0; j <= ComponentCount; ++j) {
        // Row 1 is the sum (component 0, "Total"); the components follow in their order.
        const int row = j + 1;
        for (int s = 1; s <= StreamCount; ++s) {
            auto* box = new GridBox;
            AddBox(boxName, txtFraction, 100 * s + j, box);
            grid->addWidget(box, row, 2 * s - 1);
            // The sum is calculated, so it cannot be typed and gets no tick. It was still
            // connected by AddBox, so leaving it emits left(100·s), and a listener must expect
            // item 0.
            if (j == 0) {
                box->setReadOnly(true);
                continue;
            }
            auto* tick = new QCheckBox;
            AddTick(tickName, chkFraction, 100 * s + j, tick);
            grid->addWidget(tick, row, 2 * s);
        }
    }
}

// The whole grid is refreshed, since one typed fraction also changes the sum and the fractions of
// the other basis.
void FractionsPage::Redraw(const SimulationCase& sim, const Regional& regional)
{
    for (int s = 1; s <= StreamCount; ++s) {
        SetText(txtFraction(100 * s), FractionSumText(sim, s, m_basis, regional));
        for (int j = 1; j <= ComponentCount; ++j) {
            SetText(txtFraction(100 * s + j), FractionText(sim, s, j, m_basis, regional));
            SetTick(chkFraction(100 * s + j), sim.ticks[s].fraction[j]);
        }
    }
}

ComponentsFrame::ComponentsFrame(QWidget* parent) : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setVerticalSpacing(2);
    grid->addWidget(new QLabel("Components"), 0, 0);
    const int rowHeight = GridBox().sizeHint().height();  // level with the rows of the fraction boxes
    for (int j = 0; j <= ComponentCount; ++j) {
        auto* label = new QLabel;
        label->setMinimumHeight(rowHeight);
        lblComp.Add("lblComp", j, label);
        grid->addWidget(label, j + 1, 0);
    }
}

void ComponentsFrame::Redraw(const SimulationCase& sim)
{
    // The labels are used without a null check because the constructor made one for all of
    // 0..ComponentCount.
    for (int j = 0; j <= ComponentCount; ++j) lblComp(j)->setText(QString::fromStdString(ComponentCaption(sim, j)));
}

FunctionsPage::FunctionsPage(QWidget* parent) : QWidget(parent)
{
    // Three columns: balances, sums and heat, relations.
    auto* grid = new QGridLayout(this);
    grid->setVerticalSpacing(1);
    constexpr int RowsPerColumn = 16;
    for (int e = 1; e <= EquationCount; ++e) {
        auto* tick = new QCheckBox;
        chkFunc.Add("chkFunc", e, tick);
        // Fills column by column: function 16 ends the first column, 17 starts the second at row
        // 0, and 46 lands in row 13 of the third.
        grid->addWidget(tick, (e - 1) % RowsPerColumn, (e - 1) / RowsPerColumn);
        connect(tick, &QCheckBox::toggled, this, [this, e](bool on) { emit ticked(e, on); });
    }
}

void FunctionsPage::Redraw(const SimulationCase& sim)
{
    for (int e = 1; e <= EquationCount; ++e) {
        QCheckBox* tick = chkFunc(e);
        // The captions are set here and not in the constructor because some contain component
        // formulas taken from the case.
        tick->setText(QString::fromStdString(TargetFunctionCaption(sim, e)));
        SetTick(tick, sim.equationTick[e]);
    }
}

}  // namespace korvix::ui
