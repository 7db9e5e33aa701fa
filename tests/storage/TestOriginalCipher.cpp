/*
 * Tests the cipher in which each plain byte, offset by CipherOffset, is compared digit by digit in
 * base 2 with a key byte, giving one line of digits per byte. The key bytes are the password's
 * bytes in Windows-1251, taken in turn. The digit helpers are checked first, then EncryptChar and
 * DecryptChar over every byte and key pair, then EncryptFile and DecryptFile on real files.
 * FakeDialogs records each message box, so the tests can check the exact text and icon shown on
 * failure and that success shows none. The fault cases also check that the folder keeps its
 * entries and the target keeps its content.
 */
#include "FakeDialogs.h"
#include "FileFaults.h"
#include "ScratchFiles.h"
#include "TestMain.h"
#include "TestPaths.h"
#include "core/AppState.h"
#include "storage/OriginalCipher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/stat.h>

using namespace kvora;
using kvora::test::EntriesOf;
using kvora::test::FakeDialogs;
using kvora::test::FileSizeLimit;
using kvora::test::Fixture;
using kvora::test::IsRoot;
using kvora::test::ReadBytes;
using kvora::test::WriteBytes;

namespace {

// Encryption failures begin with this line and its two breaks, then give a reason; the tests check
// the reason only by its length.
const QString EncryptFailed = QStringLiteral("Ошибка при шифровании файла!") + CrLf2;
// Decryption failures show exactly this text, with no reason appended.
const QString DecryptFailed = QStringLiteral("Ошибка при декодировании файла!") + CrLf2 +
                              QStringLiteral("Убедитесь в правильности пароля.");

// Every byte value, then a line break of the data file's own.
QByteArray everyByte()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes.append(char(b));
    return bytes + "\r\n";
}

QByteArray sampleText()
{
    // The text that cipher-sample.kv6 deciphers to with the password ключ.
    return Fixture("cipher-sample.txt");
}

// The line of a byte worked out digit by digit, the long way, from the base-2 texts.
QString lineByDigitSteps(int plain, int key)
{
    // Both numbers are offset and written in base 2, and the key's digits are padded on the left
    // with zeros to the byte's length. Equal digits then give 0 and different digits give 1, so
    // byte 'A' with key 'A' gives nine zeros.
    const QString d = NumberToBits(qint16(plain + CipherOffset));
    QString k = NumberToBits(qint16(key + CipherOffset));
    while (k.size() < d.size())
        k.prepend(u'0');
    QString line;
    for (qsizetype i = 0; i < d.size(); ++i)
        line.append(d[i] == k[i] ? u'0' : u'1');
    return line;
}

} // namespace

class TestOriginalCipher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // NumberToBits writes no leading zeros, and it writes "0" for zero and for the negative values
    // tested, including the most negative qint16.
    void numberToBitsWritesBaseTwoWithoutLeadingZeros_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("bits");
        QTest::newRow("zero") << 0 << "0";
        QTest::newRow("negative") << -5 << "0";
        QTest::newRow("most negative") << -32768 << "0";
        QTest::newRow("one") << 1 << "1";
        QTest::newRow("five") << 5 << "101";
        QTest::newRow("six") << 6 << "110";
        QTest::newRow("power of two") << 256 << "100000000";
        QTest::newRow("largest") << 32767 << "111111111111111";
    }
    void numberToBitsWritesBaseTwoWithoutLeadingZeros()
    {
        QFETCH(int, number);
        QFETCH(QString, bits);
        QCOMPARE(NumberToBits(qint16(number)), bits);
    }

    // BitsToNumber adds each character's digit value times its place value. "21" is 2·2+1 = 5, a
    // non-digit counts as zero ("1x1" is 5), and an empty text is 0.
    void bitsToNumberSumsDigitValuesByPlace_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("number"); // -1: does not fit 32 bits
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("zero") << "0" << qint64(0);
        QTest::newRow("five") << "101" << qint64(5);
        QTest::newRow("leading zero") << "0101" << qint64(5);
        QTest::newRow("many leading zeros") << QString(40, u'0') + "1" << qint64(1);
        QTest::newRow("other character counts as zero") << "1x1" << qint64(5);
        QTest::newRow("digit two counts twice") << "21" << qint64(5);
        // Thirty-one ones make 2147483647, the largest qint32; a one followed by 31 zeros is 2^31,
        // which does not fit, so there is no value.
        QTest::newRow("largest 32-bit") << QString(31, u'1') << qint64(2147483647);
        QTest::newRow("one past 32 bits") << "1" + QString(31, u'0') << qint64(-1);
    }
    void bitsToNumberSumsDigitValuesByPlace()
    {
        QFETCH(QString, text);
        QFETCH(qint64, number);
        // An empty optional stands for overflow, which the data marks as -1 because no real result
        // is negative.
        const std::optional<qint32> result = BitsToNumber(text);
        if (number < 0) {
            QVERIFY(!result);
        } else {
            QVERIFY(result);
            QCOMPARE(*result, number);
        }
    }

    // Each expected line follows the rule in lineByDigitSteps, and each row must also decipher
    // back with the same key.
    void encryptCharGivesTheLineOfByteAndKey_data()
    {
        QTest::addColumn<int>("plain");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("line");
        QTest::newRow("zero byte, key a") << 0 << int('a') << "001100001";
        // When the byte equals the key, every digit pair matches, so all nine digits come out 0.
        QTest::newRow("byte equal to key") << int('A') << int('A') << "000000000";
        QTest::newRow("largest byte and key") << 255 << 255 << "000000000";
        QTest::newRow("CR, cyrillic key") << 13 << 0xEF << "011100010";
    }
    void encryptCharGivesTheLineOfByteAndKey()
    {
        QFETCH(int, plain);
        QFETCH(int, key);
        QFETCH(QString, line);
        QCOMPARE(EncryptChar(quint8(plain), quint8(key)), line);
        QCOMPARE(DecryptChar(line, quint8(key)), std::optional<quint8>(quint8(plain)));
    }

    // Checks all 65536 byte and key pairs against the digit-step rule and the way back. It fails
    // at the first pair that differs and names that pair in the message.
    void everyByteAndKeyFollowsTheDigitStepsAndComesBack()
    {
        for (int plain = 0; plain < 256; ++plain) {
            for (int key = 0; key < 256; ++key) {
                const QString line = EncryptChar(quint8(plain), quint8(key));
                if (line != lineByDigitSteps(plain, key) ||
                    DecryptChar(line, quint8(key)) != std::optional<quint8>(quint8(plain)))
                    QFAIL(qPrintable(
                        QStringLiteral("byte %1, key %2: %3").arg(plain).arg(key).arg(line)));
            }
        }
    }

    // DecryptChar reads digits in the same way as BitsToNumber: extra leading zeros add nothing, a
    // non-digit counts as zero and a 2 counts double. A result outside 0 to 255, or one beyond 32
    // bits, gives no value.
    void decryptCharReadsAnyLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("plain"); // -1: outside 0 to 255
        QTest::newRow("leading zero added") << "0001100001" << int('a') << 0;
        QTest::newRow("other character counts as zero") << "x01000001" << int('A') << 0;
        QTest::newRow("digit two counts twice") << "001000021" << int('A') << 4;
        QTest::newRow("empty line") << "" << int('A') << -1;
        QTest::newRow("short line meets the key's leading digits") << "00000000" << int('A') << -1;
        QTest::newRow("above 255") << "1000000000" << int('A') << -1;
        QTest::newRow("beyond 32 bits") << QString(40, u'1') << int('A') << -1;
        // A nine in the top place of 31 digits stands for 9·2^30, which is more than 32 bits hold.
        QTest::newRow("beyond 32 bits in digit nine") << "9" + QString(30, u'0') << int('A') << -1;
    }
    void decryptCharReadsAnyLine()
    {
        QFETCH(QString, line);
        QFETCH(int, key);
        QFETCH(int, plain);
        const std::optional<quint8> result = DecryptChar(line, quint8(key));
        if (plain < 0) {
            QVERIFY(!result);
        } else {
            QVERIFY(result);
            QCOMPARE(int(*result), plain);
        }
    }

    void fileRoundTripKeysEveryByteInTurn_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("keyCodes"); // the password in Windows-1251
        QTest::newRow("one latin character") << "k" << QByteArray("k");
        QTest::newRow("cyrillic") << "пароль" << QByteArray("\xEF\xE0\xF0\xEE\xEB\xFC");
        QTest::newRow("signs of the code page") << "ё№€" << QByteArray("\xB8\xB9\x88");
        // A character missing from the code page becomes '?' and serves as a key byte like any
        // other.
        QTest::newRow("outside the code page") << "中a" << QByteArray("?a");
    }
    // Plain byte j is enciphered with key byte j modulo the password length. The lines are joined
    // by CR LF and the file ends with one.
    void fileRoundTripKeysEveryByteInTurn()
    {
        QFETCH(QString, password);
        QFETCH(QByteArray, keyCodes);
        QTemporaryDir dir;
        const QString cipherPath = dir.filePath("data.kv6");
        const QByteArray plain = everyByte() + "Ёлка\tTAB";

        FakeDialogs dialogs;
        QVERIFY(EncryptFile(dialogs, plain, cipherPath, password));
        const QByteArray cipher = ReadBytes(cipherPath);
        QVERIFY(cipher.endsWith("\r\n"));
        // Dropping the final CR LF and splitting at LF leaves one piece per plain byte; every
        // piece but the last still ends in the CR that the comparison below chops.
        const QList<QByteArray> lines = cipher.chopped(2).split('\n');
        QCOMPARE(lines.size(), plain.size());
        for (qsizetype j = 0; j < plain.size(); ++j) {
            const quint8 byte = quint8(plain[j]);
            const QByteArray expected =
                EncryptChar(byte, quint8(keyCodes[j % keyCodes.size()])).toLatin1();
            QCOMPARE(lines[j].chopped(j + 1 < lines.size() ? 1 : 0), expected);
            // Each line has exactly as many digits as the offset byte has in base 2, so no padding
            // or leading zeros are written.
            QCOMPARE(expected.size(), NumberToBits(qint16(byte + CipherOffset)).size());
        }

        // Deciphering gives back every byte and shows no dialog, and no temporary file stays
        // beside the target.
        QCOMPARE(DecryptFile(dialogs, cipherPath, password), std::optional<QByteArray>(plain));
        QVERIFY(dialogs.shown().isEmpty());
        QCOMPARE(EntriesOf(dir.path()), QStringList{"data.kv6"});
    }

    void fileLargerThanOneReadComesBack()
    {
        QTemporaryDir dir;
        const QByteArray plain = everyByte().repeated(400) + "end";
        FakeDialogs dialogs;
        QVERIFY(EncryptFile(dialogs, plain, dir.filePath("data.kv6"), "семь7ми"));
        // Each byte becomes nine digits plus CR LF, 11 bytes in all. Here (256+2)·400+3 = 103203
        // plain bytes make 1135233.
        QCOMPARE(QFileInfo(dir.filePath("data.kv6")).size(), plain.size() * 11);
        QVERIFY(DecryptFile(dialogs, dir.filePath("data.kv6"), "семь7ми") == plain);
    }

    // The known file must decipher to the sample text, and enciphering that text again must give
    // the known file byte for byte, which pins the format in both directions.
    void knownFileDeciphersToItsText()
    {
        QTemporaryDir dir;
        const QString known = QStringLiteral(KVORA_TEST_DATA_DIR "/cipher-sample.kv6");
        FakeDialogs dialogs;
        QCOMPARE(DecryptFile(dialogs, known, "ключ"), std::optional<QByteArray>(sampleText()));

        QVERIFY(EncryptFile(dialogs, sampleText(), dir.filePath("data.kv6"), "ключ"));
        QCOMPARE(ReadBytes(dir.filePath("data.kv6")), ReadBytes(known));
    }

    // An empty plain text makes an empty file rather than no file, and that empty file deciphers
    // to an empty text without any dialog.
    void emptyFileStaysEmptyBothWays()
    {
        QTemporaryDir dir;
        FakeDialogs dialogs;
        QVERIFY(EncryptFile(dialogs, QByteArray(), dir.filePath("data.kv6"), "p"));
        QVERIFY(QFileInfo(dir.filePath("data.kv6")).isFile());
        QCOMPARE(ReadBytes(dir.filePath("data.kv6")), QByteArray());
        QCOMPARE(DecryptFile(dialogs, dir.filePath("data.kv6"), "p"),
                 std::optional<QByteArray>(QByteArray()));
        QVERIFY(dialogs.shown().isEmpty());
    }

    // Rebuilds the known file with each line's CR removed, prefix put before its digits and
    // lineEnd after it, except after the last line when lastEnded is false.
    void linesAreReadAsInEveryTextFileOfTheProgram_data()
    {
        QTest::addColumn<QByteArray>("prefix"); // put before every line
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::addColumn<bool>("lastEnded");
        QTest::addColumn<bool>("deciphers");
        QTest::newRow("CR LF") << QByteArray() << QByteArray("\r\n") << true << true;
        QTest::newRow("no break after the last line")
            << QByteArray() << QByteArray("\r\n") << false << true;
        QTest::newRow("CR alone") << QByteArray() << QByteArray("\r") << true << true;
        QTest::newRow("leading zero") << QByteArray("0") << QByteArray("\r\n") << true << true;
        // Leading zeros add nothing to a line's value, so even fifty of them before each line
        // still decipher.
        QTest::newRow("fifty leading zeros")
            << QByteArray(50, '0') << QByteArray("\r\n") << true << true;
        // With only LF between lines and no CR, the lines are not read apart, and deciphering
        // fails with the usual message.
        QTest::newRow("LF alone belongs to its line")
            << QByteArray() << QByteArray("\n") << true << false;
    }
    void linesAreReadAsInEveryTextFileOfTheProgram()
    {
        QFETCH(QByteArray, prefix);
        QFETCH(QByteArray, lineEnd);
        QFETCH(bool, lastEnded);
        QFETCH(bool, deciphers);
        QList<QByteArray> lines = Fixture("cipher-sample.kv6").split('\n');
        // The fixture ends with LF, so splitting leaves an empty last piece, which is dropped
        // here; every other piece ends in CR.
        QVERIFY(lines.takeLast().isEmpty());
        QByteArray cipher;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            cipher += prefix + lines[i].chopped(1);
            if (i + 1 < lines.size() || lastEnded)
                cipher += lineEnd;
        }
        QTemporaryDir dir;
        QVERIFY(WriteBytes(dir.filePath("data.kv6"), cipher));

        FakeDialogs dialogs;
        const std::optional<QByteArray> plain =
            DecryptFile(dialogs, dir.filePath("data.kv6"), "ключ");
        QCOMPARE(bool(plain), deciphers);
        if (deciphers)
            QCOMPARE(*plain, sampleText());
        else
            QCOMPARE(dialogs.texts(), QStringList{DecryptFailed});
    }

    // The key repeats over the password, so ключ written twice gives the same key bytes in the
    // same order and therefore the same file.
    void passwordWrittenTwiceGivesTheSameFile()
    {
        QTemporaryDir dir;
        FakeDialogs dialogs;
        QVERIFY(EncryptFile(dialogs, sampleText(), dir.filePath("once.kv6"), "ключ"));
        QVERIFY(EncryptFile(dialogs, sampleText(), dir.filePath("twice.kv6"), "ключключ"));
        QCOMPARE(ReadBytes(dir.filePath("twice.kv6")), ReadBytes(dir.filePath("once.kv6")));
    }

    // Every line of a wrong password still deciphers into range: the loader's type line check
    // is what turns the noise away.
    void wrongPasswordGivesNoiseWithoutTypeLine_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("other letter case") << "Ключ";
        QTest::newRow("shorter") << "клю";
        QTest::newRow("other word") << "secret";
    }
    void wrongPasswordGivesNoiseWithoutTypeLine()
    {
        QFETCH(QString, password);
        FakeDialogs dialogs;
        const std::optional<QByteArray> noise = DecryptFile(
            dialogs, QStringLiteral(KVORA_TEST_DATA_DIR "/cipher-sample.kv6"), password);
        QVERIFY(noise);
        QCOMPARE(noise->size(), sampleText().size());
        // The noise is as long as the text but lacks the type line that the loader checks for.
        QVERIFY(!noise->startsWith("type=Kvora60cr\r\n"));
        QVERIFY(dialogs.shown().isEmpty());
    }

    void damagedFileFailsAndLeavesNoPlainText_data()
    {
        QTest::addColumn<int>("index"); // of the line replaced, from the end when negative
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("password");
        QTest::newRow("empty line") << 1 << QByteArray() << "ключ";
        QTest::newRow("digit missing") << 1 << QByteArray("01001001") << "ключ";
        QTest::newRow("digit too many") << 1 << QByteArray("1010010010") << "ключ";
        QTest::newRow("first digit meets the key's") << 1 << QByteArray("110010010") << "ключ";
        QTest::newRow("last line out of range") << -1 << QByteArray("111111111") << "ключ";
        QTest::newRow("beyond 32 bits") << 1 << QByteArray(40, '1') << "ключ";
        // With an empty password there is no key byte, so the file cannot be deciphered however
        // its lines read.
        QTest::newRow("empty password") << 0 << QByteArray("010011110") << "";
    }
    void damagedFileFailsAndLeavesNoPlainText()
    {
        QFETCH(int, index);
        QFETCH(QByteArray, line);
        QFETCH(QString, password);
        QTemporaryDir dir;
        QList<QByteArray> lines = Fixture("cipher-sample.kv6").split('\n');
        QVERIFY(lines.takeLast().isEmpty());
        // A negative index counts from the end, so -1 is the last line; the CR is put back so that
        // only the digits differ.
        lines[index < 0 ? lines.size() + index : index] = line + '\r';
        QVERIFY(WriteBytes(dir.filePath("data.kv6"), lines.join('\n') + '\n'));

        FakeDialogs dialogs;
        // Any bad line makes the whole decipher fail with one Exclamation box, and no plain file
        // or temporary is left beside the source.
        QVERIFY(!DecryptFile(dialogs, dir.filePath("data.kv6"), password));
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.last().text, DecryptFailed);
        QCOMPARE(dialogs.last().icon, MsgIcon::Exclamation);
        QCOMPARE(EntriesOf(dir.path()), QStringList{"data.kv6"});
    }

    // The new file and the temporary it is written through are the owner's alone from the
    // start, whatever the rights of the file they replace and the umask.
    void encipheredFileIsForItsOwnerOnly_data()
    {
        QTest::addColumn<QString>("before"); // what the target is before
        QTest::newRow("missing") << "missing";
        QTest::newRow("file open to all") << "file";
    }
    void encipheredFileIsForItsOwnerOnly()
    {
        QFETCH(QString, before);
        QTemporaryDir dir;
        const QString target = dir.filePath("data.kv6");
        if (before == "file") {
            QVERIFY(WriteBytes(target, "old"));
            // Qt's read and write flags for everyone, so the test can show that these rights are
            // not carried over to the new file.
            QFile::setPermissions(target, QFileDevice::Permissions(0x6666));
        }

        // A zero umask would leave any wide creation mode as it is, so the 0600 checked below must
        // come from the code itself; the old mask is restored right after the call.
        const mode_t oldMask = ::umask(0);
        FakeDialogs dialogs;
        const bool ok = EncryptFile(dialogs, sampleText(), target, "ключ");
        ::umask(oldMask);
        QVERIFY(ok);

        struct stat info
        {};
        // lstat rather than stat, so a symlink in the target's place would fail the regular file
        // check.
        QCOMPARE(::lstat(QFile::encodeName(target).constData(), &info), 0);
        QVERIFY(S_ISREG(info.st_mode));
        QCOMPARE(info.st_mode & 0777, mode_t(0600));
        QCOMPARE(ReadBytes(target), Fixture("cipher-sample.kv6"));
        QCOMPARE(EntriesOf(dir.path()), QStringList{"data.kv6"});
    }

    // Encryption faults lie in the target's path and decryption faults in the source. Each must
    // fail with one dialog and leave the box folder and the target's old content unchanged.
    void failureToOpenLeavesTargetAsItWas_data()
    {
        QTest::addColumn<bool>("encipher");
        QTest::addColumn<QString>("fault");
        for (const char* fault : {"target inside a file", "target is a folder", "read-only folder"})
            QTest::newRow(qPrintable(QStringLiteral("encipher: ") + fault)) << true << fault;
        for (const char* fault : {"missing source", "source is a folder", "unreadable source",
                                  "source is a FIFO", "source is a device"})
            QTest::newRow(qPrintable(QStringLiteral("decipher: ") + fault)) << false << fault;
    }
    void failureToOpenLeavesTargetAsItWas()
    {
        QFETCH(bool, encipher);
        QFETCH(QString, fault);
        // Root ignores permission bits, so these two faults cannot be produced for it.
        if ((fault == "unreadable source" || fault == "read-only folder") && IsRoot())
            QSKIP("root reads and writes regardless of rights");

        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("box"));
        const QString box = dir.filePath("box");
        QString source = dir.filePath("source");
        QString target = box + "/target";
        QVERIFY(WriteBytes(source, Fixture("cipher-sample.kv6")));
        QVERIFY(WriteBytes(target, "the target as it was"));
        if (fault == "missing source") {
            source = dir.filePath("missing");
        } else if (fault == "source is a folder") {
            source = box;
        } else if (fault == "unreadable source") {
            QVERIFY(QFile::setPermissions(source, {}));
        } else if (fault == "source is a FIFO") {
            // Opened for reading, it would wait for a writer that never comes.
            source = dir.filePath("fifo.kv6");
            QCOMPARE(::mkfifo(QFile::encodeName(source).constData(), 0600), 0);
        } else if (fault == "source is a device") {
            // Reading /dev/zero gives zero bytes without end.
            source = "/dev/zero";
        } else if (fault == "target inside a file") {
            // The target's parent is a regular file, so no file can be created at this path.
            target = box + "/target/data";
        } else if (fault == "target is a folder") {
            QVERIFY(QFile::remove(target));
            // A non-empty folder stands in the target's place, and it must still hold its entry
            // afterwards.
            QVERIFY(QDir(box).mkpath("target/inner"));
        } else if (fault == "read-only folder") {
            // The owner may list and enter the folder but not create anything in it.
            QVERIFY(QFile::setPermissions(box, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        }
        const QStringList boxBefore = EntriesOf(box);
        const QByteArray targetBefore = ReadBytes(box + "/target");

        FakeDialogs dialogs;
        const bool ok = encipher ? EncryptFile(dialogs, sampleText(), target, "ключ")
                                 : bool(DecryptFile(dialogs, source, "ключ"));
        // Owner rights are given back before any check can return early, so QTemporaryDir can
        // still remove the folder. 0x7700 is Qt's read, write and execute flags for owner and
        // user.
        QFile::setPermissions(box, QFileDevice::Permissions(0x7700));
        QVERIFY(!ok);
        QCOMPARE(dialogs.shown().size(), 1);
        if (encipher) {
            QCOMPARE(dialogs.last().icon, MsgIcon::Critical);
            QVERIFY2(dialogs.last().text.startsWith(EncryptFailed),
                     qPrintable(dialogs.last().text));
            // The encryption message must carry a reason after its fixed first part.
            QVERIFY(dialogs.last().text.size() > EncryptFailed.size());
        } else {
            QCOMPARE(dialogs.last().icon, MsgIcon::Exclamation);
            QCOMPARE(dialogs.last().text, DecryptFailed);
        }
        QCOMPARE(EntriesOf(box), boxBefore);
        QCOMPARE(ReadBytes(box + "/target"), targetBefore);
        if (fault == "target is a folder")
            QCOMPARE(EntriesOf(box + "/target"), QStringList{"inner"});
    }

    // An empty password is refused with its own reason before anything is written, so the old data
    // file stays and no temporary appears.
    void emptyPasswordIsRefusedBeforeTheTargetIsTouched()
    {
        QTemporaryDir dir;
        QVERIFY(WriteBytes(dir.filePath("data.kv6"), "the data file as it was"));
        FakeDialogs dialogs;
        QVERIFY(!EncryptFile(dialogs, sampleText(), dir.filePath("data.kv6"), ""));
        QCOMPARE(dialogs.texts(), QStringList{EncryptFailed + "Пароль не может быть пустым."});
        QCOMPARE(dialogs.last().icon, MsgIcon::Critical);
        QCOMPARE(ReadBytes(dir.filePath("data.kv6")), QByteArray("the data file as it was"));
        QCOMPARE(EntriesOf(dir.path()), QStringList{"data.kv6"});
    }

    // Writing past the size limit must fail with a message that gives a reason, while the existing
    // data file keeps its content and no partial or temporary file remains.
    void encipherOntoFullDeviceKeepsTheDataFile()
    {
        QTemporaryDir dir;
        QVERIFY(WriteBytes(dir.filePath("data.kv6"), "the data file as it was"));
        FakeDialogs dialogs;
        bool ok = true;
        {
            // The limit lasts only for this block, so the checks below can read the file without
            // it.
            const FileSizeLimit limit(16 * 1024);
            ok = EncryptFile(dialogs, sampleText().repeated(64), dir.filePath("data.kv6"), "ключ");
        }
        QVERIFY(!ok);
        QCOMPARE(dialogs.shown().size(), 1);
        QVERIFY(dialogs.last().text.startsWith(EncryptFailed));
        QVERIFY(dialogs.last().text.size() > EncryptFailed.size());
        QCOMPARE(ReadBytes(dir.filePath("data.kv6")), QByteArray("the data file as it was"));
        QCOMPARE(EntriesOf(dir.path()), QStringList{"data.kv6"});
    }

    // Not one byte is written anywhere: with no room at all for a file's contents, a large
    // file still deciphers.
    void decipheringWritesNothingToDisk()
    {
        QTemporaryDir dir;
        const QByteArray plain = sampleText().repeated(400);
        FakeDialogs dialogs;
        QVERIFY(EncryptFile(dialogs, plain, dir.filePath("data.kv6"), "ключ"));
        std::optional<QByteArray> back;
        {
            // The limit applies to deciphering only; the enciphering above ran without it.
            const FileSizeLimit limit(0);
            back = DecryptFile(dialogs, dir.filePath("data.kv6"), "ключ");
        }
        QVERIFY(back == plain);
        QVERIFY(dialogs.shown().isEmpty());
        QCOMPARE(EntriesOf(dir.path()), QStringList{"data.kv6"});
    }
};

KVORA_TEST_MAIN(TestOriginalCipher)
#include "TestOriginalCipher.moc"
