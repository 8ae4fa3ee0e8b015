// The file dialog: one window for opening and saving simulation, fuel and stream files, the
// CSV export and choosing the default folder. The mode decides the caption, the button, the
// one file type offered and what confirming does; the dialog asks for the name, the application
// does the command, and the dialog closes.
#pragma once
#include "ui/KorvixApp.h"
#include <QDialog>
#include <string>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace korvix::ui {

class frmSaveAs : public QDialog {
    Q_OBJECT
public:
    frmSaveAs(KorvixApp& app, QWidget* mainWindow);

    // Opens the dialog in a mode.
    void ShowMode(FileDialogMode mode);
    FileDialogMode mode() const { return m_mode; }
    // The folder the lists show.
    QString folder() const { return m_folder; }
    // Shows folder in the lists; false when it is no folder (the lists stay).
    bool SetFolder(const QString& folder);

    // What confirming does (the button, a double click in the file list). A typed name that is a
    // folder opens that folder and the dialog stays.
    void Confirm();
    // The dialog in mode "Save Simulation", waited for: true when the user confirmed and the
    // file was written.
    bool SaveSimulationModally();

signals:
    // Confirmed in mode Set Path: the folder the lists show.
    void pathChosen(const QString& folder);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateSaveAs();
    void OpenFolder(QListWidgetItem* item);
    void ChooseType(int index);
    void FillFileList();

    KorvixApp& m_app;
    QComboBox* drvList = nullptr;
    QListWidget* dirList = nullptr;
    QLabel* lblFolder = nullptr;
    QListWidget* filList = nullptr;
    QLineEdit* txtFileName = nullptr;
    QComboBox* cboType = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QGroupBox* fraExportMode = nullptr;
    QRadioButton* optExport1 = nullptr;
    QRadioButton* optExport2 = nullptr;
    FileDialogMode m_mode = FileDialogMode::OpenSimulation;
    QString m_folder;
    std::string m_extension;
    bool m_performed = false;  // the last confirmation read or wrote its file
};

}  // namespace korvix::ui
