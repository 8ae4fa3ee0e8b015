// File › New from template: the templates of the core, the paragraph of the one picked, its
// values in the user's regional format and an optional fuel file; OK replaces the case.
#pragma once
#include <QDialog>
#include <QLineEdit>
#include <vector>

class QFormLayout;
class QLabel;
class QListWidget;

namespace korvix::ui {

class KorvixApp;

class frmTemplate : public QDialog {
    Q_OBJECT
public:
    frmTemplate(KorvixApp& app, QWidget* mainWindow);

    // Checks the boxes and, after "Save changes to ...?" for a changed case, replaces the case
    // with the template's; false (the case unchanged) when a box is refused or the question is
    // cancelled.
    bool Apply();

private:
    void ShowTemplate(int row);

    KorvixApp& m_app;
    QListWidget* m_list = nullptr;
    QLabel* m_paragraph = nullptr;
    QFormLayout* m_form = nullptr;
    std::vector<QLineEdit*> m_boxes;  // one per parameter of the template picked
    QLineEdit* m_fuel = nullptr;
};

} // namespace korvix::ui
