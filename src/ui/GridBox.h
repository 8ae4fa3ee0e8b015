// A right-aligned input box of the main window's grids and the dialogs. Getting the focus
// selects its whole text; leaving it to another control of the program says so (lostFocus).
// The focus that a message box or another program takes away is no leaving: the user has not
// moved on, and the box is checked once the focus has come back and moves on.
// A text that was refused when the box was left stays in the box, marked, until the user
// mends it or the case's value changes: a redraw of the same value does not overwrite it.
#pragma once
#include <QLabel>
#include <QLineEdit>

namespace korvix::ui {

class GridBox : public QLineEdit {
    Q_OBJECT
public:
    explicit GridBox(QWidget* parent = nullptr);

    // Shows the case's value; a refused text stays while the value is the one it was refused over.
    void ShowValue(const QString& text);
    // Marks the text as refused (not in the case) or clears the mark.
    void SetRefused(bool refused);
    bool refused() const { return m_refused; }

signals:
    void lostFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool m_refused = false;
    QString m_value;  // the case's value as last shown
};

// The read-only counterpart of a grid box: a value the window shows, right-aligned in a
// sunken panel (the fuel window's results, the wizard's fields).
QLabel* ValueLabel();

}  // namespace korvix::ui
