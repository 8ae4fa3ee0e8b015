/*
 * Builds a read-only grid of component properties once and refills its labels whenever the window
 * is to be shown. The constructor lays out the captions and registers each value label in lblData
 * under a number made from its column and component; ShowData then writes the texts by the same
 * numbers. The table and the regional settings are held by reference, so both must outlive the
 * window.
 */
#include "ui/frmData.h"
#include "ui/WindowKeys.h"
#include "streams/WindowText.h"
#include "ui/KorvixApp.h"
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvix::ui {

frmData::frmData(const ComponentTable& Data, const Regional& regional, QWidget* mainWindow)
        : QWidget(mainWindow, Qt::Window), m_data(Data), m_regional(regional), m_mainWindow(mainWindow)
{
    CloseOnEscape(this);
    setObjectName("frmData");
    setWindowTitle("Data");
    move(Twips(1100), Twips(550));
    resize(Twips(7695), Twips(7950));
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    auto* components = new QGroupBox("Components");
    auto* names = new QGridLayout(components);
    auto* properties = new QGroupBox("Properties");
    auto* values = new QGridLayout(properties);
    // Captions of columns 1..4; their order must match the order in which ShowData lists its
    // texts.
    const std::array<std::pair<const char*, const char*>, 4> captions{
        {{"MW", "[kg/kmol]"}, {"Ho", "[kJ/kmol]"}, {"SO", "[kJ/kmol.°C]"}, {"HV", "[kJ/kmol]"}}};
    for (int k = 0; k < 4; ++k) {
        const auto& caption = captions[static_cast<std::size_t>(k)];
        auto* label = new QLabel(QString("%1\n%2").arg(caption.first, QString::fromUtf8(caption.second)));
        label->setAlignment(Qt::AlignRight);
        values->addWidget(label, 0, k);
    }
    values->addWidget(new QLabel("Full name\n"), 0, 4);
    // An empty two-line label makes this header row as tall as the one beside it, so that the
    // formulas line up with their values.
    names->addWidget(new QLabel("\n"), 0, 0);
    for (int i = 1; i <= ComponentCount; ++i) {
        for (int column = 0; column <= 5; ++column) {
            auto* label = new QLabel;
            label->setFont(fixed);
            // Column 2 of component 7 becomes label 207; the numbers stay distinct while there are
            // fewer than 100 components.
            lblData.Add("lblData", 100 * column + i, label);
            if (column == 0) names->addWidget(label, i, 0);
            else values->addWidget(label, i, column - 1);
        }
    }
    auto* ok = new QPushButton("OK");
    ok->setObjectName("cmdOK");
    connect(ok, &QPushButton::clicked, this, [this]() {
        if (m_mainWindow) m_mainWindow->show();
        hide();
    });
    auto* layout = new QVBoxLayout(this);
    auto* frames = new QHBoxLayout;
    frames->addWidget(components);
    frames->addWidget(properties, 1);
    layout->addLayout(frames);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

void frmData::ShowData()
{
    for (int i = 1; i <= ComponentCount; ++i) {
        // Formatted anew on each call, so a change in the table or the regional settings appears
        // the next time.
        const ComponentDataRow row = ComponentDataText(m_data, i, m_regional);
        const std::array<const std::string*, 6> texts{&row.formula, &row.MW, &row.H0, &row.S0, &row.HV, &row.fullName};
        for (int column = 0; column <= 5; ++column)
            lblData(100 * column + i)->setText(QString::fromStdString(*texts[static_cast<std::size_t>(column)]));
    }
    show();
    raise();
}

}  // namespace korvix::ui
