// The Validation window: every validation case under a folder solved and set beside its
// measurements, as the table of korvix-cli validate. The cases are solved on copies read from
// their files: the case in the main window is not touched.
#pragma once
#include <QLabel>
#include <QPlainTextEdit>
#include <QWidget>

namespace korvix::ui {

class KorvixApp;

class frmValidation : public QWidget {
    Q_OBJECT
public:
    frmValidation(KorvixApp& app, QWidget* mainWindow);
    QLabel* lblFolder;         // the folder searched
    QPlainTextEdit* txtTable;  // the table, or why there is none

    // Solves the cases under folder, shows the table and brings the window to the front.
    void ShowValidation(const QString& folder);

private:
    KorvixApp& m_app;
};

}  // namespace korvix::ui
