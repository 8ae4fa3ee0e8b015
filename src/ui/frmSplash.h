// The splash window: name, version and OK. The program goes on when OK is pressed.
#pragma once
#include "ui/ControlArray.h"
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace korvix::ui {

class frmSplash : public QWidget {
    Q_OBJECT
public:
    frmSplash();
    ControlArray<QLabel> lblSplash;  // 0 "Initializing ...", 1 the name, 2 the version
    QPushButton* cmdSplash;

    void setVisible(bool visible) override;

signals:
    void confirmed();

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace korvix::ui
