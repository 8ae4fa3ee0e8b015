// The Full equilibrium window: the solved Product 1 beside the full chemical equilibrium of its
// own atoms at its temperature and pressure, as a table with the difference, and the relations
// of the case that hold the gas away from equilibrium. A case that is not solved shows why there
// is no comparison.
#pragma once
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QWidget>

namespace korvix::ui {

class KorvixApp;

class frmEquilibrium : public QWidget {
    Q_OBJECT
public:
    frmEquilibrium(KorvixApp& app, QWidget* mainWindow);
    QLabel* lblHeading;           // temperature, pressure and atoms, or why there is no comparison
    QTableWidget* grdComparison;  // component, solved, equilibrium, difference; the last row in kmol
    QListWidget* lstDepartures;   // reference species, what holds each species away, notes

    // Redraws from the case and brings the window to the front.
    void ShowEquilibrium();
    // Redraws from the case.
    void Redraw();

private:
    KorvixApp& m_app;
    QWidget* m_comparison;  // the table and the list, shown only beside a comparison
};

}  // namespace korvix::ui
