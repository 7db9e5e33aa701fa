/*
 * Checks the budget file's byte format from several sides: the writer's output for a full and an
 * empty record against a fixture and a literal, streaming to a device against building in memory,
 * single-byte code page conversion both ways with long runs and characters it cannot hold, and the
 * rewrite of a plain budget into a protected one. Reading is checked three ways through
 * verifyReadEveryWay: from a byte array, from a QBuffer and from TrickleDevice. Each _data slot
 * fills rows that QTest feeds one by one to the slot of the same name.
 */
#include "StorageFixture.h"
#include "TestMain.h"
#include "core/UserData.h"
#include "storage/DataFileFormat.h"

#include <QBuffer>
#include <QStringDecoder>

using namespace kvora;

// A device that gives its bytes a few at a time and cannot tell its size, as a pipe does.
class TrickleDevice : public QIODevice
{
public:
    // The device opens itself on construction so a test can read from it at once. m_at starts at
    // zero, the front of the held bytes.
    explicit TrickleDevice(QByteArray bytes) : m_bytes(std::move(bytes))
    {
        open(QIODevice::ReadOnly);
    }
    // Being sequential keeps readers from asking for a size or seeking, so they must read until
    // readData gives 0.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // The read is limited three ways: never more than the caller asked for, never more than
        // 1000 per call, never past the end. At the end the size is 0, which QIODevice takes as no
        // more data. For 2500 held bytes and large requests, the reads give 1000, 1000, 500 and
        // then 0.
        const qint64 size = std::min<qint64>({maxSize, 1000, m_bytes.size() - m_at});
        std::copy_n(m_bytes.constData() + m_at, size, data);
        // Advancing by what was copied keeps the next read starting right after it.
        m_at += size;
        return size;
    }
    // Writing is refused with -1, QIODevice's error result.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_at = 0;
};

// bytes decoded from memory, read from a file's device and read from a pipe all give text.
void verifyReadEveryWay(QByteArray bytes, const QString& text)
{
    QCOMPARE(DecodeText(bytes), text);
    // bytes is taken by value, so the QBuffer reads this local copy in place.
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QCOMPARE(ReadText(buffer), text);
    // The same bytes go through a sequential device, so ReadText cannot size its memory ahead and
    // must join pieces of at most 1000 bytes.
    TrickleDevice pipe(bytes);
    QCOMPARE(ReadText(pipe), text);
}

class TestDataFileFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writerGivesTheExactBytesOfAFullRecord_data()
    {
        QTest::addColumn<bool>("crypted");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray plain = kvora::test::Fixture("record-full.kv6");
        QVERIFY(!plain.isEmpty());
        // The protected row differs from the fixture only in its type line and its pass line. Any
        // other byte the writer changes for a protected record then fails the comparison.
        QByteArray crypted = plain;
        crypted.replace("type=Kvora60st\r\n", "type=Kvora60cr\r\n");
        // "секрет" in the code page
        crypted.replace("pass=\r\n", "pass=\xF1\xE5\xEA\xF0\xE5\xF2\r\n");
        QTest::newRow("plain") << false << "" << plain;
        QTest::newRow("text to encipher") << true << "секрет" << crypted;
    }
    void writerGivesTheExactBytesOfAFullRecord()
    {
        QFETCH(bool, crypted);
        QFETCH(QString, password);
        QFETCH(QByteArray, expected);
        // The comparison is byte for byte, so the CRLF line breaks and the code page bytes of the
        // password both count.
        const QByteArray written = DataFileBytes(kvora::test::FullRecord(), password, crypted);
        QCOMPARE(written, expected);
    }

    // Long notes are written a piece at a time; a character of two 16-bit units falls on a
    // piece's edge in one of the two long rows.
    void bytesWrittenToADeviceAreTheWritersBytes_data()
    {
        QTest::addColumn<QString>("notes");
        // 40000 repeats of a two-unit character give 80000 UTF-16 units. Prefixing "a" in the next
        // row moves every pair to odd offsets.
        const QString pairs = QString::fromUtf8("\xF0\x9F\x98\x80").repeated(40000);
        QTest::newRow("full record") << kvora::test::FullRecord().notes;
        QTest::newRow("no notes") << QString();
        QTest::newRow("long notes of pairs") << pairs;
        QTest::newRow("long notes of pairs at odd places") << "a" + pairs;
        // The line is 20 units long, so 9000 repeats give 180000 units of Cyrillic with CRLF
        // breaks.
        QTest::newRow("long Russian notes") << QString("Ёлка, ель и сосна.\r\n").repeated(9000);
    }
    void bytesWrittenToADeviceAreTheWritersBytes()
    {
        QFETCH(QString, notes);
        UserData record = kvora::test::FullRecord();
        record.notes = notes;
        QBuffer out;
        QVERIFY(out.open(QIODevice::WriteOnly));
        // The record is streamed as protected with a password. The device must end up holding
        // exactly what the in-memory writer gives for the same record, so writing piece by piece
        // may not change a byte.
        QVERIFY(WriteDataFileBytes(out, record, "секрет", true));
        QCOMPARE(out.data(), DataFileBytes(record, "секрет", true));
    }

    void emptyRecordWritesEveryHeader()
    {
        // A default UserData still gets every key line and every section header, with the balance
        // written as 0 and two more CRLF after the notes header.
        UserData empty;
        QCOMPARE(DataFileBytes(empty, QString(), false),
                 QByteArray("type=Kvora60st\r\n[user]\r\nname=\r\nbal=0\r\niecap=\r\nieshort=\r\n"
                            "pass=\r\n[oldbal]\r\n[oldzan]\r\n[oldodol]\r\n[rashod]\r\n[dohod]\r\n"
                            "[phones]\r\n[notes]\r\n\r\n\r\n"));
    }

    void everyByteOfTheCodePageRoundTrips()
    {
        // All 256 byte values go in order, so each decoded index equals its byte.
        QByteArray all;
        for (int byte = 0; byte < 256; ++byte)
            all.append(char(byte));
        const QString text = DecodeText(all);
        // Every byte gives exactly one character; none is dropped or turned into a pair.
        QCOMPARE(text.size(), 256);
        QCOMPARE(text.at(0xC0), QChar(u'А'));
        QCOMPARE(text.at(0xFF), QChar(u'я'));
        QCOMPARE(text.at(0xA8), QChar(u'Ё'));
        QCOMPARE(text.at(0x88), QChar(u'€'));
        // The whole table must match Qt's own windows-1251 decoder, and encoding it must give the
        // 256 bytes back, so the mapping works one to one in both directions.
        QCOMPARE(text, QStringDecoder("windows-1251").decode(all));
        QCOMPARE(EncodeText(text), all);
    }

    void longTextsConvertLikeEachByteAlone()
    {
        // Runs of ASCII and letters long enough to be converted many at a time, broken at every
        // offset by bytes that are not, in a length that leaves an odd tail.
        QByteArray bytes;
        // left(i % 23) takes prefixes of 0 up to the sample's full 20 bytes, and the two bytes
        // after each prefix change with i, so the breaks fall at every offset in a run. The loop
        // stops only once 5000 is reached, so the last pass may go past it.
        for (int i = 0; bytes.size() < 5000; ++i) {
            bytes.append(QByteArray("Abc \xC0\xE1\xE2\xFF\r\n0123456789").left(i % 23));
            // 0x80 + i % 0x40 walks through the bytes 0x80 to 0xBF.
            bytes.append(char(0x80 + i % 0x40));
            // i % 0x100 cycles through every byte value, control bytes included.
            bytes.append(char(i % 0x100));
        }
        bytes.append("\xC0");
        QString text;
        // The expected text is decoded one byte at a time, so it never uses a path that converts
        // many bytes at once. The whole buffer must decode to the same text.
        for (const char byte : std::as_const(bytes))
            text.append(DecodeText(QByteArrayView(&byte, 1)));
        QCOMPARE(text.size(), bytes.size());

        verifyReadEveryWay(bytes, text);
        // Encoding the decoded text must restore every byte, including the control and high ones.
        QCOMPARE(EncodeText(text), bytes);
    }

    void textsOfSeveralMegabytesComeBackWhole()
    {
        // Large enough for the memory to be asked for ahead, with a tail that is not.
        const QByteArray line("\xCF\xF0\xE8\xE2\xE5\xF2 \xA8\xB8 \x88 0123456789\r\n");
        // The line is 24 bytes, and 3 * 1024 * 1024 / 24 = 131072 whole lines, which makes 3145728
        // bytes. The single added byte brings the total to 3145729.
        const QByteArray bytes = line.repeated(3 * 1024 * 1024 / line.size()) + "\xFF";
        // 3145729 / 24 drops the odd byte and gives 131072 lines. The tail byte 0xFF decodes to
        // 'я', as everyByteOfTheCodePageRoundTrips checks.
        const QString expected = DecodeText(line).repeated(bytes.size() / line.size()) + u'я';

        verifyReadEveryWay(bytes, expected);
    }

    void charactersOutsideTheCodePageBecomeQuestionMarks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("check mark") << "a✓b" << QByteArray("a?b");
        QTest::newRow("Chinese") << "中文" << QByteArray("??");
        // A surrogate pair is one character and becomes one mark, not two.
        QTest::newRow("character beyond 16 bits is one mark")
            << QString::fromUtf8("x\xF0\x9F\x98\x80y") << QByteArray("x?y");
        // An unpaired surrogate gives one mark, whether it is high or low and whether it sits at
        // the start or the end.
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + "z" << QByteArray("?z");
        QTest::newRow("lone high surrogate at the end")
            << "z" + QString(QChar(0xD83D)) << QByteArray("z?");
        QTest::newRow("lone low surrogate") << "z" + QString(QChar(0xDE00)) << QByteArray("z?");
        // The first high surrogate has no partner and gives a mark. The second one pairs with the
        // low surrogate and gives one more, so there are two marks.
        QTest::newRow("two high surrogates")
            << QString(QChar(0xD83D)) + QChar(0xD83D) + QChar(0xDE00) << QByteArray("??");
        // Invisible format characters are not dropped; each one becomes a mark.
        QTest::newRow("zero-width space") << QString::fromUtf16(u"a\u200Bb") << QByteArray("a?b");
        QTest::newRow("zero-width joiner") << QString::fromUtf16(u"a\u200Db") << QByteArray("a?b");
        QTest::newRow("word joiner") << QString::fromUtf16(u"a\u2060b") << QByteArray("a?b");
        QTest::newRow("inhibit symmetric swapping")
            << QString::fromUtf16(u"a\u206Bb") << QByteArray("a?b");
        QTest::newRow("variation selector") << QString::fromUtf16(u"a\uFE0Fb") << QByteArray("a?b");
        QTest::newRow("zero-width no-break space")
            << QString::fromUtf16(u"a\uFEFFb") << QByteArray("a?b");
        QTest::newRow("emoji with its selector")
            << QString::fromUtf8("\xE2\x9D\xA4\xEF\xB8\x8Fx") << QByteArray("??x");
        QTest::newRow("Latin letter with umlaut") << "Müller1" << QByteArray("M?ller1");
        // 0x1A is in the code page, so it passes through unchanged.
        QTest::newRow("control character SUB stays itself") << "a\x1A✓" << QByteArray("a\x1A?");
        QTest::newRow("Cyrillic beside a missing one") << "Ж✓ж" << QByteArray("\xC6?\xE6");
        QTest::newRow("missing one inside a long run")
            << QString("Ж").repeated(20) + "✓" + QString("ж").repeated(20)
            << QByteArray(20, '\xC6') + "?" + QByteArray(20, '\xE6');
        // The pair's two units sit at indexes 15 and 16, so a block of 16 units would end between
        // them. They must still give one mark.
        QTest::newRow("character beyond 16 bits across a run's end")
            << QString("x").repeated(15) + QString::fromUtf8("\xF0\x9F\x98\x80") +
                   QString("y").repeated(16)
            << QByteArray(15, 'x') + "?" + QByteArray(16, 'y');
    }
    void charactersOutsideTheCodePageBecomeQuestionMarks()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(EncodeText(text), bytes);
        // AppendEncoded must add after what the array already holds. The prefix starts with a
        // control byte and a high byte, so any change to the existing bytes would show.
        QByteArray appended("\x1A\xC6");
        AppendEncoded(appended, text);
        QCOMPARE(appended, "\x1A\xC6" + bytes);
    }

    void storedTextIsWhatTheFileGivesBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::newRow("Russian and Latin") << "Пароль-1 ok!"
                                           << "Пароль-1 ok!";
        QTest::newRow("umlaut") << "Müller1"
                                << "M?ller1";
        // A mark already in the text passes through unchanged.
        QTest::newRow("already a mark") << "M?ller1"
                                        << "M?ller1";
        QTest::newRow("zero-width space") << QString::fromUtf16(u"ab\u200B") << "ab?";
    }
    void storedTextIsWhatTheFileGivesBack()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QCOMPARE(StoredText(text), stored);
    }

    // A plain budget becomes the text of a protected one by its type line and its password
    // alone, found where the loader finds them; anything the loader would not open as a plain
    // budget without a password is refused.
    void protectedTextChangesOnlyTypeAndPassword_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("expected"); // empty when refused
        // The empty plain budget the writer makes is the starting text for the first and last
        // rows.
        const QString written = DecodeText(DataFileBytes(UserData(), QString(), false));
        QTest::newRow("as the program writes it")
            << written << "ключ"
            << DecodeText(DataFileBytes(UserData(), QStringLiteral("ключ"), true));
        // Keys and section names match in any case, and the rewritten lines come out with
        // lower-case keys. A lone LF inside a value is kept. Only the first type line and the pass
        // line under [User] change; the later pass line and the type and pass lines under [notes]
        // stay as they are.
        QTest::newRow("keys in any case, a lone LF, the same keys later")
            << "TYPE=Kvora60st\r\n[User]\r\nname=a\nb\r\nPass=\r\npass=x\r\n[notes]\r\n"
               "type=x\r\npass=\r\n"
            << "ключ"
            << "type=Kvora60cr\r\n[User]\r\nname=a\nb\r\npass=ключ\r\npass=x\r\n[notes]\r\n"
               "type=x\r\npass=\r\n";
        // Here CR alone ends each line, and the pass line comes last with no break. The password
        // is still put in and no break is added.
        QTest::newRow("last line without a break") << "type=Kvora60st\r[user]\rpass="
                                                   << "ключ"
                                                   << "type=Kvora60cr\r[user]\rpass=ключ";
        // With no pass line there is nowhere to put the password.
        QTest::newRow("no pass line") << "type=Kvora60st\r\n[user]\r\nname=a\r\n"
                                      << "ключ" << QString();
        // A pass line that already holds a value is not overwritten.
        QTest::newRow("a password of its own") << "type=Kvora60st\r\n[user]\r\npass=old\r\n"
                                               << "ключ" << QString();
        // A protected type line means the text is not plain.
        QTest::newRow("already protected") << "type=Kvora60cr\r\n[user]\r\npass=\r\n"
                                           << "ключ" << QString();
        // A password with a character outside the code page is refused rather than stored with a
        // mark in it.
        QTest::newRow("password outside the code page")
            << written << QString::fromUtf16(u"Müller") << QString();
    }
    void protectedTextChangesOnlyTypeAndPassword()
    {
        QFETCH(QString, plain);
        QFETCH(QString, password);
        QFETCH(QString, expected);
        // ProtectedText works on encoded bytes, so the plain text is encoded first and the result
        // is decoded for the comparison.
        const std::optional<QByteArray> text = ProtectedText(EncodeText(plain), password);
        // Rows with an empty expected string must get no result, and all others must get one.
        QCOMPARE(bool(text), !expected.isEmpty());
        if (text)
            QCOMPARE(DecodeText(*text), expected);
    }
};

KVORA_TEST_MAIN(TestDataFileFormat)
#include "TestDataFileFormat.moc"
