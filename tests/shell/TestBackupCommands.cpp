#include "CheapSealCosts.h"
#include "ScratchFiles.h"
#include "TestMain.h"
#include "WindowFixture.h"
#include "shell/BackupCommands.h"
#include "shell/SaveCommands.h"
#include "storage/CryptMod.h"
#include "storage/DataFileFormat.h"
#include "storage/SealedFile.h"

#include <QWidget>

using namespace kvora;
using kvora::test::CheapSealCosts;
using kvora::test::ReadBytes;
using kvora::test::WindowFixture;

Q_DECLARE_METATYPE(kvora::CipherFormat)

// Restoring a backup copy: the record comes from the copy, the file keeps its own protection.
class TestBackupCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aRestoredFileIsSavedInItsOwnCipher_data()
    {
        QTest::addColumn<CipherFormat>("fileFormat");
        QTest::addColumn<CipherFormat>("copyFormat");
        QTest::newRow("sealed file, copy in the original cipher")
            << CipherFormat::Sealed << CipherFormat::Original;
        QTest::newRow("file in the original cipher, sealed copy")
            << CipherFormat::Original << CipherFormat::Sealed;
        QTest::newRow("sealed file, sealed copy") << CipherFormat::Sealed << CipherFormat::Sealed;
    }
    void aRestoredFileIsSavedInItsOwnCipher()
    {
        QFETCH(CipherFormat, fileFormat);
        QFETCH(CipherFormat, copyFormat);
        WindowFixture f;
        const QString password = QStringLiteral("Секрет1");
        UserData copied;
        copied.name = QStringLiteral("Анна");
        copied.bal = 10;
        const QByteArray plain = DataFileBytes(copied, password, true);
        const QString copy = f.path("budget 2024-03-15 09-30-00.kv6");
        QVERIFY(copyFormat == CipherFormat::Sealed
                    ? SealFile(f.dialogs, plain, copy, password, CheapSealCosts)
                    : EncryptFile(f.dialogs, plain, copy, password));
        AppState& state = f.app.state;
        state.CurrentFile = f.path("budget.kv6");
        state.FileCrypted = true;
        state.FilePassword = password;
        state.FileFormat = fileFormat;
        QWidget page;

        QVERIFY(RestoreBackup(f.app, &page, copy));
        QCOMPARE(f.app.data.bal, 10.0);
        QCOMPARE(state.FileFormat, fileFormat);
        SaveCurrentFile(f.app, f.navigator, &page);
        QVERIFY(!state.DataChanged);
        QCOMPARE(IsSealed(ReadBytes(state.CurrentFile)), fileFormat == CipherFormat::Sealed);
        QVERIFY(!ReadBytes(state.CurrentFile).contains("type="));
    }
};

KVORA_TEST_MAIN(TestBackupCommands)
#include "TestBackupCommands.moc"
