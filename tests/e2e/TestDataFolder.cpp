#include "ProgramFixture.h"
#include "TestMain.h"
#include "storage/Files.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>

using namespace kvora;
using namespace kvora::test;

// Where budgets live: beside the program only in a portable copy; otherwise in the user's data
// folder, which neither a clean build tree nor an uninstall touches.
class TestDataFolder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void withoutSettingsBesideItTheProgramUsesTheUsersFolder()
    {
        ProgramFixture f;
        QVERIFY(QFile::remove(f.path(QStringLiteral("kvorase.ini"))));
        const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(f.path(QStringLiteral("share"))));
        const QString userFolder =
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1Char('/');
        QVERIFY(f.start());
        qputenv("XDG_DATA_HOME", oldDataHome);
        f.clickSplash();

        const AppState& state = f.program->context().budget.state();
        QVERIFY(userFolder.startsWith(f.path(QStringLiteral("share/"))));
        QCOMPARE(state.AppDir, userFolder);
        QVERIFY(QFileInfo(userFolder + QStringLiteral("Kvora Files")).isDir());

        // A new budget put in the data folder by its button lands there.
        OpenScreen& login = f.login();
        ProgramFixture::typeInto(child<QLineEdit>(&login, "txtFile"), QStringLiteral("семья.kv6"));
        QTest::mouseClick(child<QAbstractButton>(&login, "cmdMD"), Qt::LeftButton);
        ProgramFixture::pressEnterIn(child<QLineEdit>(&login, "txtFile"));
        QVERIFY2(f.dialogs.shown().isEmpty(), qPrintable(f.dialogs.texts().join('|')));
        QCOMPARE(state.CurrentFile, userFolder + QStringLiteral("Kvora Files/семья.kv6"));
        QVERIFY(FileExists(state.CurrentFile));
        QVERIFY(FileExists(userFolder + QStringLiteral("kvorase.ini")));

        // Nothing of the user's stays in the program's folder.
        QVERIFY(!QFileInfo::exists(f.path(QStringLiteral("kvorase.ini"))));
        QVERIFY(!QFileInfo::exists(f.path(QStringLiteral("Kvora Files"))));
    }

    void aPortableCopyKeepsEverythingBesideItself()
    {
        ProgramFixture f;
        QVERIFY(f.start());
        f.clickSplash();
        QCOMPARE(f.program->context().budget.state().AppDir, f.path(QString()));
        QVERIFY(QFileInfo(f.path(QStringLiteral("Kvora Files"))).isDir());
    }
};

KVORA_TEST_MAIN(TestDataFolder)
#include "TestDataFolder.moc"
