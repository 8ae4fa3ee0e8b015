// The main window's doors to the windows built apart from it: the fuel window, the
// calculation-type wizard, printing and the help window. Each is reached from a menu item and,
// for the fuel window, from the file dialog and the recent-files menu.
#include "ui/frmKorvix.h"

namespace korvix::ui {

// Refreshes the fuel window for the stream after the case's fuel changed; no fuel window yet.
void frmKorvix::UpdateCoal(int stream) { (void)stream; }

// Edit › Coal / Oil and an opened fuel file show the fuel window.
void frmKorvix::ShowCoalWindow() {}

// Calculations › Coal, Oil and Gas show the calculation-type wizard, whose Run calls RunCase.
void frmKorvix::ShowRunWizard() {}

// File › Print Coal.
void frmKorvix::PrintFuelReport() {}

// File › Print Stream, for the stream the user named.
void frmKorvix::PrintStreamReport(int stream) { (void)stream; }

// File › Print Simulation.
void frmKorvix::PrintSimulationReport() {}

// Help › Help.
void frmKorvix::ShowHelp() {}

} // namespace korvix::ui
