// The component-data window: formula, molar mass, heat of formation, entropy, heating value and
// full name of the 21 stream components, from the component table.
#pragma once
#include "casemodel/ComponentTable.h"
#include "casemodel/NumberText.h"
#include "ui/ControlArray.h"
#include <QLabel>
#include <QWidget>

namespace korvix::ui {

class frmData : public QWidget {
    Q_OBJECT
public:
    frmData(const ComponentTable& Data, const Regional& regional, QWidget* mainWindow);
    ControlArray<QLabel> lblData;  // 100·column + component, columns 0..5

    // Fills the rows from the table and shows the window.
    void ShowData();

private:
    const ComponentTable& m_data;
    const Regional& m_regional;
    QWidget* m_mainWindow;
};

}  // namespace korvix::ui
