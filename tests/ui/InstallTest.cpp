// An installed tree: `cmake --install` of this build into a fresh prefix holds both programs, the
// examples, the guide, a valid desktop entry, the icon and the file types; the installed programs
// open the installed example, and Help finds the installed guide.
#include "support/SessionBench.h"
#include "ui/frmHelp.h"
#include <QTemporaryDir>
#include <QtTest>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

using namespace korvix;

namespace {

struct Ran {
    int code = -1;
    QString out;
};

Ran Run(const QString& program, const QStringList& arguments, int waitMs = 60000)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Ran ran;
    if (!process.waitForFinished(waitMs)) return ran;
    ran.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    ran.out = QString::fromLocal8Bit(process.readAll());
    return ran;
}

}  // namespace

class InstallTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_prefix;
    QString Installed(const QString& relative) const { return QDir(m_prefix.path()).filePath(relative); }

private slots:
    void initTestCase()
    {
        // This test program lives in <build>/tests.
        const QString build = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/..");
        QVERIFY(QFile::exists(build + "/CMakeCache.txt"));
        const Ran install = Run("cmake", {"--install", build, "--prefix", m_prefix.path()});
        QVERIFY2(install.code == 0, qPrintable(install.out));
    }

    void treeHoldsEverythingAndPassesTheValidators()
    {
        for (const char* file :
             {"bin/korvix", "bin/korvix-cli", "share/korvix/examples/01-coal-gasifier.kos",
              "share/korvix/examples/06-bituminous-coal.kof", "share/korvix/examples/06-oxygen-95.kog",
              "share/doc/korvix/user-guide.md", "share/applications/korvix.desktop",
              "share/icons/hicolor/scalable/apps/korvix.svg", "share/mime/packages/korvix.xml"})
            QVERIFY2(QFileInfo(Installed(file)).isFile(), file);
        QVERIFY(QFileInfo(Installed("bin/korvix")).isExecutable());

        const Ran desktop = Run("desktop-file-validate", {Installed("share/applications/korvix.desktop")});
        QVERIFY2(desktop.code == 0 && desktop.out.trimmed().isEmpty(), qPrintable(desktop.out));

        // The file types compile into the database a file manager reads, one glob for each kind.
        const Ran mime = Run("update-mime-database", {Installed("share/mime")});
        QVERIFY2(mime.code == 0, qPrintable(mime.out));
        QFile globs(Installed("share/mime/globs2"));
        QVERIFY(globs.open(QIODevice::ReadOnly));
        const QString table = QString::fromUtf8(globs.readAll());
        for (const char* glob : {"application/x-korvix-simulation:*.kos", "application/x-korvix-fuel:*.kof",
                                 "application/x-korvix-stream:*.kog"})
            QVERIFY2(table.contains(glob), glob);
    }

    void installedProgramsOpenTheInstalledExample()
    {
        const QString example = Installed("share/korvix/examples/01-coal-gasifier.kos");
        const Ran report = Run(Installed("bin/korvix-cli"), {"report", example, "--decimal", "."});
        QVERIFY2(report.code == 0, qPrintable(report.out));
        QVERIFY(report.out.contains("KORVIX.kos 2.01d  01-coal-gasifier.kos: "));

        // The desktop program as the file manager starts it (Exec=korvix %f): it comes up with
        // the file and stays up until it is closed.
        QProcess korvix;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("HOME", m_prefix.path());
        environment.insert("XDG_CONFIG_HOME", Installed("config"));
        korvix.setProcessEnvironment(environment);
        korvix.setWorkingDirectory(m_prefix.path());
        korvix.start(Installed("bin/korvix"), {example});
        QVERIFY(korvix.waitForStarted());
        QVERIFY2(!korvix.waitForFinished(2000), qPrintable(QString::fromLocal8Bit(korvix.readAll())));
        korvix.terminate();
        korvix.waitForFinished(5000);

        QCOMPARE(ui::FindUserGuide(Installed("bin")),
                 QFileInfo(Installed("share/doc/korvix/user-guide.md")).canonicalFilePath());
        ui::frmHelp help;
        QVERIFY(help.Open(ui::FindUserGuide(Installed("bin"))));
        QVERIFY(!help.contents().isEmpty());
    }
};

QTEST_MAIN(InstallTest)
#include "InstallTest.moc"
