// The file dialog's naming rules and folders, the settings dialog, and the component-data and
// about windows, driven from the main window's menus.
#include "UiFixture.h"
#include "ui/GridBox.h"
#include "ui/frmData.h"
#include "ui/frmInfo.h"
#include "ui/frmProgSet.h"
#include "ui/frmSaveAs.h"
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace korvix;
using namespace korvix::test;

namespace {

// Drives the main window through menu actions, typed keys and button clicks, and checks the
// outcome in the dialogs' widgets, the files written, the settings and the recorded messages. Each
// test builds and shows its own Program, so no state passes from one test to the next. The file
// dialog is found as a child of the main window, and the lookup may give null before the dialog's
// first use. After a menu item has opened it, Confirm types a name and presses its button, and the
// test then looks at what changed.
ui::frmSaveAs* Dialog(Program& program) { return program.window().findChild<ui::frmSaveAs*>(); }

// The same button saves, opens or sets a path, depending on the menu item used before, so this
// serves both saving and opening. A failed QVERIFY leaves only this function: the calling test
// goes on and meets the failure again in its own checks.
void Confirm(Program& program, const QString& name)
{
    ui::frmSaveAs* dialog = Dialog(program);
    QVERIFY(dialog && dialog->isVisible());
    dialog->findChild<QLineEdit*>("txtFileName")->setFocus();
    QTest::keyClicks(dialog->findChild<QLineEdit*>("txtFileName"), name);
    QTest::mouseClick(dialog->findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
}

}  // namespace

class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs this slot with the test of the same name by the _data suffix and runs that
    // test once for each row.
    void savedNameGetsTheExtensionOfItsType_data();
    void savedNameGetsTheExtensionOfItsType();
    void chosenFolderBecomesTheDefaultFolder();
    void emptyNameIsRefusedAndABadDefaultFolderSaid();
    void aFileThatIsNoCaseLeavesTheCaseAsItWas();
    void settingsUnchangedAreNotWritten();
    void settingsChangedAreWrittenAndBrowseFillsThePath();
    void dataAndAboutWindows();
    void atomicRatiosFollowTheDialogsLastMode();
};

// The rows pin two separate rules. The file keeps a typed extension and gets one only when none is
// typed, while the caption cuts the name at its first dot: "a.b.kos" is written as a.b.kos but
// shown as [a]. An export leaves the caption without a name.
void DialogsTest::savedNameGetsTheExtensionOfItsType_data()
{
    QTest::addColumn<QString>("menuItem");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("caption");  // the simulation name in the window's caption
    QTest::newRow("extension appended") << "mnuSaveSimulation"
                                        << "case1"
                                        << "case1.kos"
                                        << " - [case1]";
    QTest::newRow("extension typed") << "mnuSaveSimulation"
                                     << "case1.kos"
                                     << "case1.kos"
                                     << " - [case1]";
    QTest::newRow("other extension kept") << "mnuSaveSimulation"
                                          << "case1.txt"
                                          << "case1.txt"
                                          << " - [case1]";
    QTest::newRow("several dots") << "mnuSaveSimulation"
                                  << "a.b.kos"
                                  << "a.b.kos"
                                  << " - [a]";
    QTest::newRow("export") << "mnuExport"
                            << "results"
                            << "results.csv"
                            << "";
}

void DialogsTest::savedNameGetsTheExtensionOfItsType()
{
    QFETCH(QString, menuItem);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QString, caption);
    Program program;
    program.Start().show();
    program.Menu(menuItem)->trigger();
    // The canonical path is compared because the temporary folder may be reached through a
    // symbolic link, and then the plain path would differ in text from the same folder.
    QCOMPARE(Dialog(program)->folder(), QFileInfo(program.folder.path()).canonicalFilePath());
    Confirm(program, typed);
    QVERIFY(!Dialog(program)->isVisible());
    QVERIFY(QFileInfo::exists(program.Path(written)));
    // The list must hold exactly this one file, so a name extended twice, such as case1.txt.kos,
    // or a second file beside the right one would fail here.
    QCOMPARE(QDir(program.folder.path()).entryList({"*.kos", "*.txt", "*.csv"}, QDir::Files), QStringList{written});
    QCOMPARE(program.window().windowTitle(), "Korvix 2.01d" + caption);
}

void DialogsTest::chosenFolderBecomesTheDefaultFolder()
{
    Program program;
    program.Start().show();
    QDir(program.folder.path()).mkdir("cases");
    // The folder has to exist by now, since canonicalFilePath returns an empty string for a path
    // that does not.
    const QString cases = QFileInfo(program.Path("cases")).canonicalFilePath();
    program.Menu("mnuSaveSimulation")->trigger();
    // A full path typed as the name carries the folder along: the folder part ends up in PATH, and
    // the file gets its extension as usual.
    Confirm(program, cases + "/first");
    QCOMPARE(QString::fromStdString(program.app->settings().PATH), cases);
    QCOMPARE(QString::fromStdString(program.app->settings().recentFiles[1]), cases + "/first.kos");

    program.Menu("mnuOpenSimulation")->trigger();
    QCOMPARE(Dialog(program)->folder(), cases);
    // Only first.kos lies in the new folder, so a count of 1 also shows that the list was filled
    // from there and not from the earlier folder.
    QCOMPARE(Dialog(program)->findChild<QListWidget*>("filList")->count(), 1);
    QCOMPARE(Dialog(program)->findChild<QPushButton*>("cmdSave")->text(), QString("&Open"));
    // A click in the file list takes the name; a double click opens it.
    QListWidgetItem* item = Dialog(program)->findChild<QListWidget*>("filList")->item(0);
    // Emits the list's signal directly instead of simulating the mouse, so this covers the slot
    // connected to it and not the click handling.
    Dialog(program)->findChild<QListWidget*>("filList")->itemDoubleClicked(item);
    QVERIFY(!Dialog(program)->isVisible());
    QCOMPARE(program.window().windowTitle(), QString("Korvix 2.01d - [first]"));
}

void DialogsTest::emptyNameIsRefusedAndABadDefaultFolderSaid()
{
    Program program;
    program.Start().show();
    // Points to a folder that is never made, so that opening the dialog has to report it.
    program.app->settings().PATH = program.Path("no such folder").toStdString();
    program.Menu("mnuSaveStream")->trigger();  // cancelled stream number: no dialog
    QVERIFY(!Dialog(program) || !Dialog(program)->isVisible());
    // The scripted answer is the stream number, which comes back below as the dialog's
    // currentStream.
    program.frontend.inputAnswers = {"3"};
    program.Menu("mnuSaveStream")->trigger();
    // The whole list is compared, which also proves that the cancelled attempt before it gave no
    // message.
    QCOMPARE(program.frontend.messages, std::vector<std::string>{"Bad default path in programme settings"});
    QCOMPARE(Dialog(program)->windowTitle(), QString("Save Feed file"));
    // Nothing has been typed yet, so this confirms an empty name; the dialog must stay open for
    // the next attempt.
    QTest::mouseClick(Dialog(program)->findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
    QCOMPARE(program.frontend.messages.back(), std::string("Invalid file name"));
    QVERIFY(Dialog(program)->isVisible());
    // The same open dialog is used again after the refusal. The file lands in the test's own
    // folder although PATH names one that does not exist.
    Confirm(program, "steam");
    QVERIFY(ReadAll(program.Path("steam.kog")).startsWith("KORVIX.kog 2.01d  "));
    QCOMPARE(program.app->dialog().currentStream, 3);
}

void DialogsTest::aFileThatIsNoCaseLeavesTheCaseAsItWas()
{
    Program program;
    program.Start().show();
    SimulationCase& sim = program.app->sim();
    // These two values are markers: a reader that reset the case before checking the file would
    // wipe them.
    sim.stream[1].P = 7;
    sim.ticks[1].condition[CondPressure] = true;
    QFile fuel(program.Path("coal.kos"));
    QVERIFY(fuel.open(QIODevice::WriteOnly));
    // The name ends in .kos but the first line says KORVIX.kof, so the refusal must come from the
    // content and not from the extension.
    fuel.write("KORVIX.kof 2.01d  coal.kof: 30.Dec.2026 10:00:00\r\n");
    fuel.close();

    program.Menu("mnuOpenSimulation")->trigger();
    Confirm(program, "coal");
    QCOMPARE(program.frontend.messages, std::vector<std::string>{"File is not Korvix.kos format"});
    QCOMPARE(sim.stream[1].P, 7.0);
    QVERIFY(sim.ticks[1].condition[CondPressure]);
    QCOMPARE(program.window().windowTitle(), QString("Korvix 2.01d"));
    // A refused file must not enter the list of recent files either.
    QVERIFY(program.app->settings().recentFiles[1].empty());

    program.Menu("mnuOpenSimulation")->trigger();
    Confirm(program, "absent");
    // The message names absent.kos although only "absent" was typed: the extension is added before
    // the file is looked for.
    QCOMPARE(program.frontend.messages.back(),
             "Cannot open " + program.Path("absent.kos").toStdString() + ": there is no such file");
    QCOMPARE(sim.stream[1].P, 7.0);

    // Files far larger than any file of the program (sparse, so they cost no disk) are refused
    // before anything of the case changes, the fuel included.
    sim.fuel.lhvEntered = 12345;
    for (const char* name : {"huge.kos", "huge.kof"}) {
        QFile huge(program.Path(name));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // 2 shifted left by 30 is 2147483648 bytes, one more than a signed 32-bit integer holds,
        // hence the 64-bit type.
        QVERIFY(huge.resize(qint64{2} << 30));
        huge.close();
    }
    program.Menu("mnuOpenSimulation")->trigger();
    Confirm(program, "huge");
    QCOMPARE(program.frontend.messages.back(), "Cannot open " + program.Path("huge.kos").toStdString() +
                                                   ": it is larger than 1 MiB, which no file of Korvix is");
    // The coal menu reads another file type, so the size limit is checked on this path as well.
    program.Menu("mnuOpenCoal")->trigger();
    Confirm(program, "huge");
    QCOMPARE(program.frontend.messages.back(), "Cannot open " + program.Path("huge.kof").toStdString() +
                                                   ": it is larger than 1 MiB, which no file of Korvix is");
    QCOMPARE(sim.stream[1].P, 7.0);
    QCOMPARE(sim.fuel.lhvEntered, 12345.0);
}

void DialogsTest::settingsUnchangedAreNotWritten()
{
    Program program;
    program.Start().show();
    program.app->settings().TOLABS = 1e-15;
    // 0.0123 has more digits than the dialog shows. Reading the field back would give 0.012, so
    // this value reveals whether an untouched field is written over the setting.
    program.app->settings().TOLREL = 0.0123;
    // With the file gone beforehand, its mere existence after OK would prove a write.
    QFile::remove(program.SettingsPath());
    program.Menu("mnuSettings")->trigger();
    auto* dialog = program.window().findChild<ui::frmProgSet*>();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QString("Programm Settings"));
    QCOMPARE(dialog->txtSet(2)->text(), QString("1.0E-15"));
    QCOMPARE(dialog->txtSet(3)->text(), QString("1.2E-02"));
    QCOMPARE(dialog->lblSet(5)->text(), QString("."));
    QTest::mouseClick(dialog->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QVERIFY(!QFile::exists(program.SettingsPath()));
    QCOMPARE(program.app->settings().TOLREL, 0.0123);  // shown with two digits, kept with all
}

void DialogsTest::settingsChangedAreWrittenAndBrowseFillsThePath()
{
    Program program;
    program.Start().show();
    QDir(program.folder.path()).mkdir("work");
    program.Menu("mnuSettings")->trigger();
    auto* dialog = program.window().findChild<ui::frmProgSet*>();
    dialog->txtSet(1)->setFocus();
    // The check for exactly 60 further down holds only if the typed digits replace whatever the
    // field held before.
    QTest::keyClicks(dialog->txtSet(1), "60");

    // Browse: the file dialog in mode "Set Path", into a folder, confirmed with no name.
    QTest::mouseClick(dialog->findChild<QPushButton*>("cmdBrowse"), Qt::LeftButton);
    ui::frmSaveAs* files = Dialog(program);
    QCOMPARE(files->findChild<QPushButton*>("cmdSave")->text(), QString("&Set Path"));
    const auto found = files->findChild<QListWidget*>("dirList")->findItems("work", Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    files->findChild<QListWidget*>("dirList")->setCurrentItem(found.front());
    // Return on the selected entry enters the folder, so the path taken is the inside of "work"
    // and not its parent.
    QTest::keyClick(files->findChild<QListWidget*>("dirList"), Qt::Key_Return);
    // No name is typed, and in this mode that is accepted; when saving a stream the same click is
    // refused as an invalid file name. The empty message list below confirms the difference.
    QTest::mouseClick(files->findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
    QVERIFY(!files->isVisible());
    QVERIFY(program.frontend.messages.empty());
    const QString work = QFileInfo(program.Path("work")).canonicalFilePath();
    QCOMPARE(dialog->txtSet(4)->text(), work);

    QTest::mouseClick(dialog->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    const QByteArray written = ReadAll(program.SettingsPath());
    // The line breaks on both sides tie the match to one whole line, so a value such as 600 or a
    // key that merely ends in MAXIT would not pass.
    QVERIFY(written.contains("\r\nMAXIT    = 60 \r\n"));
    QVERIFY(written.contains("\r\nPATH     = " + work.toUtf8() + "\r\n"));
    // QCOMPARE wants the same type on both sides, so the expected value is given as a 16-bit
    // integer like the setting.
    QCOMPARE(program.app->settings().MAXIT, std::int16_t{60});
}

void DialogsTest::dataAndAboutWindows()
{
    Program program;
    program.Start().show();
    program.Menu("mnuData")->trigger();
    auto* data = program.window().findChild<ui::frmData*>();
    QVERIFY(data && data->isVisible());
    // The name is padded with blanks to eight characters, and the blanks are part of the
    // comparison.
    QCOMPARE(data->lblData(1)->text(), QString("CO2     "));
    // Labels are found by number: adding 100 to a component's number gives its molar mass, so
    // component 1 has it in label 101.
    QCOMPARE(data->lblData(101)->text(), QString("   44.011"));  // MW of CO2, "###0.000" in 9 characters
    QVERIFY(!data->lblData(21)->text().isEmpty());
    // Number 21 is the last of the names; asking for 22 must give null and not some other label.
    QVERIFY(!data->lblData(22));
    QTest::mouseClick(data->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    QVERIFY(!data->isVisible());

    program.Menu("mnuAbout")->trigger();
    auto* about = program.window().findChild<ui::frmInfo*>();
    QVERIFY(about && about->isVisible());
    QCOMPARE(about->windowTitle(), QString("About Korvix"));
    QCOMPARE(about->findChild<QLabel*>("lblVersion")->text(), QString("Version 2.01d"));
}

// The slot defined below this line is already declared in the class, which is enough here. The moc
// file at the end needs the full class definition, so it has to stay after it.
QTEST_MAIN(DialogsTest)
// The fuel lines of a simulation file carry the atomic ratios while the file dialog was last used
// to save a simulation: in that save, and in the autosaves of the runs after it until the
// dialog is opened in another mode, even when that use is cancelled.
void DialogsTest::atomicRatiosFollowTheDialogsLastMode()
{
    Program program;
    ui::frmKorvix& window = program.Start();
    window.show();
    window.OpenRecentFile(SourcePath("examples/01-coal-gasifier.kos"));
    // Runs the case once and tells whether the autosave of that run holds the ratios. The old
    // LAST.kos is removed first, so that an earlier run's file cannot answer for this one. A
    // missing file would also read as "no ratios", hence the warning.
    const auto lastRunHasRatios = [&]() {
        QFile::remove(program.Path("LAST.kos"));
        window.RunCase();
        const QByteArray last = ReadAll(program.Path("LAST.kos"));
        if (last.isEmpty()) qWarning("LAST.kos not written");
        return last.contains("atomic ratios");
    };
    // The starting point: the example was opened without the file dialog, so no save mode has been
    // set yet.
    QVERIFY(!lastRunHasRatios());

    // The dialog's folder becomes the working folder: the test's own, not the examples'.
    program.app->settings().PATH = program.folder.path().toStdString();
    program.Menu("mnuSaveSimulation")->trigger();
    Confirm(program, "saved");
    QVERIFY(ReadAll(program.Path("saved.kos")).contains("atomic ratios"));
    // The save is over and the dialog closed, yet its mode still decides what the next autosave
    // holds.
    QVERIFY(lastRunHasRatios());

    program.Menu("mnuExport")->trigger();
    // Opening the dialog for the export already changes the mode, so cancelling it does not bring
    // the ratios back.
    QTest::mouseClick(Dialog(program)->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    QVERIFY(!Dialog(program)->isVisible());
    QVERIFY(!lastRunHasRatios());
    // Makes sure the last run really solved the case, so the missing ratios do not come from a run
    // that failed.
    QVERIFY(program.app->sim().solved);
}

#include "DialogsTest.moc"
