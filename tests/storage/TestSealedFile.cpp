#include "EditRecord.h"
#include "StorageFixture.h"
#include "TestMain.h"
#include "storage/DataFile.h"
#include "storage/Saving.h"
#include "storage/SealedFile.h"

#include <QtEndian>

using namespace kvora;
using kvora::test::CheapSealCosts;
using kvora::test::EntriesOf;
using kvora::test::ReadBytes;
using kvora::test::StorageFixture;
using kvora::test::WriteBytes;

namespace {

const QString Password = QStringLiteral("Ёлка-2001");
const QString Damaged =
    QStringLiteral("Указанный файл поврежден, записан предыдущей версией Kvora или зашифрован.");
const QString WrongPassword = QStringLiteral("Вы ввели неверный пароль!");
const QString Corrupted =
    QStringLiteral("Файл поврежден: пароль верный, но зашифрованные данные в файле изменены или "
                   "испорчены. Откройте резервную копию файла.");

// Where the parts of a sealed file lie.
constexpr qsizetype SaltAt = 16;
constexpr qsizetype MemoryAt = 32;
constexpr qsizetype IterationsAt = 36;
constexpr qsizetype NonceAt = 40;
constexpr qsizetype CheckAt = 64;

// The data file's text of a record, as a protected file holds it.
QByteArray textOf(const UserData& data, const QString& password)
{
    return DataFileBytes(data, password, true);
}

QByteArray sealed(QByteArrayView plain, const QString& password, SealCosts costs = CheapSealCosts)
{
    return Seal(plain, password, costs).value_or(QByteArray());
}

SealCosts costsOf(const QByteArray& file)
{
    const auto* bytes = reinterpret_cast<const uchar*>(file.constData());
    return {qFromLittleEndian<quint32>(bytes + MemoryAt),
            qFromLittleEndian<quint32>(bytes + IterationsAt)};
}

QByteArray withCosts(QByteArray file, SealCosts costs)
{
    auto* bytes = reinterpret_cast<uchar*>(file.data());
    qToLittleEndian(costs.memoryKiB, bytes + MemoryAt);
    qToLittleEndian(costs.iterations, bytes + IterationsAt);
    return file;
}

// Every slice of the given length of text, one after another.
QList<QByteArray> slices(const QByteArray& text, qsizetype length)
{
    QList<QByteArray> result;
    for (qsizetype at = 0; at + length <= text.size(); at += length)
        result.append(text.mid(at, length));
    return result;
}

} // namespace

// How a file refuses to open with its own password once the byte at the given offset changed:
// the signature and version as damage, the salt, the nonce and the key check as a wrong password,
// the sealed text and its tag as damage found behind a right password. Changed costs are damage
// when no version asks for them, and a wrong password when they are in range.
bool RefusedAsExpected(UnsealFailure failure, qsizetype at)
{
    if (at < SaltAt)
        return failure == UnsealFailure::Damaged;
    if (at >= MemoryAt && at < NonceAt)
        return failure == UnsealFailure::Damaged || failure == UnsealFailure::Refused;
    if (at < SealedHeaderSize)
        return failure == UnsealFailure::Refused;
    return failure == UnsealFailure::Corrupted;
}

Q_DECLARE_METATYPE(UnsealFailure)

class TestSealedFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sealedTextComesBackWithItsPassword_data()
    {
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<QString>("password");
        QByteArray everyByte;
        for (int b = 0; b < 256; ++b)
            everyByte.append(char(b));
        QTest::newRow("nothing") << QByteArray() << "p";
        QTest::newRow("every byte, a Russian password") << everyByte.repeated(3) << "пароль";
        QTest::newRow("the largest record")
            << textOf(kvora::test::MaximalRecord(), Password) << Password;
        QTest::newRow("a mebibyte") << QByteArray(1024 * 1024, 'z') << "a";
    }
    void sealedTextComesBackWithItsPassword()
    {
        QFETCH(QByteArray, plain);
        QFETCH(QString, password);
        const QByteArray file = sealed(plain, password);
        QVERIFY(IsSealed(file));
        QCOMPARE(file.size(), SealedHeaderSize + plain.size() + SealedTagSize);
        const Unsealed back = Unseal(file, password);
        QCOMPARE(back.failure, UnsealFailure::None);
        QCOMPARE(back.plain, plain);
    }

    // Nothing of the budget, its owner or its password shows through, and each save draws a
    // fresh salt and nonce, so two saves of one text share nothing past the costs.
    void sealedFileRevealsNothingOfTheBudget()
    {
        const UserData record = kvora::test::MaximalRecord();
        const QByteArray plain = textOf(record, Password);
        const QByteArray file = sealed(plain, Password);
        const QByteArray sealedPart = file.mid(SealedHeaderSize);
        for (const QByteArray& secret :
             {Password.toUtf8(), EncodeText(Password), record.name.toUtf8(),
              EncodeText(record.name), QByteArray("Kvora"), QByteArray("[user]"),
              QByteArray("pass=")})
            QVERIFY2(!file.contains(secret), secret.constData());
        for (const QByteArray& fragment : slices(plain, 6))
            QVERIFY2(!sealedPart.contains(fragment), fragment.toHex().constData());

        const QByteArray again = sealed(plain, Password);
        QCOMPARE(again.left(SaltAt), file.left(SaltAt));
        QVERIFY(again.mid(SaltAt, 16) != file.mid(SaltAt, 16));
        QVERIFY(again.mid(NonceAt, 24) != file.mid(NonceAt, 24));
        QVERIFY(again.mid(SealedHeaderSize, 16) != file.mid(SealedHeaderSize, 16));
    }

    void onlyItsOwnPasswordOpensIt_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("another") << "Ёлка-2002";
        QTest::newRow("other letter case") << "ёлка-2001";
        QTest::newRow("written twice") << Password + Password;
        QTest::newRow("one letter short") << Password.chopped(1);
        QTest::newRow("empty") << "";
    }
    void onlyItsOwnPasswordOpensIt()
    {
        QFETCH(QString, typed);
        const Unsealed back = Unseal(sealed("type=Kvora60cr\r\n", Password), typed);
        QCOMPARE(back.failure, UnsealFailure::Refused);
        QVERIFY(back.plain.isEmpty());
    }

    // Each byte of a whole sealed budget, changed on its own, makes the file refuse to open, and
    // the key check tells which part was changed. A file cut short or grown by a byte is refused
    // as well.
    void everyChangedByteIsRefused()
    {
        const QByteArray file = sealed(textOf(kvora::test::FullRecord(), Password), Password);
        QCOMPARE(file[15], char(2));
        for (qsizetype at = 0; at < file.size(); ++at) {
            for (const char flip : {'\x01', '\x80'}) {
                QByteArray changed = file;
                changed[at] = char(changed[at] ^ flip);
                const Unsealed back = Unseal(changed, Password);
                const QByteArray where = QByteArray::number(at) + " ^ " + QByteArray::number(flip);
                QVERIFY2(back.plain.isEmpty(), where.constData());
                QVERIFY2(RefusedAsExpected(back.failure, at), where.constData());
            }
        }
        for (qsizetype size = 0; size < file.size(); ++size)
            QVERIFY(Unseal(file.left(size), Password).failure != UnsealFailure::None);
        QCOMPARE(Unseal(file + '\0', Password).failure, UnsealFailure::Corrupted);
    }

    // The program derives keys at up to four times its own memory and four times its own work
    // (memory times passes); a file asking for more is damaged, whatever it holds.
    void costsAcceptedAreBoundByTheProgramsOwn_data()
    {
        QTest::addColumn<quint32>("memoryKiB");
        QTest::addColumn<quint32>("iterations");
        QTest::addColumn<bool>("accepted");
        const quint32 own = DefaultSealCosts.memoryKiB;
        QTest::newRow("the program's own") << own << 5u << true;
        QTest::newRow("the least Argon2id takes") << 8u << 1u << true;
        QTest::newRow("too little memory") << 7u << 1u << false;
        QTest::newRow("no pass") << 8u << 0u << false;
        QTest::newRow("four times the memory") << 4 * own << 5u << true;
        QTest::newRow("four times the memory, a pass more") << 4 * own << 6u << false;
        QTest::newRow("past four times the memory") << 4 * own + 1 << 1u << false;
        QTest::newRow("four times the passes") << own << 20u << true;
        QTest::newRow("past four times the passes") << own << 21u << false;
        QTest::newRow("four gibibytes") << 0xFFFFFFFFu << 1u << false;
        QTest::newRow("every pass there is") << 8u << 0xFFFFFFFFu << false;
    }
    void costsAcceptedAreBoundByTheProgramsOwn()
    {
        QFETCH(quint32, memoryKiB);
        QFETCH(quint32, iterations);
        QFETCH(bool, accepted);
        QCOMPARE(CostsAccepted({memoryKiB, iterations}), accepted);
    }

    // Costs the program does not accept are refused before any memory is taken for them.
    void costsNotAcceptedAreDamage_data()
    {
        QTest::addColumn<quint32>("memoryKiB");
        QTest::addColumn<quint32>("iterations");
        QTest::addColumn<UnsealFailure>("failure");
        QTest::newRow("in range") << 8u << 1u << UnsealFailure::Refused;
        QTest::newRow("too little memory") << 7u << 1u << UnsealFailure::Damaged;
        QTest::newRow("past the memory limit")
            << 4 * DefaultSealCosts.memoryKiB + 1 << 1u << UnsealFailure::Damaged;
        QTest::newRow("past the work limit")
            << DefaultSealCosts.memoryKiB << 4 * DefaultSealCosts.iterations + 1
            << UnsealFailure::Damaged;
    }
    void costsNotAcceptedAreDamage()
    {
        QFETCH(quint32, memoryKiB);
        QFETCH(quint32, iterations);
        QFETCH(UnsealFailure, failure);
        // With other costs the key is another one, so even costs in range do not open the file.
        const QByteArray file =
            withCosts(sealed("type=Kvora60cr\r\n", Password, {16, 1}), {memoryKiB, iterations});
        QCOMPARE(Unseal(file, Password).failure, failure);
    }

    // The costs a file was sealed with open it, whatever the program seals with today.
    void fileKeepsTheCostsItWasSealedWith()
    {
        const SealCosts costs{1024, 2};
        const QByteArray file = sealed("type=Kvora60cr\r\n", Password, costs);
        QCOMPARE(costsOf(file), costs);
        QCOMPARE(Unseal(file, Password).plain, QByteArray("type=Kvora60cr\r\n"));
        // A program whose own costs are a quarter of the file's work refuses it.
        QCOMPARE(Unseal(file, Password, {256, 2}).failure, UnsealFailure::None);
        QCOMPARE(Unseal(file, Password, {256, 1}).failure, UnsealFailure::Damaged);
    }

    // How the program opens a sealed file: with its password it loads, and every refusal is
    // reported with the open screen's messages, leaving no file behind.
    void openingReportsEachRefusal_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qsizetype>("changedAt"); // -1 for none
        QTest::addColumn<QString>("message");
        QTest::addColumn<MsgIcon>("icon");
        const MsgIcon none = MsgIcon::None;
        QTest::newRow("its password") << Password << qsizetype(-1) << "" << none;
        QTest::newRow("a wrong password")
            << "Ёлка" << qsizetype(-1) << WrongPassword << MsgIcon::Exclamation;
        QTest::newRow("no password") << "" << qsizetype(-1) << Damaged << MsgIcon::Information;
        QTest::newRow("a byte of the sealed text changed")
            << Password << SealedHeaderSize + 5 << Corrupted << MsgIcon::Exclamation;
        QTest::newRow("its tag changed")
            << Password << qsizetype(-2) << Corrupted << MsgIcon::Exclamation;
        QTest::newRow("its salt changed")
            << Password << SaltAt << WrongPassword << MsgIcon::Exclamation;
        QTest::newRow("its key check changed")
            << Password << CheckAt + 31 << WrongPassword << MsgIcon::Exclamation;
        QTest::newRow("another version")
            << Password << qsizetype(15) << Damaged << MsgIcon::Information;
        QTest::newRow("absurd memory cost")
            << Password << MemoryAt + 3 << Damaged << MsgIcon::Information;
    }
    void openingReportsEachRefusal()
    {
        QFETCH(QString, typed);
        QFETCH(qsizetype, changedAt);
        QFETCH(QString, message);
        QFETCH(MsgIcon, icon);
        StorageFixture f;
        const QString path = f.path("budget.kv6");
        QByteArray file = sealed(textOf(kvora::test::FullRecord(), Password), Password);
        if (changedAt != -1) {
            const qsizetype at = changedAt < 0 ? file.size() + changedAt : changedAt;
            file[at] = char(file[at] ^ 0x40);
        }
        QVERIFY(WriteBytes(path, file));
        const std::optional<CipherFormat> format = OpenDataFile(f.app, path, typed);
        const bool opened = format.has_value();

        QCOMPARE(opened, message.isEmpty());
        if (opened) {
            QVERIFY(f.dialogs.shown().isEmpty());
            QVERIFY(f.app.budget.data() == kvora::test::FullRecord());
        } else {
            QCOMPARE(f.dialogs.texts(), QStringList{message});
            QCOMPARE(f.dialogs.last().icon, icon);
            QVERIFY(f.app.budget.data() == UserData());
        }
        if (opened)
            QCOMPARE(*format, CipherFormat::Sealed);
        // The open leaves the program state to its caller.
        QCOMPARE(f.app.budget.state().FileFormat, CipherFormat::Original);
        QCOMPARE(ReadBytes(path), file);
        QCOMPARE(f.entries(), QStringList{"budget.kv6"});
        // The key is derived on a worker thread, and only for a file laid out as one and asking
        // for costs the program accepts.
        QCOMPARE(f.progress.asideRuns, message == Damaged ? 0 : 1);
    }

    // A sealed file is saved sealed again, under a fresh salt and nonce, and a file in the
    // original cipher keeps it: each file is saved in the format it was opened in.
    void fileIsSavedInTheFormatItWasOpenedIn_data()
    {
        QTest::addColumn<CipherFormat>("format");
        QTest::newRow("original") << CipherFormat::Original;
        QTest::newRow("sealed") << CipherFormat::Sealed;
    }
    void fileIsSavedInTheFormatItWasOpenedIn()
    {
        QFETCH(CipherFormat, format);
        StorageFixture f;
        const QString path = f.path("budget.kv6");
        f.app.budget.replaceRecord(kvora::test::FullRecord());
        f.app.budget.setCurrentFile(path);
        f.app.budget.setProtection(Password, format);
        QVERIFY(SaveDataFile(f.app));
        const QByteArray first = ReadBytes(path);
        QCOMPARE(IsSealed(first), format == CipherFormat::Sealed);

        StorageFixture reopened;
        QCOMPARE(OpenDataFile(reopened.app, path, Password), format);
        reopened.app.budget.setProtection(Password, format);
        reopened.app.budget.setCurrentFile(path);
        kvora::test::EditRecord(reopened.app.budget, [&](kvora::UserData& record) {
            record.name = QStringLiteral("Новое имя");
        });
        QVERIFY(SaveDataFile(reopened.app));
        const QByteArray second = ReadBytes(path);
        QCOMPARE(IsSealed(second), format == CipherFormat::Sealed);
        QVERIFY(second != first);
        QCOMPARE(kvora::test::Reopen(path, Password).name, QStringLiteral("Новое имя"));
        QVERIFY(f.dialogs.shown().isEmpty() && reopened.dialogs.shown().isEmpty());
    }

    // The layout as it is documented, sealed by another implementation of it
    // (tests/data/sealed_layout.py): its password opens either version to the whole record, and
    // in version 2 a wrong password and a damaged text are told apart.
    void fileSealedByTheDocumentedLayoutOpens_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("version");
        QTest::newRow("version 1") << "sealed-sample.kv6" << 1;
        QTest::newRow("version 2") << "sealed-v2-sample.kv6" << 2;
    }
    void fileSealedByTheDocumentedLayoutOpens()
    {
        QFETCH(QString, fixture);
        QFETCH(int, version);
        const QString path = QStringLiteral(KVORA_TEST_DATA_DIR "/") + fixture;
        const QByteArray file = ReadBytes(path);
        QCOMPARE(int(file[15]), version);
        QCOMPARE(costsOf(file), (SealCosts{16, 2}));
        const QString password = QStringLiteral("Секрет1");
        QVERIFY(kvora::test::Reopen(path, password) == kvora::test::FullRecord());

        QCOMPARE(Unseal(file, QStringLiteral("секрет1")).failure, UnsealFailure::Refused);
        QByteArray damaged = file;
        damaged[file.size() - 40] = char(damaged[file.size() - 40] ^ 0x40);
        QCOMPARE(Unseal(damaged, password).failure,
                 version == 1 ? UnsealFailure::Refused : UnsealFailure::Corrupted);
    }

    // A file of version 1 is saved in version 2, which opens as it did.
    void firstVersionIsSavedAsTheSecond()
    {
        StorageFixture f;
        const QString path = f.path("budget.kv6");
        QVERIFY(WriteBytes(path, kvora::test::Fixture("sealed-sample.kv6")));
        QCOMPARE(OpenDataFile(f.app, path, QStringLiteral("Секрет1")), CipherFormat::Sealed);
        f.app.budget.setProtection(QStringLiteral("Секрет1"), CipherFormat::Sealed);
        f.app.budget.setCurrentFile(path);
        QVERIFY(SaveDataFile(f.app));
        const QByteArray saved = ReadBytes(path);
        QCOMPARE(saved.left(16), QByteArray("KVORA-SEALED-1\n\x02"));
        QVERIFY(kvora::test::Reopen(path, QStringLiteral("Секрет1")) == kvora::test::FullRecord());
        QVERIFY(f.dialogs.shown().isEmpty());
    }

    // A file in the original cipher, as earlier versions wrote it, opens and is saved again byte
    // for byte as it was.
    void originalCipherFileOpensAndSavesByteForByte()
    {
        StorageFixture f;
        const QString path = f.path("budget.kv6");
        const QByteArray original = kvora::test::Fixture("record-full-protected.kv6");
        QVERIFY(WriteBytes(path, original));
        QCOMPARE(OpenDataFile(f.app, path, QStringLiteral("ключ")), CipherFormat::Original);
        QVERIFY(f.app.budget.data() == kvora::test::FullRecord());
        f.app.budget.setProtection(QStringLiteral("ключ"), CipherFormat::Original);
        QVERIFY(QFile::remove(path));
        f.app.budget.setCurrentFile(path);
        QVERIFY(SaveDataFile(f.app));
        QCOMPARE(ReadBytes(path), original);
        QVERIFY(f.dialogs.shown().isEmpty());
    }

    // The program's own saves derive their key at the costs measured for it, about half a second
    // on the machine it was tuned on; the tests' cheap costs come only from their fixtures.
    void programSealsAtTheMeasuredCosts()
    {
        StorageFixture f;
        f.app.sealCosts = AppContext(f.dialogs, f.progress).sealCosts;
        QCOMPARE(f.app.sealCosts, (SealCosts{128 * 1024, 5}));
        const QString path = f.path("budget.kv6");
        f.app.budget.replaceRecord(kvora::test::FullRecord());
        f.app.budget.setCurrentFile(path);
        f.app.budget.setProtection(Password, CipherFormat::Sealed);
        QVERIFY(SaveDataFile(f.app));
        QCOMPARE(costsOf(ReadBytes(path)), (SealCosts{128 * 1024, 5}));
        QVERIFY(kvora::test::Reopen(path, Password) == kvora::test::FullRecord());
    }

    void emptyPasswordIsRefusedBeforeTheTargetIsTouched()
    {
        StorageFixture f;
        const QString path = f.path("budget.kv6");
        QVERIFY(WriteBytes(path, "the data file as it was"));
        QVERIFY(!SealFile(f.dialogs, "text", path, QString(), CheapSealCosts));
        QCOMPARE(f.dialogs.texts(), QStringList{"Ошибка при шифровании файла!\r\n\r\nПароль не "
                                                "может быть пустым."});
        QCOMPARE(f.dialogs.last().icon, MsgIcon::Critical);
        QCOMPARE(ReadBytes(path), QByteArray("the data file as it was"));
        QCOMPARE(f.entries(), QStringList{"budget.kv6"});
    }
};

KVORA_TEST_MAIN(TestSealedFile)
#include "TestSealedFile.moc"
