// The diagnostics window: sixteen lines, of which the Newton iteration fills lines 1..9 with the
// mean residual of its first nine iterations and its relative change.
#pragma once
#include "ui/ControlArray.h"
#include <QLineEdit>
#include <QWidget>

namespace korvix::ui {

class frmDiagnostics : public QWidget {
    Q_OBJECT
public:
    explicit frmDiagnostics(QWidget* parent = nullptr);
    ControlArray<QLineEdit> txtDiagnostics;  // 0..15

    void SetLine(int line, const QString& text);
    // Empties every line: a run writes only the lines of its own iterations.
    void Clear();
};

}  // namespace korvix::ui
