/*
 * Builds a four-page window over the case and steps through it one page at a time. All pages lie
 * in one vertical layout, and ShowPage hides all but the current one. Values flow one way, from
 * the session into the fields through Fill, at each activation and again after a run. Activate,
 * Back and Next each set the buttons to suit the page they lead to, so Run can be pressed on the
 * last page only.
 */
#include "ui/frmRun.h"
#include "ui/WindowKeys.h"
#include "solver/RunWizardText.h"
#include "ui/GridBox.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace korvix::ui {

// The window flag makes this a window of its own even with a parent. The session is held by
// reference and must outlive the wizard. No page is selected here: Activate has to do that before
// the window is shown.
frmRun::frmRun(Session& session, QWidget* parent) : QWidget(parent, Qt::Window), m_session(session)
{
    CloseOnEscape(this);
    setObjectName("frmRun");
    setWindowTitle("Run");
    BuildPages();
}

void frmRun::BuildPages()
{
    auto* layout = new QVBoxLayout(this);
    const char* const titles[] = {"Calculation type", "Fuel", "Gasification agent", "Gasifier"};
    for (int p = 0; p < 4; ++p) {
        fraRun[static_cast<std::size_t>(p)] = new QGroupBox(titles[p]);
        fraRun[static_cast<std::size_t>(p)]->setObjectName(QString("fraRun_%1").arg(p));
        layout->addWidget(fraRun[static_cast<std::size_t>(p)]);
    }

    // Page 0: the feed type and two oil cases; the choice has no effect on the run.
    auto* feedType = new QGroupBox("Feed type");
    auto* types = new QVBoxLayout(feedType);
    for (const char* caption : {"Coal", "Oil", "Gas"}) types->addWidget(new QRadioButton(caption));
    // Radio buttons exclude each other within one parent. The three feed types sit in their own
    // group box, so they and the two oil cases below are chosen independently.
    auto* zero = new QVBoxLayout(fraRun[0]);
    zero->addWidget(feedType);
    zero->addWidget(new QRadioButton("Oil gasification at a fixed temperature, oxygen blown"));
    zero->addWidget(new QRadioButton("Oil gasification at a fixed temperature, air blown"));

    // Makes the widget of one field and registers it under the field's index, by which Fill finds
    // it again. Labels and boxes are kept in separate arrays, because an index such as 101 occurs
    // in both.
    const auto field = [this](const WizardField& f) -> QWidget* {
        if (f.label) {
            QLabel* label = ValueLabel();
            lblRun.Add("lblRun", f.index, label);
            return label;
        }
        auto* box = new QLineEdit;
        box->setAlignment(Qt::AlignRight);
        txtRun.Add("txtRun", f.index, box);
        return box;
    };

    // Pages 1 and 3: one field a row, the caption beside it; page 1 in three groups.
    auto* one = new QGridLayout(fraRun[1]);
    one->addWidget(new QLabel("Proximate (MAF)"), 0, 0);
    one->addWidget(new QLabel("Ultimate (MAF)"), 0, 2);
    // The proximate analysis on the left, the ultimate on the right, the LHV and Feed 1 below.
    int proximateRow = 1, ultimateRow = 1, otherRow = 9;
    // Labels are numbered apart from the boxes, so f.label is tested first: label 102 belongs on
    // the right, box 102 on the left. Box 107 goes to the ultimate column, with its caption in
    // column 2 and its box in column 3; box 111 is in neither range and goes to row 9 or below.
    for (const WizardField& f : WizardFields(1)) {
        const bool proximate = f.label ? f.index == 101 : f.index <= 104;
        const bool ultimate = f.label ? f.index == 102 : f.index >= 105 && f.index <= 110;
        const int column = ultimate ? 2 : 0;
        // A reference, so that the increment below advances the counter of the chosen group and
        // leaves the other two alone.
        int& row = proximate ? proximateRow : ultimate ? ultimateRow : otherRow;
        one->addWidget(new QLabel(QString::fromUtf8(f.caption.c_str())), row, column);
        one->addWidget(field(f), row, column + 1);
        ++row;
    }
    auto* three = new QGridLayout(fraRun[3]);
    int row = 0;
    for (const WizardField& f : WizardFields(3)) {
        three->addWidget(new QLabel(QString::fromUtf8(f.caption.c_str())), row, 0);
        three->addWidget(field(f), row++, 1);
    }

    // Page 2: Feeds 2 (oxygen), 3 (steam) and 4 (CO2) in three columns, the agents' fractions
    // above their conditions.
    auto* two = new QGridLayout(fraRun[2]);
    const char* const columns[] = {"Oxygen", "Steam", "CO2"};
    for (int c = 0; c < 3; ++c) two->addWidget(new QLabel(columns[c]), 0, c + 1, Qt::AlignCenter);
    const char* const rows[] = {"O2", "N2", "Ar", "H2O", "CO2", "Temp [°C]", "Pressure [bar]", "Ratio [kmol]"};
    for (int r = 0; r < 8; ++r) two->addWidget(new QLabel(QString::fromUtf8(rows[r])), r + 1, 0);
    for (const WizardField& f : WizardFields(2)) {
        // Row 0 holds the column titles and column 0 the row names. Box 203 lands in row 3, Ar, of
        // the oxygen column. Box 209 is item 4, which gives row 6 + 1 = 7, the pressure, and
        // column 1 + 1 = 2, the steam.
        int r = 0, c = 1;
        if (f.label) {
            r = f.index == 201 ? 4 : 5;  // the steam's H2O, Feed 4's CO2
            c = f.index == 201 ? 2 : 3;
        } else if (f.index <= 204) {
            r = f.index - 200;
        } else {
            const int item = f.index - 205;  // 0..8: three conditions of each feed
            r = 6 + item % 3;
            c = 1 + item / 3;
        }
        two->addWidget(field(f), r, c);
    }

    const char* const captions[] = {"Cancel", "<< Back", "Next >>", "Run"};
    auto* buttons = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        cmd[static_cast<std::size_t>(i)] = new QPushButton(captions[i]);
        cmd[static_cast<std::size_t>(i)]->setObjectName(QString("cmd_%1").arg(i));
        buttons->addWidget(cmd[static_cast<std::size_t>(i)]);
    }
    layout->addStretch();
    layout->addLayout(buttons);
    connect(cmd[0], &QPushButton::clicked, this, &QWidget::hide);
    connect(cmd[1], &QPushButton::clicked, this, &frmRun::Back);
    connect(cmd[2], &QPushButton::clicked, this, &frmRun::Next);
    connect(cmd[3], &QPushButton::clicked, this, [this]() {
        emit runRequested();
        Fill();  // the wizard stays open and shows the case as the run left it
    });

    // Every page as large as the largest, so that paging neither grows nor shrinks the window.
    QSize largest;
    // The largest size is known only after all four pages have been measured, hence the second
    // loop.
    for (QGroupBox* page : fraRun) largest = largest.expandedTo(page->sizeHint());
    for (QGroupBox* page : fraRun) page->setMinimumSize(largest);
}

void frmRun::Fill()
{
    // Overwrites whatever was typed into the boxes. The flag passed along tells label from box
    // where both have the same index.
    for (const auto& [index, box] : txtRun.all())
        box->setText(QString::fromStdString(WizardFieldText(m_session.sim, false, index, m_session.regional)));
    for (const auto& [index, label] : lblRun.all())
        label->setText(QString::fromStdString(WizardFieldText(m_session.sim, true, index, m_session.regional)));
}

void frmRun::ShowPage(int page)
{
    m_page = page;
    for (int p = 0; p < 4; ++p) fraRun[static_cast<std::size_t>(p)]->setVisible(p == page);
}

void frmRun::Activate()
{
    cmd[0]->setEnabled(true);
    cmd[1]->setEnabled(false);
    cmd[2]->setEnabled(true);
    cmd[3]->setEnabled(false);
    ShowPage(0);
    Fill();
    show();
    raise();
    activateWindow();
}

void frmRun::Back()
{
    if (m_page > 0) ShowPage(m_page - 1);
    // m_page is already the new page here: stepping from page 1 to 0 turns Back off. Run goes off
    // as well, since a step back cannot end on page 3.
    cmd[1]->setEnabled(m_page != 0);
    cmd[2]->setEnabled(true);
    cmd[3]->setEnabled(false);
}

void frmRun::Next()
{
    // Stepping from page 2 makes m_page 3, which turns Next off and Run on; the tests below rely
    // on the step having been taken first.
    if (m_page < 3) ShowPage(m_page + 1);
    cmd[2]->setEnabled(m_page != 3);
    cmd[1]->setEnabled(true);
    cmd[3]->setEnabled(m_page == 3);
}

}  // namespace korvix::ui
