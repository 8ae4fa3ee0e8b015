#include "ui/GridBox.h"
#include <QFocusEvent>
#include <QTimer>

namespace korvix::ui {

GridBox::GridBox(QWidget* parent) : QLineEdit(parent) { setAlignment(Qt::AlignRight); }

void GridBox::ShowValue(const QString& text)
{
    const QString shown = text.trimmed();
    if (m_refused && shown == m_value) return;
    m_value = shown;
    SetRefused(false);
    if (this->text() != shown) setText(shown);
}

void GridBox::SetRefused(bool refused)
{
    if (refused == m_refused) return;
    m_refused = refused;
    setProperty("refused", refused);
    // A light red ground: the text in the box is not the case's value.
    setStyleSheet(refused ? "QLineEdit { background-color: #ffd8d8; }" : "");
    setToolTip(refused ? "Not taken: the case keeps " + (m_value.isEmpty() ? QString("0") : m_value) : QString());
}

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

}  // namespace korvix::ui
