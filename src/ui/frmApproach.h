// The Temperature approach window: one box per equilibrium relation 35..39 with its approach in
// K (empty: none). OK writes the boxes into the case through the core; a value the core refuses
// is said, and the window stays open with the case unchanged.
#pragma once
#include <QLineEdit>
#include <QWidget>
#include <map>

namespace korvix::ui {

class KorvixApp;

class frmApproach : public QWidget {
    Q_OBJECT
public:
    frmApproach(KorvixApp& app, QWidget* mainWindow);

    // The box of relation EquationId (35..39).
    QLineEdit* txtApproach(int EquationId) const { return m_boxes.at(EquationId); }

    // Fills the boxes from the case and brings the window to the front.
    void ShowApproach();
    // Writes the boxes into the case; false (after the message) when one was refused.
    bool Apply();

private:
    KorvixApp& m_app;
    std::map<int, QLineEdit*> m_boxes;
};

}  // namespace korvix::ui
