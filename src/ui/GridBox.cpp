#include "ui/GridBox.h"
#include <QFocusEvent>
#include <QTimer>

namespace korvix::ui {

GridBox::GridBox(QWidget* parent) : QLineEdit(parent) { setAlignment(Qt::AlignRight); }

void GridBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Back from a message box or another program the user goes on typing where the cursor was.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
    selectAll();
    // A mouse click places the cursor after the focus arrived: select once it has.
    if (event->reason() == Qt::MouseFocusReason) QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

void GridBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) emit lostFocus();
}

QLabel* ValueLabel()
{
    auto* label = new QLabel;
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(80);
    return label;
}

} // namespace korvix::ui
