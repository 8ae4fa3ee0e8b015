// Keys every small window of the program takes the same way.
#pragma once

class QWidget;

namespace korvix::ui {

// Escape hides the window (for a window whose Escape means nothing else).
void CloseOnEscape(QWidget* window);

}  // namespace korvix::ui
