// File › New from template: the templates of the core, the paragraph of the one picked, its
// values in the user's regional format and, for a template that takes a fuel, the fuel as a
// fuel file (typed or found with Browse...) or as its analysis, entered as the fuel window takes
// it; OK replaces the case.
#pragma once
#include "ui/ControlArray.h"
#include <QDialog>
#include <QLineEdit>
#include <vector>

class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace korvix {
struct CaseTemplate;
struct FuelAnalysis;
}  // namespace korvix

namespace korvix::ui {

class GridBox;
class KorvixApp;

class frmTemplate : public QDialog {
    Q_OBJECT
public:
    frmTemplate(KorvixApp& app, QWidget* mainWindow);

    // Checks the boxes and, after "Save changes to ...?" for a changed case, replaces the case
    // with the template's; false (the case unchanged) when a box is refused or the question is
    // cancelled.
    bool Apply();

private:
    void BuildFuelGroup();
    void ShowTemplate(int row);
    // The template's own fuel in the analysis boxes and lists.
    void ShowFuel(const FuelAnalysis& fuel);
    // The analysis as typed, each box checked as the fuel window checks it; false (the box
    // marked and given the focus) at the first that is refused.
    bool TypedFuel(FuelAnalysis& fuel);
    void Browse();

    KorvixApp& m_app;
    QListWidget* m_list = nullptr;
    QLabel* m_paragraph = nullptr;
    QFormLayout* m_form = nullptr;
    std::vector<QLineEdit*> m_boxes;  // one per parameter of the template picked

    // The fuel: a file, or the analysis in boxes indexed as the fuel window's (102..105,
    // 108..113, 116).
    QGroupBox* m_fuelGroup = nullptr;
    QRadioButton* m_byFile = nullptr;
    QRadioButton* m_byAnalysis = nullptr;
    QLineEdit* m_fuel = nullptr;
    QPushButton* m_browse = nullptr;
    QComboBox* m_fuelType = nullptr;
    QComboBox* m_proximateBasis = nullptr;
    QComboBox* m_ultimateBasis = nullptr;
    ControlArray<GridBox> m_analysis;
};

}  // namespace korvix::ui
