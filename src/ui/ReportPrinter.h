// Puts the core's print pages on paper: every line at its millimetre position in the printable
// area, in "Courier" as fontconfig matches it (a Courier-metric monospaced font), at the report's
// point size. A page longer than a sheet continues on the next sheet under the page's header
// lines; a line wider than the sheet goes on in the next row at the same position, so no
// character is cut off or printed over another.
#pragma once
#include "casemodel/Frontend.h"
#include "files/PrintPages.h"
#include <QFont>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QPrinter;
class QWidget;

namespace korvix::ui {

// The font of a print job.
QFont PrintFont(const PrintDocument& doc, bool bold = false);

// One printed row of a sheet.
struct SheetRow {
    double marginMm = 0;
    std::string text;  // UTF-8
    bool bold = false;
};
using Sheet = std::vector<SheetRow>;

// The sheets of doc for a sheet of rowsPerSheet rows; charsFit(marginMm) tells how many characters
// of a row starting at that margin fit across the sheet. Empty when not even the header of a page
// and one more row fit, or a margin leaves no room for a character.
std::vector<Sheet> LayOutSheets(const PrintDocument& doc, int rowsPerSheet,
                                const std::function<int(double marginMm)>& charsFit);

// Landscape when a line of doc is too wide for the printer's page upright, else portrait.
void ChooseOrientation(const PrintDocument& doc, QPrinter& printer);

// Prints doc as one job on printer; the number of sheets, 0 when the printer failed. On a printer
// whose engine takes a new orientation between sheets (the system's printers and PDF files are
// written as PDF) each page is printed upright when its lines fit across, else across the sheet;
// on any other, every sheet in the printer's orientation.
int RenderPrintDocument(const PrintDocument& doc, QPrinter& printer);

// Where a print command asks the user for the printer (or PDF file) and the page setup; false
// for Cancel. The default shows the print dialog.
using PrintDialogStep = std::function<bool(QPrinter& printer, QWidget* parent)>;
// Replaces the dialog step (tests answer it without a window); an empty step restores the dialog.
void SetPrintDialogStep(PrintDialogStep step);

// One print command: no document (a header without room for the file name) or a failing job
// gives the printer error message; Cancel in the dialog prints nothing and says nothing.
void PrintReport(QWidget* parent, const std::optional<PrintDocument>& doc, Frontend& frontend);
// The print preview of the same sheets, from which the user may also print or save a PDF.
void PreviewReport(QWidget* parent, const std::optional<PrintDocument>& doc, Frontend& frontend);

// The system's short date of the clock's day, for the fuel and stream report headers.
std::string SystemShortDate(const DateTime& when);

}  // namespace korvix::ui
