// Printing: each report printed to a PDF holds every report line in order; a page longer than a
// sheet goes on under its header; Cancel says nothing; a failing job and a file name without room
// in the header give the printer error message.
#include "support/SessionBench.h"
#include "files/SimulationPrint.h"
#include "ui/ReportPrinter.h"
#include <QTemporaryDir>
#include <QtTest>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QRegularExpression>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QTimer>

using namespace korvix;

namespace {

// A line as pdftotext gives it back: blanks between words collapsed, none at the ends.
QString Squeezed(const QString& line) { return line.simplified(); }

QStringList PdfSheets(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
    QStringList sheets = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!sheets.isEmpty() && sheets.back().trimmed().isEmpty()) sheets.pop_back();
    return sheets;
}

// The non-empty lines of the sheets, squeezed, in order.
QStringList PdfLines(const QStringList& sheets)
{
    QStringList lines;
    for (const QString& sheet : sheets)
        for (const QString& line : sheet.split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty()) lines << Squeezed(line);
    return lines;
}

// Every non-empty line of the document is a whole line of the PDF, in the document's order;
// the text of the first line missing, or "".
QString FirstMissingLine(const PrintDocument& doc, const QStringList& pdfLines)
{
    int at = 0;
    for (const PrintPage& page : doc.pages)
        for (const PrintLine& line : page.lines) {
            QString wanted = Squeezed(QString::fromStdString(line.text));
            if (wanted.isEmpty()) continue;
            while (at < pdfLines.size() && pdfLines[at] != wanted) ++at;
            if (at == pdfLines.size()) return wanted;
            ++at;
        }
    return {};
}

}  // namespace

class PrintTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_pdf;
    int m_asked = 0;

    // Answers the print dialog with "print to this PDF file".
    void AnswerWithPdf(const QString& path)
    {
        m_pdf = path;
        ui::SetPrintDialogStep([this](QPrinter& printer, QWidget*) {
            ++m_asked;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(m_pdf);
            return true;
        });
    }

private slots:
    void init()
    {
        m_asked = 0;
        QFile::remove(m_dir.filePath(QStringLiteral("report.pdf")));
        AnswerWithPdf(m_dir.filePath(QStringLiteral("report.pdf")));
    }
    void cleanupTestCase() { ui::SetPrintDialogStep({}); }

    void courierIsAMonospacedCourierMetricFont()
    {
        PrintDocument doc;
        doc.pointSize = 12;
        const QFont font = ui::PrintFont(doc);
        QVERIFY(QFontInfo(font).fixedPitch());
        const QFontMetricsF metrics(font);
        QCOMPARE(metrics.horizontalAdvance(QLatin1Char('i')), metrics.horizontalAdvance(QLatin1Char('M')));
        // Courier's characters are 0.6 of the em wide.
        QVERIFY(qAbs(metrics.horizontalAdvance(QLatin1Char('M')) / QFontInfo(font).pixelSize() - 0.6) < 0.02);
    }

    void sheetsRepeatTheHeaderAndNeverCutALine()
    {
        PrintDocument doc;
        PrintPage page;
        page.Add(0, "header");
        page.AddEmpty();
        page.headerLines = 2;
        for (int n = 1; n <= 6; ++n) page.Add(0, "line " + std::to_string(n));
        page.Add(10, "abcdefgh\xC2\xB0ijk");  // 12 characters at a margin that leaves room for 5
        page.AddEmpty();
        doc.pages = {page, page};
        const auto fit = [](double marginMm) { return marginMm == 0 ? 20 : 5; };

        const std::vector<ui::Sheet> sheets = ui::LayOutSheets(doc, 5, fit);
        // Per page: 6 lines and 3 rows of the wide line, 3 body rows per sheet: 3 sheets; the
        // blank row left over starts no sheet of its own.
        QCOMPARE(sheets.size(), std::size_t(6));
        for (const ui::Sheet& sheet : sheets) {
            QVERIFY(sheet.size() <= 5);
            QCOMPARE(sheet[0].text, std::string("header"));
            QCOMPARE(sheet[1].text, std::string());
        }
        QCOMPARE(sheets[1][2].text, std::string("line 4"));
        QCOMPARE(sheets[2][2].text, std::string("abcde"));
        QCOMPARE(sheets[2][3].text, std::string("fgh\xC2\xB0i"));
        QCOMPARE(sheets[2][4].text, std::string("jk"));
        QCOMPARE(sheets[2][4].marginMm, 10.0);
        QCOMPARE(sheets[3][2].text, std::string("line 1"));

        // No room for the header and one line, or for one character: nothing is laid out.
        QVERIFY(ui::LayOutSheets(doc, 2, fit).empty());
        QVERIFY(ui::LayOutSheets(doc, 5, [](double) { return 0; }).empty());
    }

    void simulationReportPrintsEveryLineAndContinuesUnderItsHeader()
    {
        test::SessionBench b;
        QVERIFY(b.OpenExample("01-coal-gasifier.kos"));
        QVERIFY(b.Run());
        b.frontend.calls.clear();  // the run's own messages
        const std::optional<PrintDocument> doc = SimulationReportPrint(b.session);
        QVERIFY(doc);
        ui::PrintReport(nullptr, doc, b.frontend);
        QCOMPARE(m_asked, 1);
        QVERIFY(b.frontend.messages().empty());

        const QStringList sheets = PdfSheets(m_pdf);
        QVERIFY2(sheets.size() > 4, "page 1 has more lines than a sheet holds");
        QCOMPARE(FirstMissingLine(*doc, PdfLines(sheets)), QString());
        // Page 1 goes on to a second sheet with the same two header lines.
        const QString pageOne = Squeezed(QString::fromStdString(doc->pages[0].lines[1].text));
        QVERIFY(pageOne.endsWith(QStringLiteral("Page 1")));
        QCOMPARE(PdfLines({sheets[0]}).mid(0, 2), PdfLines({sheets[1]}).mid(0, 2));
        QCOMPARE(PdfLines({sheets[1]}).at(1), pageOne);
        int headed = 0;
        for (const QString& sheet : sheets) headed += PdfLines({sheet}).at(1).startsWith(QStringLiteral("01-coal"));
        QCOMPARE(headed, sheets.size());

        // Upright wherever the lines fit: page 1 (79 characters at most, 20 + 79 x 2.33 mm) on
        // portrait sheets, page 2 (balance lines of 94 characters, 239 mm) across the sheet.
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                               QString::number(sheets.size()), m_pdf});
        QVERIFY(info.waitForFinished(10000));
        QList<bool> upright;
        for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n')) {
            const QRegularExpressionMatch size =
                QRegularExpression(R"(^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+))").match(line);
            if (size.hasMatch()) upright << (size.captured(1).toDouble() < size.captured(2).toDouble());
        }
        QCOMPARE(upright.size(), sheets.size());
        for (int n = 0; n < sheets.size(); ++n) {
            const QString header = PdfLines({sheets[n]}).at(1);
            if (header.endsWith("Page 1")) QVERIFY2(upright[n], qPrintable(QString("sheet %1").arg(n + 1)));
            if (header.endsWith("Page 2")) QVERIFY2(!upright[n], qPrintable(QString("sheet %1").arg(n + 1)));
        }
        QVERIFY(upright.front());
    }

    void fuelAndStreamReportsPrintEveryLine()
    {
        test::SessionBench b;
        QVERIFY(b.OpenExample("01-coal-gasifier.kos"));
        const std::string date = ui::SystemShortDate(b.clock.Now());
        for (const PrintDocument& doc : {FuelReportPrint(b.session, date), StreamReportPrint(b.session, 2, date)}) {
            ui::PrintReport(nullptr, doc, b.frontend);
            const QStringList sheets = PdfSheets(m_pdf);
            QCOMPARE(sheets.size(), 1);
            QCOMPARE(FirstMissingLine(doc, PdfLines(sheets)), QString());
        }
        QVERIFY(b.frontend.messages().empty());
    }

    void cancelSaysNothingAndFailuresGiveThePrinterError()
    {
        test::SessionBench b;
        const std::optional<PrintDocument> doc = FuelReportPrint(b.session, "30.12.2026");

        ui::SetPrintDialogStep([this](QPrinter&, QWidget*) { return ++m_asked, false; });
        ui::PrintReport(nullptr, doc, b.frontend);
        QCOMPARE(m_asked, 1);
        QVERIFY(b.frontend.messages().empty());
        QVERIFY(!QFile::exists(m_pdf));

        // A PDF file in a folder that does not exist: the job fails.
        AnswerWithPdf(m_dir.filePath(QStringLiteral("no/such/folder/report.pdf")));
        ui::PrintReport(nullptr, doc, b.frontend);
        QCOMPARE(b.frontend.messages(), std::vector<std::string>{PrinterErrorMessage});

        // A file name of 71 characters has no room in the simulation header: no dialog, no job.
        m_asked = 0;
        b.sim.fileName = std::string(67, 'a') + ".kos";
        ui::PrintReport(nullptr, SimulationReportPrint(b.session), b.frontend);
        QCOMPARE(m_asked, 0);
        QCOMPARE(b.frontend.messages(), (std::vector<std::string>{PrinterErrorMessage, PrinterErrorMessage}));
    }

    void theRealPrintDialogCancelledPrintsNothing()
    {
        ui::SetPrintDialogStep({});
        test::SessionBench b;
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            seen = dialog != nullptr;
            if (dialog) dialog->reject();
        });
        ui::PrintReport(nullptr, FuelReportPrint(b.session, "30.12.2026"), b.frontend);
        QVERIFY(seen);
        QVERIFY(b.frontend.messages().empty());
    }

    void theRealPrintDialogPrintsToTheChosenPdfFile()
    {
        ui::SetPrintDialogStep({});
        test::SessionBench b;
        QVERIFY(b.OpenExample("01-coal-gasifier.kos"));
        bool pdfOffered = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            // The user picks "Print to File (PDF)" and types the file name.
            auto* printers = dialog->findChild<QComboBox*>("printers");
            auto* file = dialog->findChild<QLineEdit*>("filename");
            const int pdf = printers ? printers->findText("PDF", Qt::MatchContains) : -1;
            pdfOffered = pdf >= 0 && file;
            if (pdfOffered) {
                printers->setCurrentIndex(pdf);
                file->setText(m_pdf);
            }
            dialog->accept();
        });
        ui::PrintReport(nullptr, FuelReportPrint(b.session, "30.12.2026"), b.frontend);
        QVERIFY(pdfOffered);
        QVERIFY(b.frontend.messages().empty());
        QCOMPARE(FirstMissingLine(FuelReportPrint(b.session, "30.12.2026"), PdfLines(PdfSheets(m_pdf))), QString());
    }

    void previewShowsTheSameSheets()
    {
        test::SessionBench b;
        QVERIFY(b.OpenExample("01-coal-gasifier.kos"));
        QVERIFY(b.Run());
        b.frontend.calls.clear();  // the run's own messages
        const std::optional<PrintDocument> doc = SimulationReportPrint(b.session);
        ui::PrintReport(nullptr, doc, b.frontend);
        const int printed = static_cast<int>(PdfSheets(m_pdf).size());

        int shown = -1;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            if (auto* view = dialog->findChild<QPrintPreviewWidget*>()) {
                view->updatePreview();
                shown = view->pageCount();
            }
            dialog->reject();
        });
        ui::PreviewReport(nullptr, doc, b.frontend);
        QCOMPARE(shown, printed);
        QVERIFY(b.frontend.messages().empty());
    }
};

QTEST_MAIN(PrintTest)
#include "PrintTest.moc"
