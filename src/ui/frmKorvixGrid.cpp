// Typing into the grids of the main window, leaving their boxes, and the ticks.
#include "ui/GridPages.h"
#include "ui/QtFrontend.h"
#include "ui/frmKorvix.h"
#include <QApplication>

namespace korvix::ui {

namespace {

// The stream and the item of a control index 100·stream + item.
int StreamOfIndex(int index) { return index / 100; }
int ItemOfIndex(int index) { return index % 100; }

} // namespace

void frmKorvix::MarkEdited()
{
    GetListV();
    m_app.sim().solved = false;
    ShowTabStrips();
    RedrawToolWindows(false);
}

// While a box is typed in: the text is checked (not yet the start of a number being typed), and
// the case is no longer solved. The value goes into the case when the box is left.
void frmKorvix::OnEdited(const QString& text, const char* label)
{
    if (!Updating) return;
    const std::string typed = text.toStdString();
    if (!IsIncompleteNumber(typed, m_app.regional())) {
        double value = 0;
        bool failed = false;
        CheckNumericInput(typed, value, label, failed, m_app.regional(), m_app.frontend());
    }
    MarkEdited();
}

void frmKorvix::OnConditionLeft(int index)
{
    GridBox* box = m_conditions->txtCond(index);
    // A box only passed through keeps the case's value, which may hold more digits than shown.
    if (!box || !box->isModified()) return;
    box->setModified(false);
    double value = 0;
    bool failed = false;
    CheckNumericInput(box->text().toStdString(), value, "Condition", failed, m_app.regional(), m_app.frontend());
    if (failed) {
        box->setText("0");
        return;
    }
    EnterCondition(m_app.sim(), StreamOfIndex(index), ItemOfIndex(index), value);
    UpdateKorvixProtected();
}

void frmKorvix::OnFractionLeft(FractionBasis basis, int index)
{
    FractionsPage* page = basis == FractionBasis::Mole ? m_moleFractions : m_massFractions;
    GridBox* box = page->txtFraction(index);
    if (!box || !box->isModified()) return;
    box->setModified(false);
    double value = 0;
    bool failed = false;
    const char* label = basis == FractionBasis::Mole ? "Molar Fraction" : "Mass fraction";
    CheckNumericInput(box->text().toStdString(), value, label, failed, m_app.regional(), m_app.frontend());
    if (failed) {
        box->setText("0");
        return;
    }
    EnterFraction(m_app.sim(), StreamOfIndex(index), ItemOfIndex(index), basis, value);
    UpdateKorvixProtected();
}

void frmKorvix::OnConditionTicked(int index, bool on)
{
    m_app.sim().ticks[static_cast<std::size_t>(StreamOfIndex(index))].condition[static_cast<std::size_t>(ItemOfIndex(index))] = on;
    GetListV();
    m_app.sim().solved = false;
    UpdateKorvixProtected();
}

void frmKorvix::OnFractionTicked(int index, bool on)
{
    // One tick for both fraction pages: the redraw ticks the other page's box as well.
    m_app.sim().ticks[static_cast<std::size_t>(StreamOfIndex(index))].fraction[static_cast<std::size_t>(ItemOfIndex(index))] = on;
    GetListV();
    m_app.sim().solved = false;
    UpdateKorvixProtected();
}

void frmKorvix::OnFunctionTicked(int e, bool on)
{
    m_app.sim().equationTick[static_cast<std::size_t>(e)] = on;
    GetListE();
    m_app.sim().solved = false;
    UpdateKorvixProtected();
}

void frmKorvix::CommitFocusedBox()
{
    if (auto* box = qobject_cast<GridBox*>(QApplication::focusWidget())) emit box->lostFocus();
}

} // namespace korvix::ui
