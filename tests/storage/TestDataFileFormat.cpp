#include "DataFileFormat.h"
#include "StorageFixture.h"
#include "TestMain.h"
#include "UserData.h"

using namespace kvora;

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
        const QByteArray written = DataFileBytes(kvora::test::FullRecord(), password, crypted);
        QCOMPARE(written, expected);
    }

    void emptyRecordWritesEveryHeader()
    {
        UserData empty;
        QCOMPARE(DataFileBytes(empty, QString(), false),
                 QByteArray("type=Kvora60st\r\n[user]\r\nname=\r\nbal=0\r\niecap=\r\nieshort=\r\n"
                            "pass=\r\n[oldbal]\r\n[oldzan]\r\n[oldodol]\r\n[rashod]\r\n[dohod]\r\n"
                            "[phones]\r\n[notes]\r\n\r\n\r\n"));
    }

    void everyByteOfTheCodePageRoundTrips()
    {
        QByteArray all;
        for (int byte = 0; byte < 256; ++byte)
            all.append(char(byte));
        const QString text = DecodeText(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(text.at(0xC0), QChar(u'А'));
        QCOMPARE(text.at(0xFF), QChar(u'я'));
        QCOMPARE(text.at(0xA8), QChar(u'Ё'));
        QCOMPARE(text.at(0x88), QChar(u'€'));
        QCOMPARE(EncodeText(text), all);
    }

    void charactersOutsideTheCodePageBecomeQuestionMarks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("check mark") << "a✓b" << QByteArray("a?b");
        QTest::newRow("Chinese") << "中文" << QByteArray("??");
        QTest::newRow("character beyond 16 bits is one mark")
            << QString::fromUtf8("x\xF0\x9F\x98\x80y") << QByteArray("x?y");
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + "z" << QByteArray("?z");
        QTest::newRow("lone high surrogate at the end")
            << "z" + QString(QChar(0xD83D)) << QByteArray("z?");
        QTest::newRow("lone low surrogate") << "z" + QString(QChar(0xDE00)) << QByteArray("z?");
        QTest::newRow("two high surrogates")
            << QString(QChar(0xD83D)) + QChar(0xD83D) + QChar(0xDE00) << QByteArray("??");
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
        QTest::newRow("control character SUB stays itself") << "a\x1A✓" << QByteArray("a\x1A?");
        QTest::newRow("Cyrillic beside a missing one") << "Ж✓ж" << QByteArray("\xC6?\xE6");
    }
    void charactersOutsideTheCodePageBecomeQuestionMarks()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(EncodeText(text), bytes);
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
};

KVORA_TEST_MAIN(TestDataFileFormat)
#include "TestDataFileFormat.moc"
