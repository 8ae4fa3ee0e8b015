#include "ui/frmTemplate.h"
#include "casemodel/NumberText.h"
#include "solver/CaseTemplates.h"
#include "ui/KorvixApp.h"
#include "ui/QtFrontend.h"
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvix::ui {

frmTemplate::frmTemplate(KorvixApp& app, QWidget* mainWindow) : QDialog(mainWindow), m_app(app)
{
    setObjectName("frmTemplate");
    setWindowTitle("New from template");
    m_list = new QListWidget;
    m_list->setObjectName("lstTemplates");
    for (const CaseTemplate& t : CaseTemplates()) m_list->addItem(QString::fromStdString(t.title));
    m_paragraph = new QLabel;
    m_paragraph->setObjectName("lblParagraph");
    m_paragraph->setWordWrap(true);
    m_form = new QFormLayout;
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
    layout->addWidget(buttons);
    m_list->setCurrentRow(0);
}

void frmTemplate::ShowTemplate(int row)
{
    while (m_form->rowCount() > 0) m_form->removeRow(0);
    m_boxes.clear();
    m_fuel = nullptr;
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
    if (t.takesFuel) {
        m_fuel = new QLineEdit;
        m_fuel->setObjectName("txtFuelFile");
        m_fuel->setPlaceholderText("the template's own fuel");
        m_form->addRow("Fuel file (.kof)", m_fuel);
    }
}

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
    const std::string fuel = m_fuel ? m_fuel->text().trimmed().toStdString() : "";
    if (!m_app.MayReplaceCase()) return false;

    // Built on a copy first: a fuel file that cannot be read leaves the case as it was.
    SimulationCase& sim = m_app.sim();
    const SimulationCase before = sim;
    const std::string error = BuildTemplateCase(m_app.session(), t, values, fuel);
    if (!error.empty()) {
        sim = before;
        m_app.frontend().message(error);
        return false;
    }
    sim.fileName.clear();
    sim.simulationName.clear();
    m_app.SetCaseChanged(true);  // a new case that no file holds yet
    m_app.ShowNewCase();
    return true;
}

} // namespace korvix::ui
