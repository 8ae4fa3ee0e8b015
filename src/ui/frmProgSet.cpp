/*
 * Lets the user edit the program settings as texts and stores them on OK. ShowSettings copies the
 * settings into the fields, remembers the three numeric texts and clears the change flag, which
 * the fields' signals set again. Confirm turns edited texts back into numbers; only when no
 * numeric box is refused does it store the settings, write the file if the flag is set, and close.
 * A default folder can also come from outside, through browseRequested and SetPath.
 */
#include "ui/frmProgSet.h"
#include "casemodel/NumberText.h"
#include "streams/WindowText.h"
#include "ui/GridBox.h"
#include "ui/KorvixApp.h"
#include "ui/QtFrontend.h"
#include <QEvent>
#include <QGridLayout>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace korvix::ui {

namespace {

// The index is the number of the setting, which is also its grid row and its index in txtSet or
// lblSet; entry 0 only fills the unused place.
const std::array<const char*, 8> Captions{"",
                                          "Maximum number of iterations",
                                          "Absolute tolerance",
                                          "Relative tolerance",
                                          "Default path",
                                          "Decimal separator",
                                          "Thousands separator",
                                          "Export mode default"};

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

frmProgSet::frmProgSet(KorvixApp& app, QWidget* mainWindow) : QDialog(mainWindow), m_app(app)
{
    setObjectName("frmProgSet");
    setWindowTitle("Programm Settings");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* grid = new QGridLayout(this);
    chkSet = new QCheckBox("Save component properties");
    chkSet->setObjectName("chkSet");
    grid->addWidget(chkSet, 0, 0, 1, 2);
    connect(chkSet, &QCheckBox::clicked, this, [this]() { m_changed = true; });
    for (int k = 1; k <= 7; ++k) {
        grid->addWidget(new QLabel(Captions[static_cast<std::size_t>(k)]), k, 0);
        // Settings 1 to 4 get a box, 5 and 6 a read-only label; 7 gets only its caption here, as
        // its combo box joins the same row after the loop.
        if (k <= 4) {
            auto* box = new GridBox;
            if (k == 4) box->setAlignment(Qt::AlignLeft);
            txtSet.Add("txtSet", k, box);
            // textChanged also comes from setText in code, so SetPath marks a new folder as a
            // change, and ShowSettings has to clear the flag after its own filling.
            connect(box, &QLineEdit::textChanged, this, [this]() { m_changed = true; });
            grid->addWidget(box, k, 1);
        } else if (k <= 6) {
            auto* label = new QLabel;
            lblSet.Add("lblSet", k, label);
            grid->addWidget(label, k, 1);
        }
    }
    auto* browse = new QPushButton("Browse");
    browse->setObjectName("cmdBrowse");
    connect(browse, &QPushButton::clicked, this, &frmProgSet::browseRequested);
    grid->addWidget(browse, 4, 2);
    cboSet7 = new QComboBox;
    cboSet7->setObjectName("cboSet_7");
    cboSet7->setEditable(true);
    cboSet7->addItems({"Vertical", "Horizontal"});
    cboSet7->installEventFilter(this);
    connect(cboSet7, &QComboBox::currentTextChanged, this, [this]() { m_changed = true; });
    grid->addWidget(cboSet7, 7, 1);
    auto* ok = new QPushButton("OK");
    ok->setObjectName("cmdOK");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &frmProgSet::Confirm);
    grid->addWidget(ok, 8, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);  // a fixed border: the dialog keeps its size
}

bool frmProgSet::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the export box counts as a change even when its text stayed the same, so OK then
    // writes the file.
    if (watched == cboSet7 && event->type() == QEvent::FocusOut) m_changed = true;
    return QDialog::eventFilter(watched, event);
}

void frmProgSet::ShowSettings()
{
    const ProgramSettings& settings = m_app.settings();
    const Regional& regional = m_app.regional();
    chkSet->setChecked(settings.WRITEPROP);
    txtSet(1)->setText(Text(IterationLimitText(settings.MAXIT)));
    txtSet(2)->setText(Text(ToleranceText(settings.TOLABS, regional)));
    txtSet(3)->setText(Text(ToleranceText(settings.TOLREL, regional)));
    txtSet(4)->setText(Text(settings.PATH));
    lblSet(5)->setText(Text(regional.DecimalSeparator));
    lblSet(6)->setText(Text(regional.ThousandsSeparator));
    cboSet7->setCurrentText(Text(settings.EXPORT));
    // Read back from the boxes, so that Confirm compares each box with exactly what it held when
    // shown.
    for (int k = 1; k <= 3; ++k) m_shown[static_cast<std::size_t>(k)] = txtSet(k)->text();
    m_changed = false;
    txtSet(1)->setFocus();
    show();
    raise();
}

void frmProgSet::SetPath(const QString& folder) { txtSet(4)->setText(folder); }

void frmProgSet::Confirm()
{
    ProgramSettings& settings = m_app.settings();
    // A box left as it was shown keeps its setting unrounded: the tolerances are shown with two
    // digits only. A box that holds no number is said so, and the dialog stays.
    double values[4] = {0, double(settings.MAXIT), settings.TOLABS, settings.TOLREL};
    for (int k = 1; k <= 3; ++k) {
        if (txtSet(k)->text() == m_shown[static_cast<std::size_t>(k)]) continue;
        bool failed = false;
        CheckNumericInput(txtSet(k)->text().toStdString(), values[k], Captions[static_cast<std::size_t>(k)], failed,
                          m_app.regional(), m_app.frontend());
        // No setting has been stored yet, so a refused third box leaves the first two unapplied as
        // well.
        if (failed) {
            txtSet(k)->setFocus();
            return;
        }
    }
    settings.WRITEPROP = chkSet->isChecked();
    // Rounded and clamped as a double before the cast, since converting a double outside the
    // 16-bit range is undefined: 250.5 becomes 251, -3 becomes 0 and 40000 becomes 32767.
    const double limit = std::round(values[1]);
    settings.MAXIT = static_cast<std::int16_t>(
        std::clamp(limit, 0.0, double(std::numeric_limits<std::int16_t>::max())));
    settings.TOLABS = values[2];
    settings.TOLREL = values[3];
    settings.PATH = txtSet(4)->text().toStdString();
    settings.EXPORT = cboSet7->currentText().toStdString();
    // The settings in memory are replaced at every accepted OK; the flag decides only about the
    // file.
    if (m_changed) m_app.WriteSettings();
    if (QWidget* main = parentWidget()) main->show();
    close();
}

}  // namespace korvix::ui
