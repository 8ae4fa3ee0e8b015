// A right-aligned input box of the main window's grids and the dialogs. Getting the focus
// selects its whole text; leaving it to another control of the program says so (lostFocus).
// The focus that a message box or another program takes away is no leaving: the user has not
// moved on, and the box is checked once the focus has come back and moves on.
#pragma once
#include <QLabel>
#include <QLineEdit>

namespace korvix::ui {

class GridBox : public QLineEdit {
    Q_OBJECT
public:
    explicit GridBox(QWidget* parent = nullptr);

signals:
    void lostFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

// The read-only counterpart of a grid box: a value the window shows, right-aligned in a
// sunken panel (the fuel window's results, the wizard's fields).
QLabel* ValueLabel();

} // namespace korvix::ui
