#include "TestMain.h"
#include "TestPaths.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QTemporaryDir>

class TestFileType : public QObject
{
    Q_OBJECT

    QTemporaryDir m_share;

private Q_SLOTS:
    // Only the package's file type is known, as if it were installed alone.
    void initTestCase()
    {
        QVERIFY(m_share.isValid());
        QVERIFY(QDir(m_share.path()).mkpath(QStringLiteral("mime/packages")));
        QVERIFY(QFile::copy(QStringLiteral(KVORA_PACKAGING_DIR "/kvora-mime.xml"),
                            m_share.filePath(QStringLiteral("mime/packages/kvora.xml"))));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(m_share.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_share.filePath(QStringLiteral("none"))));
    }

    // A budget saved without its extension (a mail attachment, a copy named by hand) is still
    // known by its first bytes.
    void dataFileIsKnownByItsContent_data()
    {
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<bool>("budget");
        QTest::newRow("plain") << QByteArray("type=Kvora60st\r\n[user]\r\nname=") << true;
        QTest::newRow("sealed") << QByteArray("KVORA-SEALED-1\n\x02\x00", 17) << true;
        QTest::newRow("other text") << QByteArray("[general]\r\nLast=a.kv6\r\n") << false;
    }
    void dataFileIsKnownByItsContent()
    {
        QFETCH(QByteArray, start);
        QFETCH(bool, budget);
        QCOMPARE(QMimeDatabase().mimeTypeForData(start).name() ==
                     QLatin1String("application/x-kvora"),
                 budget);
    }

    void dataFileIsKnownByItsName()
    {
        QCOMPARE(QMimeDatabase()
                     .mimeTypeForFile(QStringLiteral("Семья.kv6"), QMimeDatabase::MatchExtension)
                     .name(),
                 QStringLiteral("application/x-kvora"));
    }
};

KVORA_TEST_MAIN(TestFileType)
#include "TestFileType.moc"
