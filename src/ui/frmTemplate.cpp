/*
 * Drives the dialog that turns a case template into the current case. Picking a row rebuilds one
 * value box per parameter and, where the template brings a fuel, fills the fuel frame; OK reads
 * the same widgets back, checks them from top to bottom and builds the case. The list's current
 * row ties both halves together: boxes and parameters are matched by position, so the boxes must
 * belong to the row that is current when OK is pressed. OK closes the dialog only after a
 * successful build, so a refused entry leaves everything typed on the screen.
 */
#include "ui/frmTemplate.h"
#include "casemodel/NumberText.h"
#include "solver/CaseTemplates.h"
#include "streams/FuelWindowText.h"
#include "ui/GridBox.h"
#include "ui/KorvixApp.h"
#include "ui/QtFrontend.h"
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace korvix::ui {

namespace {

QLabel* Caption(const std::string& text) { return new QLabel(QString::fromStdString(text)); }

// The entries keep the order of BasisItems because ShowFuel and TypedFuel turn a basis into a list
// position by subtracting BasisMAF, and back by adding it: position 0 stands for BasisMAF itself.
// Sorting or filtering this list would shift the bases.
QComboBox* BasisList(const char* name)
{
    auto* list = new QComboBox;
    list->setObjectName(name);
    for (const std::string& item : BasisItems) list->addItem(QString::fromStdString(item));
    return list;
}

}  // namespace

frmTemplate::frmTemplate(KorvixApp& app, QWidget* mainWindow) : QDialog(mainWindow), m_app(app)
{
    setObjectName("frmTemplate");
    setWindowTitle("New from template");
    m_list = new QListWidget;
    m_list->setObjectName("lstTemplates");
    // Added in the order of CaseTemplates(), so that ShowTemplate and Apply can use the row number
    // as the index of the template.
    for (const CaseTemplate& t : CaseTemplates()) m_list->addItem(QString::fromStdString(t.title));
    m_paragraph = new QLabel;
    m_paragraph->setObjectName("lblParagraph");
    m_paragraph->setWordWrap(true);
    m_form = new QFormLayout;
    // Has to come before the layout takes m_fuelGroup and before the first row is picked, since
    // ShowTemplate hides that frame and puts its buttons in the tab order.
    BuildFuelGroup();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("cmdOK");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("cmdCancel");
    connect(buttons, &QDialogButtonBox::accepted, this, [this]() {
        if (Apply()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::currentRowChanged, this, &frmTemplate::ShowTemplate);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(m_paragraph);
    layout->addLayout(m_form);
    layout->addWidget(m_fuelGroup);
    layout->addWidget(buttons);
    // Done last: it fires currentRowChanged, and ShowTemplate then needs the connection, the form
    // and the fuel frame in place.
    m_list->setCurrentRow(0);
}

// The fuel file with its Browse... button, or the analysis laid out as in the fuel window: the
// type, each analysis under its basis list, the LHV. Typing into either side picks it.
void frmTemplate::BuildFuelGroup()
{
    m_fuelGroup = new QGroupBox("Fuel");
    m_fuelGroup->setObjectName("fraFuel");
    auto* grid = new QGridLayout(m_fuelGroup);

    m_byFile = new QRadioButton("Fuel &file (.kof)");
    m_byFile->setObjectName("optFuelFile");
    m_fuel = new QLineEdit;
    m_fuel->setObjectName("txtFuelFile");
    m_browse = new QPushButton("&Browse...");
    m_browse->setObjectName("cmdBrowse");
    // textEdited comes from the user's typing and not from setText, which is why Browse has to
    // check the button itself.
    connect(m_fuel, &QLineEdit::textEdited, m_byFile, [this]() { m_byFile->setChecked(true); });
    connect(m_browse, &QPushButton::clicked, this, &frmTemplate::Browse);
    grid->addWidget(m_byFile, 0, 0);
    grid->addWidget(m_fuel, 0, 1, 1, 3);
    grid->addWidget(m_browse, 0, 4);

    m_byAnalysis = new QRadioButton("&Analysis");
    m_byAnalysis->setObjectName("optFuelAnalysis");
    m_byAnalysis->setChecked(true);
    const auto picksAnalysis = [this]() { m_byAnalysis->setChecked(true); };
    m_fuelType = new QComboBox;
    m_fuelType->setObjectName("cboFuelType");
    // Types that SpecifiesIntoFeed turns down are left out, so a position here need not be the
    // position in FuelTypeItems. ShowFuel therefore looks the type up by its text, and TypedFuel
    // reads the text back.
    for (const std::string& type : FuelTypeItems)
        if (SpecifiesIntoFeed(type)) m_fuelType->addItem(QString::fromStdString(type));
    m_proximateBasis = BasisList("cboProx");
    m_ultimateBasis = BasisList("cboUlt");
    // activated is sent for a choice by the user only; ShowFuel can fill the lists without
    // switching a chosen fuel file back to the analysis.
    for (QComboBox* list : {m_fuelType, m_proximateBasis, m_ultimateBasis})
        connect(list, &QComboBox::activated, this, picksAnalysis);
    grid->addWidget(m_byAnalysis, 1, 0);
    grid->addWidget(Caption(FuelTypeCaption), 1, 1);
    grid->addWidget(m_fuelType, 1, 2);
    grid->addWidget(Caption(ProximateCaption), 2, 1);
    grid->addWidget(m_proximateBasis, 2, 2);
    grid->addWidget(Caption(UltimateCaption), 2, 3);
    grid->addWidget(m_ultimateBasis, 2, 4);

    // The boxes: proximate rows 3..6 and the LHV in row 7 on the left, the ultimate rows 3..8 on
    // the right.
    const auto box = [&](int index, const std::string& caption, int row, int column) {
        auto* entry = new GridBox;
        // The index is the key that ShowFuel and TypedFuel hand to FuelAnalysisValue to find the
        // number belonging to this box.
        m_analysis.Add("txtFuel", index, entry);
        connect(entry, &QLineEdit::textEdited, this, [this, entry]() {
            entry->SetRefused(false);
            m_byAnalysis->setChecked(true);
        });
        grid->addWidget(Caption(caption), row, column);
        grid->addWidget(entry, row, column + 1);
    };
    for (int i = 0; i < 4; ++i) box(102 + i, ProximateRowCaptions[static_cast<std::size_t>(i)], 3 + i, 1);
    // Index and row advance together: i = 2 makes box 110 in row 5, its caption in column 3 and
    // the entry in column 4.
    for (int i = 0; i < 6; ++i) box(108 + i, UltimateRowCaptions[static_cast<std::size_t>(i)], 3 + i, 3);
    box(116, FuelLhvCaption, 7, 1);
}

// Rebuilds the form for the row picked. removeRow deletes the boxes of the template shown before,
// so m_boxes must be cleared along with it, or it would hold dangling pointers. The choice between
// file and analysis, and the file name, are not reset and carry over to the next template.
void frmTemplate::ShowTemplate(int row)
{
    while (m_form->rowCount() > 0) m_form->removeRow(0);
    m_boxes.clear();
    m_fuelGroup->hide();
    // The row is -1 when nothing is current; the form then stays empty and the fuel frame hidden.
    if (row < 0 || row >= static_cast<int>(CaseTemplates().size())) return;
    const CaseTemplate& t = CaseTemplates()[static_cast<std::size_t>(row)];
    m_paragraph->setText(QString::fromStdString(t.paragraph));
    const std::string separator = m_app.regional().DecimalSeparator;
    for (const TemplateParameter& p : t.parameters) {
        auto* box = new QLineEdit(QString::fromStdString(GeneralNumber(p.value, separator)).trimmed());
        box->setObjectName(QString("txtValue_%1").arg(p.id));
        m_boxes.push_back(box);
        m_form->addRow(QString::fromStdString(p.name), box);
    }
    // Tab runs from the list through the values in their order, then on to the fuel: the boxes
    // are made after the fuel frame, so they would come last.
    QWidget* previous = m_list;
    for (QLineEdit* box : m_boxes) {
        setTabOrder(previous, box);
        previous = box;
    }
    setTabOrder(previous, m_byFile);
    if (const std::optional<FuelAnalysis> fuel = TemplateFuel(t)) {
        ShowFuel(*fuel);
        m_fuelGroup->show();
    }
}

void frmTemplate::ShowFuel(const FuelAnalysis& fuel)
{
    const std::string separator = m_app.regional().DecimalSeparator;
    // findText gives -1 for a type that is not offered, which leaves the list without a selection.
    m_fuelType->setCurrentIndex(m_fuelType->findText(QString::fromStdString(fuel.fuelType)));
    m_proximateBasis->setCurrentIndex(fuel.proximateBasis - BasisMAF);
    m_ultimateBasis->setCurrentIndex(fuel.ultimateBasis - BasisMAF);
    for (const auto& [index, box] : m_analysis.all()) {
        box->ShowValue(QString::fromStdString(GeneralNumber(FuelAnalysisValue(fuel, index), separator)));
        box->SetRefused(false);
    }
}

// Values are written straight into fuel, box by box, so after a false return it is partly filled
// and must not be used; Apply drops it.
bool frmTemplate::TypedFuel(FuelAnalysis& fuel)
{
    fuel.fuelType = m_fuelType->currentText().toStdString();
    fuel.proximateBasis = m_proximateBasis->currentIndex() + BasisMAF;
    fuel.ultimateBasis = m_ultimateBasis->currentIndex() + BasisMAF;
    for (const auto& [index, box] : m_analysis.all()) {
        bool failed = false;
        CheckNumericInput(box->text().toStdString(), *FuelAnalysisValue(fuel, index), FuelEntryLabel, failed,
                          m_app.regional(), m_app.frontend());
        box->SetRefused(failed);
        if (failed) {
            box->setFocus();
            return false;
        }
    }
    return true;
}

void frmTemplate::Browse()
{
    // The dialog opens at the file already named, or at the PATH setting when the box is blank.
    const QString start = m_fuel->text().trimmed().isEmpty() ? QString::fromStdString(m_app.settings().PATH)
                                                             : m_fuel->text().trimmed();
    const QString chosen = QFileDialog::getOpenFileName(this, m_byFile->text().remove('&'), start,
                                                        QString::fromStdString(FuelFileTypeEntry));
    if (chosen.isEmpty()) return;
    m_fuel->setText(chosen);
    m_byFile->setChecked(true);
}

// The order matters: values first, then the fuel, then the question about the changed case, so
// that nobody is asked to save because of entries that are refused anyway. The current case is not
// touched before that question is answered.
bool frmTemplate::Apply()
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= static_cast<int>(CaseTemplates().size())) return false;
    const CaseTemplate& t = CaseTemplates()[static_cast<std::size_t>(row)];
    std::vector<std::pair<int, double>> values;
    for (std::size_t i = 0; i < t.parameters.size() && i < m_boxes.size(); ++i) {
        double value = t.parameters[i].value;
        bool failed = false;
        CheckNumericInput(m_boxes[i]->text().toStdString(), value, t.parameters[i].name, failed, m_app.regional(),
                          m_app.frontend());
        if (failed) {
            m_boxes[i]->setFocus();
            return false;
        }
        values.emplace_back(t.parameters[i].id, value);
    }
    // The fuel: the file named, or the analysis typed (at first the template's own fuel).
    const bool takesFuel = TemplateFuel(t).has_value();
    // Stays empty unless the file option applies, and an empty name is refused just below. Once
    // the checks are passed, an empty fuelFile on a template that takes a fuel therefore means the
    // typed analysis, which is how the overload of BuildTemplateCase is chosen.
    const std::string fuelFile = takesFuel && m_byFile->isChecked() ? m_fuel->text().trimmed().toStdString() : "";
    FuelAnalysis analysis;
    if (takesFuel && m_byFile->isChecked()) {
        if (fuelFile.empty()) {
            m_app.frontend().message(NoFuelFileMessage);
            m_fuel->setFocus();
            return false;
        }
        if (!m_app.Openable(fuelFile)) {
            m_fuel->setFocus();
            return false;
        }
    } else if (takesFuel && !TypedFuel(analysis)) {
        return false;
    }
    if (!m_app.MayReplaceCase()) return false;

    // Built on a copy first: a fuel that cannot be read or calculated leaves the case as it was.
    SimulationCase& sim = m_app.sim();
    // sim is a reference to the application's own case, so this full copy is what brings the old
    // case back when the build returns an error text. An empty text means success.
    const SimulationCase before = sim;
    const std::string error = !takesFuel         ? BuildTemplateCase(m_app.session(), t, values, "")
                              : fuelFile.empty() ? BuildTemplateCase(m_app.session(), t, values, analysis)
                                                 : BuildTemplateCase(m_app.session(), t, values, fuelFile);
    if (!error.empty()) {
        sim = before;
        m_app.frontend().message(error);
        return false;
    }
    // Without this the new case could keep the file name and title of the one it replaces.
    sim.fileName.clear();
    sim.simulationName.clear();
    m_app.SetCaseChanged(true);  // a new case that no file holds yet
    m_app.ShowNewCase();
    return true;
}

}  // namespace korvix::ui
