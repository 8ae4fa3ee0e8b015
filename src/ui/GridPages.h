// The three input grids of the main window: the Conditions page, the two fraction pages and the
// Functions page. Each owns its control arrays and tells the window what the user did; the
// window writes it into the case and redraws the pages from the case.
#pragma once
#include "casemodel/NumberText.h"
#include "casemodel/SimulationCase.h"
#include "streams/WindowText.h"
#include "ui/ControlArray.h"
#include "ui/GridBox.h"
#include <QCheckBox>
#include <QLabel>
#include <QWidget>

namespace korvix::ui {

// A page of boxes with a tick beside each, indexed 100·stream + item.
class InputGridPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

signals:
    void edited(int index, const QString& text);  // the text of a box changed
    void left(int index);                         // the user left a box
    void ticked(int index, bool on);              // a tick was set or cleared by the user

protected:
    void AddBox(const char* name, ControlArray<GridBox>& boxes, int index, GridBox* box);
    void AddTick(const char* name, ControlArray<QCheckBox>& ticks, int index, QCheckBox* tick);
};

// Page 1: condition c (1 temperature, 2 pressure, 3 ratio, 4 heat) of the seven streams.
class ConditionsPage : public InputGridPage {
    Q_OBJECT
public:
    explicit ConditionsPage(QWidget* parent = nullptr);
    ControlArray<GridBox> txtCond;    // 100·s + c
    ControlArray<QCheckBox> chkCond;  // 100·s + c

    void Redraw(const SimulationCase& sim, const Regional& regional);
};

// Pages 2 and 3: the mole or mass fractions j = 1..21 of the seven streams and their sums.
class FractionsPage : public InputGridPage {
    Q_OBJECT
public:
    FractionsPage(FractionBasis basis, QWidget* parent = nullptr);
    ControlArray<GridBox> txtFraction;    // 100·s + j; 100·s the sum of stream s (read-only)
    ControlArray<QCheckBox> chkFraction;  // 100·s + j

    FractionBasis basis() const { return m_basis; }
    void Redraw(const SimulationCase& sim, const Regional& regional);

private:
    FractionBasis m_basis;
};

// The column of component formulas beside the fraction pages.
class ComponentsFrame : public QWidget {
    Q_OBJECT
public:
    explicit ComponentsFrame(QWidget* parent = nullptr);
    ControlArray<QLabel> lblComp;  // 0..21

    void Redraw(const SimulationCase& sim);
};

// Page 4: the ticks of the 46 target functions.
class FunctionsPage : public QWidget {
    Q_OBJECT
public:
    explicit FunctionsPage(QWidget* parent = nullptr);
    ControlArray<QCheckBox> chkFunc;  // 1..46

    void Redraw(const SimulationCase& sim);

signals:
    void ticked(int e, bool on);
};

}  // namespace korvix::ui
