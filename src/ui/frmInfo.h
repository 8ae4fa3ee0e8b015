// The about window: the program's name and version.
#pragma once
#include <QDialog>

namespace korvix::ui {

class frmInfo : public QDialog {
    Q_OBJECT
public:
    explicit frmInfo(QWidget* parent = nullptr);
};

}  // namespace korvix::ui
