// The settings dialog: the iteration limit and tolerances, the default folder, the export mode
// and the separators read at start. OK writes the settings file when anything was changed.
#pragma once
#include "ui/ControlArray.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <array>

namespace korvix::ui {

class GridBox;
class KorvixApp;

class frmProgSet : public QDialog {
    Q_OBJECT
public:
    frmProgSet(KorvixApp& app, QWidget* mainWindow);
    QCheckBox* chkSet;
    ControlArray<GridBox> txtSet;  // 1..4
    ControlArray<QLabel> lblSet;   // 5, 6
    QComboBox* cboSet7;

    // Fills the fields from the settings and shows the dialog, nothing changed yet.
    void ShowSettings();
    // The folder chosen in the file dialog's mode "Set Path".
    void SetPath(const QString& folder);
    bool changed() const { return m_changed; }

signals:
    // Browse: the default folder is chosen in the file dialog (mode Set Path).
    void browseRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Confirm();

    KorvixApp& m_app;
    bool m_changed = false;
    std::array<QString, 4> m_shown;  // the texts of txtSet(1..3) as the dialog showed them
};

}  // namespace korvix::ui
