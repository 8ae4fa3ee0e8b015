/*
 * Serves eight file tasks with one dialog: opening, saving, exporting and choosing the default
 * folder. ShowMode resets the dialog for a task and UpdateSaveAs applies that task's row of the
 * Modes table and shows it. The file list depends on two members, the folder set by SetFolder and
 * the extension set by ChooseType, and is refilled when either is set. Confirm completes the typed
 * name, stores it in the case and hands the work to the application. SaveSimulationModally wraps
 * the same path in an event loop for callers that need the result.
 */
#include "ui/frmSaveAs.h"
#include "files/CsvExport.h"
#include "files/FileNames.h"
#include "ui/QtFrontend.h"
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <array>

namespace korvix::ui {

namespace {

// SetFolder puts this entry into the folder list and OpenFolder recognises it by its text.
const QString ParentFolder = "[..]";

// What differs between the modes. A null typeEntry marks a mode that picks no file: UpdateSaveAs
// then changes only the button's text and does not read the height.
struct ModeRow {
    FileDialogMode mode;
    const char* button;
    const char* typeEntry;
    int heightTwips;  // 0: unchanged
};
constexpr std::array<ModeRow, 8> Modes{{
    {FileDialogMode::OpenSimulation, "&Open", "Simulation file (*.kos)", 4125},
    {FileDialogMode::OpenCoal, "&Open", "Coal properties (*.kof)", 4125},
    {FileDialogMode::OpenFeed, "&Open", "Stream data (*.kog)", 4125},
    {FileDialogMode::SaveSimulation, "&Save", "Simulation file (*.kos)", 4125},
    {FileDialogMode::SaveCoal, "&Save", "Coal properties (*.kof)", 4125},
    {FileDialogMode::SaveFeed, "&Save", "Stream data (*.kog)", 4125},
    {FileDialogMode::Export, "&Export", "Export file (*.csv)", 6300},
    {FileDialogMode::SetPath, "&Set Path", nullptr, 0},
}};

// RowOf uses the mode's value as the index, so a row out of place would give a mode another's
// texts; this check stops the build instead. It runs over the rows and not over the enum, so a
// mode added at the end needs its row here too.
constexpr bool RowsInModeOrder()
{
    for (std::size_t i = 0; i < Modes.size(); ++i)
        if (static_cast<std::size_t>(Modes[i].mode) != i) return false;
    return true;
}
static_assert(RowsInModeOrder(), "one row per mode, in the order of the modes");

const ModeRow& RowOf(FileDialogMode mode) { return Modes[static_cast<std::size_t>(mode)]; }

}  // namespace

// Modality keeps input from the program's other windows while the dialog is up, but show() still
// returns at once. A caller that must wait for the end therefore needs SaveSimulationModally.
frmSaveAs::frmSaveAs(KorvixApp& app, QWidget* mainWindow) : QDialog(mainWindow), m_app(app)
{
    setObjectName("frmSaveAs");
    setWindowModality(Qt::ApplicationModal);
    auto* grid = new QGridLayout(this);
    drvList = new QComboBox;
    drvList->setObjectName("drvList");
    for (const QFileInfo& drive : QDir::drives()) drvList->addItem(drive.absolutePath());
    dirList = new QListWidget;
    dirList->setObjectName("dirList");
    dirList->setMinimumWidth(220);
    lblFolder = new QLabel;
    lblFolder->setObjectName("lblFolder");
    filList = new QListWidget;
    filList->setObjectName("filList");
    filList->setMinimumWidth(260);
    // Whole names: a name wider than the list scrolls sideways instead of being cut.
    for (QListWidget* list : {dirList, filList}) {
        list->setTextElideMode(Qt::ElideNone);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    txtFileName = new QLineEdit;
    txtFileName->setObjectName("txtFileName");
    cboType = new QComboBox;
    cboType->setObjectName("cboType");
    cmdSave = new QPushButton("&Save");
    cmdSave->setObjectName("cmdSave");
    cmdSave->setDefault(true);
    cmdCancel = new QPushButton("Cancel");
    cmdCancel->setObjectName("cmdCancel");

    auto* nameLabel = new QLabel("File &name:");
    nameLabel->setBuddy(txtFileName);
    auto* typeLabel = new QLabel("File &type:");
    typeLabel->setBuddy(cboType);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(lblFolder, 0, 1);
    grid->addWidget(txtFileName, 1, 0);
    grid->addWidget(drvList, 1, 1);
    grid->addWidget(filList, 2, 0);
    grid->addWidget(dirList, 2, 1);
    grid->addWidget(typeLabel, 3, 0);
    grid->addWidget(cboType, 4, 0);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    buttons->addStretch(1);
    grid->addLayout(buttons, 1, 2, 3, 1);

    fraExportMode = new QGroupBox("Export mode");
    fraExportMode->setObjectName("fraExportMode");
    auto* options = new QVBoxLayout(fraExportMode);
    optExport1 = new QRadioButton("Full material balance in vertical display ");
    optExport1->setObjectName("optExport_1");
    optExport2 = new QRadioButton("Abbreviated data in horizontal display (for optimizing studies)");
    optExport2->setObjectName("optExport_2");
    options->addWidget(optExport1);
    options->addWidget(optExport2);
    grid->addWidget(fraExportMode, 5, 0, 1, 3);

    // activated is sent for the user's choice only, so setCurrentText here and in SetFolder does
    // not come back through this handler. A drive that cannot be opened leaves the folder as it
    // was.
    connect(drvList, &QComboBox::activated, this, [this](int index) {
        if (!SetFolder(drvList->itemText(index))) drvList->setCurrentText(QDir::rootPath());
    });
    // Enter or a double click in the folder list opens the highlighted folder, and so does leaving it.
    connect(dirList, &QListWidget::itemActivated, this, &frmSaveAs::OpenFolder);
    dirList->installEventFilter(this);
    connect(filList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { txtFileName->setText(item->text()); });
    connect(filList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        txtFileName->setText(item->text());
        Confirm();
    });
    // ShowMode and UpdateSaveAs block this signal while they refill the type list and then call
    // ChooseType themselves, so the extension is not set from a half-built list.
    connect(cboType, &QComboBox::currentIndexChanged, this, &frmSaveAs::ChooseType);
    // Switching options toggles both buttons; only the one that goes on writes the mode.
    connect(optExport1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) m_app.dialog().exportMode = CsvVertical;
    });
    connect(optExport2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) m_app.dialog().exportMode = CsvHorizontal;
    });
    connect(cmdSave, &QPushButton::clicked, this, &frmSaveAs::Confirm);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmSaveAs::OpenFolder(QListWidgetItem* item)
{
    if (!item) return;
    const QDir dir(m_folder);
    // SetFolder clears the list and with it deletes the item, so the item must not be used after
    // this call. The ".." left in the path is resolved there by canonicalPath.
    SetFolder(item->text() == ParentFolder ? dir.absoluteFilePath("..") : dir.filePath(item->text()));
}

bool frmSaveAs::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dirList && event->type() == QEvent::KeyPress) {
        // Enter on a folder opens it and nothing else: the dialog's default button stays out.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OpenFolder(dirList->currentItem());
            // Swallows the key even when no folder is current, so Enter in this list never reaches
            // the Save button.
            return true;
        }
    }
    if (watched == dirList && event->type() == QEvent::FocusOut) {
        // Switching to another window or opening a popup does not count as leaving the list. The
        // row must also be selected, so one that merely holds the keyboard cursor is not opened.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && dirList->currentItem() &&
            dirList->currentItem()->isSelected())
            OpenFolder(dirList->currentItem());
    }
    return QDialog::eventFilter(watched, event);
}

// Returns false and changes nothing when the folder does not exist. An empty name needs its own
// test, because QDir takes it for the working folder, which would pass as existing.
bool frmSaveAs::SetFolder(const QString& folder)
{
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists()) return false;
    m_folder = dir.canonicalPath();
    lblFolder->setText(m_folder);
    drvList->setCurrentText(QDir::rootPath());
    dirList->clear();
    if (!dir.isRoot()) dirList->addItem(ParentFolder);
    dirList->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name));
    FillFileList();
    return true;
}

void frmSaveAs::FillFileList()
{
    filList->clear();
    // At the first showing ChooseType runs before any folder is set; the list then stays empty
    // until SetFolder calls this again.
    if (m_folder.isEmpty() || m_extension.empty()) return;
    const QString pattern = QString::fromStdString("*." + m_extension);
    filList->addItems(QDir(m_folder).entryList({pattern}, QDir::Files, QDir::Name));
}

void frmSaveAs::ChooseType(int index)
{
    // A combo box reports index -1 when it has no current entry; the extension is then kept.
    if (index < 0) return;
    m_extension = ExtensionOfTypeEntry(cboType->itemText(index).toStdString());
    FillFileList();
}

// The steps build on each other: the type sets the extension, then the folder fills the file list,
// and UpdateSaveAs comes last because it shows the dialog. The three general types put in here
// remain only in the Set Path mode; the other modes replace them with their single entry.
void frmSaveAs::ShowMode(FileDialogMode mode)
{
    m_mode = mode;
    m_app.FileDialogShown(mode);
    setWindowTitle(QString::fromStdString(ModeCaption(mode)));
    cmdSave->setText("&Save");
    cboType->blockSignals(true);
    cboType->clear();
    cboType->addItems({"Gas Feed (*.kog)", "Coal (*.kof)", "Simulation (*.kos)"});
    cboType->setCurrentIndex(2);
    cboType->blockSignals(false);
    ChooseType(2);
    txtFileName->clear();

    // The default folder; none set is the working folder.
    const QString path = QString::fromStdString(m_app.settings().PATH);
    // With a bad default path the folder of the previous showing stays; only when there is none
    // does the working folder step in.
    if (!SetFolder(path.isEmpty() ? QDir::currentPath() : path)) {
        m_app.frontend().message("Bad default path in programme settings");
        if (m_folder.isEmpty()) SetFolder(QDir::currentPath());
    }
    fraExportMode->hide();
    FileDialogState& dialog = m_app.dialog();
    // Each showing starts from the settings, so an option picked the time before does not carry
    // over here. Any text other than CsvVertical selects the horizontal option.
    dialog.exportMode = m_app.settings().EXPORT;
    (dialog.exportMode == CsvVertical ? optExport1 : optExport2)->setChecked(true);
    // Keeps the case's name from before the dialog, since Confirm overwrites sim().fileName.
    dialog.previousFileName = m_app.sim().fileName;
    UpdateSaveAs();
}

void frmSaveAs::UpdateSaveAs()
{
    const ModeRow& row = RowOf(m_mode);
    if (row.typeEntry) {
        cboType->blockSignals(true);
        cboType->clear();
        cboType->addItem(row.typeEntry);
        cboType->setCurrentIndex(0);
        cboType->blockSignals(false);
        // The signal was blocked, so the extension and the file list are brought up to date by
        // hand.
        ChooseType(0);
        resize(width(), Twips(row.heightTwips));
        fraExportMode->setVisible(m_mode == FileDialogMode::Export);
    }
    cmdSave->setText(row.button);
    show();
    raise();
    txtFileName->setFocus();
}

// An empty name is refused except in Set Path, where the shown folder is itself the answer. A
// typed folder only moves the lists and leaves the dialog open. Otherwise the command runs and the
// dialog closes whatever its result; m_performed keeps that result for SaveSimulationModally.
void frmSaveAs::Confirm()
{
    const std::string typed = txtFileName->text().toStdString();
    const bool setPath = m_mode == FileDialogMode::SetPath;
    if (!setPath && typed.empty()) {
        m_app.frontend().message("Invalid file name", "Save As");
        return;
    }
    if (!setPath) {
        // A typed folder (whole or from the one shown) is opened, as a double click on it would.
        const QString asTyped = QDir(m_folder).filePath(QString::fromStdString(typed));
        if (QFileInfo(asTyped).isDir()) {
            SetFolder(asTyped);
            txtFileName->clear();
            return;
        }
    }
    QDir::setCurrent(m_folder);
    if (!setPath) {
        // A name typed without a folder lies in the folder the lists show.
        std::string name = NameWithExtension(typed, m_extension);
        if (QDir::isRelativePath(QString::fromStdString(name)))
            name = QDir(m_folder).filePath(QString::fromStdString(name)).toStdString();
        // Set before the command runs, and in the coal, feed and export modes too, not just for
        // simulations.
        m_app.sim().fileName = name;
    }
    m_performed = m_app.PerformFileCommand(m_mode, m_app.sim().fileName);
    // Sent only after the command succeeded, and carries the folder rather than a file name.
    if (m_performed && setPath) emit pathChosen(m_folder);
    accept();
}

bool frmSaveAs::SaveSimulationModally()
{
    // Cleared first, so that Cancel, which never reaches Confirm, yields false.
    m_performed = false;
    ShowMode(FileDialogMode::SaveSimulation);
    QEventLoop wait;
    connect(this, &QDialog::finished, &wait, &QEventLoop::quit);
    // The loop ends only on finished, which a dialog that is not showing would not send; without
    // this test the wait could go on for ever.
    if (isVisible()) wait.exec();
    return m_performed;
}

}  // namespace korvix::ui
