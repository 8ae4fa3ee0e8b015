// Typing into the grids of the main window, leaving their boxes, and the ticks.
#include "ui/GridPages.h"
#include "ui/QtFrontend.h"
#include "ui/frmKorvix.h"
#include <QApplication>
#include <optional>

namespace korvix::ui {

namespace {

// The stream and the item of a control index 100·stream + item.
int StreamOfIndex(int index) { return index / 100; }
int ItemOfIndex(int index) { return index % 100; }

}  // namespace

void frmKorvix::MarkEdited()
{
    GetListV();
    m_app.sim().solved = false;
    ShowTabStrips();
    RedrawToolWindows(false);
}

// While a box is typed in the case is no longer solved. The text is checked, and the value goes
// into the case, when the box is left: a message while typing would take the keys that follow.
void frmKorvix::OnEdited()
{
    if (!Updating) return;
    MarkEdited();
}

// The value of a box the user changed and left; none when it was not changed, or its text is
// refused (said once, kept in the box and marked until mended).
std::optional<double> frmKorvix::TakeTyped(GridBox* box, const char* label)
{
    if (!box || !box->isModified()) return std::nullopt;
    box->setModified(false);
    double value = 0;
    bool failed = false;
    CheckNumericInput(box->text().toStdString(), value, label, failed, m_app.regional(), m_app.frontend());
    box->SetRefused(failed);
    if (failed) return std::nullopt;
    return value;
}

void frmKorvix::OnConditionLeft(int index)
{
    // A box only passed through keeps the case's value, which may hold more digits than shown.
    const std::optional<double> value = TakeTyped(m_conditions->txtCond(index), "Condition");
    if (!value) return;
    EnterCondition(m_app.sim(), StreamOfIndex(index), ItemOfIndex(index), *value);
    m_app.CaseChanged();
    UpdateKorvixProtected();
}

void frmKorvix::OnFractionLeft(FractionBasis basis, int index)
{
    FractionsPage* page = basis == FractionBasis::Mole ? m_moleFractions : m_massFractions;
    const char* label = basis == FractionBasis::Mole ? "Molar Fraction" : "Mass fraction";
    const std::optional<double> value = TakeTyped(page->txtFraction(index), label);
    if (!value) return;
    EnterFraction(m_app.sim(), StreamOfIndex(index), ItemOfIndex(index), basis, *value);
    m_app.CaseChanged();
    UpdateKorvixProtected();
}

void frmKorvix::OnConditionTicked(int index, bool on)
{
    m_app.sim()
        .ticks[static_cast<std::size_t>(StreamOfIndex(index))]
        .condition[static_cast<std::size_t>(ItemOfIndex(index))] = on;
    GetListV();
    m_app.CaseChanged();
    UpdateKorvixProtected();
}

void frmKorvix::OnFractionTicked(int index, bool on)
{
    // One tick for both fraction pages: the redraw ticks the other page's box as well.
    m_app.sim()
        .ticks[static_cast<std::size_t>(StreamOfIndex(index))]
        .fraction[static_cast<std::size_t>(ItemOfIndex(index))] = on;
    GetListV();
    m_app.CaseChanged();
    UpdateKorvixProtected();
}

void frmKorvix::OnFunctionTicked(int e, bool on)
{
    m_app.sim().equationTick[static_cast<std::size_t>(e)] = on;
    GetListE();
    m_app.CaseChanged();
    UpdateKorvixProtected();
}

void frmKorvix::CommitFocusedBox()
{
    if (auto* box = qobject_cast<GridBox*>(QApplication::focusWidget())) emit box->lostFocus();
}

}  // namespace korvix::ui
