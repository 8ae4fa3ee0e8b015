#include "ui/ReportPrinter.h"
#include <QDate>
#include <QFontMetricsF>
#include <QLocale>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>
#include <cmath>

namespace korvix::ui {

namespace {

PrintDialogStep& DialogStep()
{
    static PrintDialogStep step;
    return step;
}

bool AskPrinter(QPrinter& printer, QWidget* parent)
{
    if (DialogStep()) return DialogStep()(printer, parent);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

// The characters of a UTF-8 text in runs of at most width characters; one empty run for "".
std::vector<std::string> SplitCharacters(const std::string& text, int width)
{
    std::vector<std::string> runs(1);
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (starts && count == width) {
            runs.emplace_back();
            count = 0;
        }
        if (starts) ++count;
        runs.back() += text[i];
    }
    return runs;
}

double MmToPixels(double mm, const QPrinter& printer) { return mm / 25.4 * printer.resolution(); }

// What a sheet of this printer holds: rows, and characters across from a margin.
struct SheetGeometry {
    double advance = 0;      // width of one character [px]
    double lineSpacing = 0;  // [px]
    double ascent = 0;       // [px]
    int rows = 0;

    SheetGeometry(const PrintDocument& doc, QPrinter& printer)
    {
        const QFontMetricsF regular(PrintFont(doc), &printer);
        const QFontMetricsF bold(PrintFont(doc, true), &printer);
        advance = std::max(regular.horizontalAdvance(QLatin1Char('M')), bold.horizontalAdvance(QLatin1Char('M')));
        lineSpacing = std::max(regular.lineSpacing(), bold.lineSpacing());
        ascent = std::max(regular.ascent(), bold.ascent());
        rows = lineSpacing > 0 ? static_cast<int>(std::floor(printer.height() / lineSpacing)) : 0;
    }
    int CharsFit(double marginMm, const QPrinter& printer) const
    {
        if (!(advance > 0)) return 0;
        const double room = printer.width() - MmToPixels(marginMm, printer);
        // A hair of tolerance: a line that ends exactly at the edge still fits.
        return std::max(0, static_cast<int>(std::floor(room / advance + 1e-6)));
    }
};

bool FitsAcross(const PrintDocument& doc, QPrinter& printer)
{
    const SheetGeometry geometry(doc, printer);
    for (const PrintPage& page : doc.pages)
        for (const PrintLine& line : page.lines)
            if (SplitCharacters(line.text, std::max(1, geometry.CharsFit(line.marginMm, printer))).size() > 1)
                return false;
    return true;
}

}  // namespace

QFont PrintFont(const PrintDocument& doc, bool bold)
{
    QFont font(QString::fromStdString(doc.fontName));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(doc.pointSize);
    font.setBold(bold);
    font.setKerning(false);
    return font;
}

std::vector<Sheet> LayOutSheets(const PrintDocument& doc, int rowsPerSheet,
                                const std::function<int(double marginMm)>& charsFit)
{
    std::vector<Sheet> sheets;
    for (const PrintPage& page : doc.pages) {
        Sheet header, body;
        for (std::size_t i = 0; i < page.lines.size(); ++i) {
            const PrintLine& line = page.lines[i];
            const int fit = charsFit(line.marginMm);
            if (fit < 1) return {};
            Sheet& rows = static_cast<int>(i) < page.headerLines ? header : body;
            for (std::string& run : SplitCharacters(line.text, fit))
                rows.push_back(SheetRow{line.marginMm, std::move(run), line.bold});
        }
        if (static_cast<int>(header.size()) >= rowsPerSheet) return {};

        Sheet sheet = header;
        for (std::size_t i = 0; i < body.size(); ++i) {
            if (static_cast<int>(sheet.size()) == rowsPerSheet) {
                // Blank rows left over at the end of a page start no sheet of their own.
                const bool onlyBlanks = std::all_of(body.begin() + static_cast<std::ptrdiff_t>(i), body.end(),
                                                    [](const SheetRow& r) { return r.text.empty(); });
                if (onlyBlanks) break;
                sheets.push_back(std::move(sheet));
                sheet = header;
            }
            sheet.push_back(body[i]);
        }
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

void ChooseOrientation(const PrintDocument& doc, QPrinter& printer)
{
    printer.setPageOrientation(QPageLayout::Portrait);
    if (!FitsAcross(doc, printer)) printer.setPageOrientation(QPageLayout::Landscape);
}

namespace {

// The sheets of a document, each with the orientation it is printed in.
struct PlannedSheet {
    QPageLayout::Orientation orientation;
    Sheet rows;
};

// The sheets of doc for the printer's current orientation; empty when they do not fit.
std::vector<Sheet> SheetsAsOriented(const PrintDocument& doc, QPrinter& printer)
{
    const SheetGeometry geometry(doc, printer);
    return LayOutSheets(doc, geometry.rows, [&](double marginMm) { return geometry.CharsFit(marginMm, printer); });
}

// Each page of doc upright when its lines fit across, else across the sheet, when the printer
// can change the orientation from one sheet to the next (print and PDF engines); otherwise every
// sheet in the printer's orientation.
std::vector<PlannedSheet> PlanSheets(const PrintDocument& doc, QPrinter& printer, bool perPage)
{
    std::vector<PlannedSheet> planned;
    const QPageLayout::Orientation chosen = printer.pageLayout().orientation();
    if (!perPage) {
        for (Sheet& sheet : SheetsAsOriented(doc, printer)) planned.push_back({chosen, std::move(sheet)});
        return planned;
    }
    for (const PrintPage& page : doc.pages) {
        const PrintDocument one{doc.fontName, doc.pointSize, {page}};
        printer.setPageOrientation(QPageLayout::Portrait);
        if (!FitsAcross(one, printer)) printer.setPageOrientation(QPageLayout::Landscape);
        std::vector<Sheet> sheets = SheetsAsOriented(one, printer);
        if (sheets.empty()) return {};
        for (Sheet& sheet : sheets) planned.push_back({printer.pageLayout().orientation(), std::move(sheet)});
    }
    printer.setPageOrientation(planned.empty() ? chosen : planned.front().orientation);
    return planned;
}

}  // namespace

int RenderPrintDocument(const PrintDocument& doc, QPrinter& printer)
{
    // Only an engine that writes PDF takes a new orientation while a job is running.
    const bool perPage = printer.outputFormat() == QPrinter::PdfFormat ||
                         (printer.paintEngine() && printer.paintEngine()->type() == QPaintEngine::Pdf);
    // The report's lines carry their own margins: the sheet as far as the printer can print
    // (the printer keeps its least margins), so that the 79 characters of a page header fit
    // across an upright A4 sheet at 11 point.
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    const std::vector<PlannedSheet> sheets = PlanSheets(doc, printer, perPage);
    if (sheets.empty()) return 0;

    QPainter painter;
    if (!painter.begin(&printer)) return 0;
    const QFont regular = PrintFont(doc), bold = PrintFont(doc, true);
    for (std::size_t n = 0; n < sheets.size(); ++n) {
        if (n > 0) {
            if (sheets[n].orientation != printer.pageLayout().orientation())
                printer.setPageOrientation(sheets[n].orientation);
            if (!printer.newPage()) {
                painter.end();
                return 0;
            }
        }
        const SheetGeometry geometry(doc, printer);
        double top = 0;
        for (const SheetRow& row : sheets[n].rows) {
            if (!row.text.empty()) {
                painter.setFont(row.bold ? bold : regular);
                painter.drawText(QPointF(MmToPixels(row.marginMm, printer), top + geometry.ascent),
                                 QString::fromStdString(row.text));
            }
            top += geometry.lineSpacing;
        }
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error) return 0;
    return static_cast<int>(sheets.size());
}

void SetPrintDialogStep(PrintDialogStep step) { DialogStep() = std::move(step); }

namespace {

// A print job of the program for doc: its name, and the orientation the report's lines need.
void PrepareFor(const PrintDocument& doc, QPrinter& printer)
{
    printer.setDocName(QStringLiteral("Korvix"));
    ChooseOrientation(doc, printer);
}

}  // namespace

void PrintReport(QWidget* parent, const std::optional<PrintDocument>& doc, Frontend& frontend)
{
    if (!doc) {
        frontend.message(PrinterErrorMessage);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    PrepareFor(*doc, printer);
    if (!AskPrinter(printer, parent)) return;
    if (RenderPrintDocument(*doc, printer) == 0) frontend.message(PrinterErrorMessage);
}

void PreviewReport(QWidget* parent, const std::optional<PrintDocument>& doc, Frontend& frontend)
{
    if (!doc) {
        frontend.message(PrinterErrorMessage);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    PrepareFor(*doc, printer);
    QPrintPreviewDialog preview(&printer, parent);
    bool failed = false;
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* target) {
        if (RenderPrintDocument(*doc, *target) == 0) failed = true;
    });
    preview.exec();
    if (failed) frontend.message(PrinterErrorMessage);
}

std::string SystemShortDate(const DateTime& when)
{
    return QLocale::system().toString(QDate(when.year, when.month, when.day), QLocale::ShortFormat).toStdString();
}

}  // namespace korvix::ui
