// The help window: the user guide (a Markdown file installed with the program) with its headings
// as a contents list beside the text; choosing a heading brings that section into view.
#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>

class QListWidget;
class QTextBrowser;

namespace korvix::ui {

// The user guide for a program in programFolder: beside it (docs/user-guide.md), where an install
// puts it (../share/doc/korvix/), or in the source tree of a build (../../docs/); "" when none.
QString FindUserGuide(const QString& programFolder);

// Shown when Help finds no guide.
QString MissingGuideMessage(const QString& programFolder);

class frmHelp : public QWidget {
    Q_OBJECT
public:
    explicit frmHelp(QWidget* parent = nullptr);

    // Shows the guide at path; false (and an empty window) when it cannot be read.
    bool Open(const QString& path);
    // The headings, in order, as the contents list shows them (indented by level).
    QStringList contents() const;
    // Brings heading index (0-based) to the top of the text.
    void ShowHeading(int index);
    QTextBrowser* browser() const { return m_text; }

private:
    QListWidget* m_contents;
    QTextBrowser* m_text;
    QList<int> m_headingPositions;  // document position of each heading's block
};

}  // namespace korvix::ui
