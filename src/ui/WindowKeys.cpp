/*
 * Closes a window on Escape through a shortcut that has the window as its parent.
 */
#include "ui/WindowKeys.h"
#include <QShortcut>
#include <QWidget>

namespace korvix::ui {

void CloseOnEscape(QWidget* window)
{
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setObjectName("escape");
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
}

}  // namespace korvix::ui
