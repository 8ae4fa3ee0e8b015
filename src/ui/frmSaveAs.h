// The file dialog: one window for opening and saving simulation, fuel and stream files, the
// CSV export and choosing the default folder. The mode decides the caption, the button, the
// one file type offered and what confirming does; the dialog does it itself and closes.
#pragma once
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <string>

namespace korvix::ui {

class frmKorvix;

class frmSaveAs : public QDialog {
    Q_OBJECT
public:
    explicit frmSaveAs(frmKorvix& main);

    QComboBox* drvList;
    QListWidget* dirList;
    QLabel* lblFolder;
    QListWidget* filList;
    QLineEdit* txtFileName;
    QComboBox* cboType;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    QGroupBox* fraExportMode;
    QRadioButton* optExport1;
    QRadioButton* optExport2;

    // Opens the dialog in a mode ("Open Simulation", ..., "Set Path").
    void ShowMode(const std::string& mode);
    const std::string& mode() const { return m_mode; }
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateSaveAs();
    void OpenFolder(QListWidgetItem* item);
    void ChooseType(int index);
    void FillFileList();
    // Does what the mode says; false when the file was not read or written.
    bool Perform(std::string fileName);

    frmKorvix& m_main;
    std::string m_mode;
    QString m_folder;
    std::string m_extension;
    bool m_performed = false;  // the last confirmation read or wrote its file
};

} // namespace korvix::ui
