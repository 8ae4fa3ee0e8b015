// What the main window holds beyond its own pages: the plots of the Results and Balances pages
// and the print preview of the three reports.
#pragma once

class QMenu;

namespace korvix::ui {

class frmKorvix;

// Redraws the convergence plot (Results page) and Product 1's composition (Balances page) from
// the case, putting them on their pages the first time; both are empty when it is not solved.
void UpdateRunPlots(frmKorvix& main);

// File › "Print Preview" with the simulation, stream and fuel reports.
void AddPrintPreviewMenu(frmKorvix& main, QMenu* file);

} // namespace korvix::ui
