#include "ChildControl.h"
#include "ProgramFixture.h"
#include "TestMain.h"
#include "core/DisplayText.h"

#include <QAbstractButton>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QLabel>
#include <sys/resource.h>

using namespace kvora;
using namespace kvora::test;

namespace {

constexpr qint64 MiB = 1024 * 1024;

// The highest resident memory of this process so far, in bytes.
qint64 peakMemory()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024; // kilobytes on Linux
}

// A hash of the file at path, read a piece at a time.
QByteArray hashOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

} // namespace

class TestHugeFields : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aFiftyMegabyteNameOpensInLittleMemoryAndIsSavedWhole()
    {
        ProgramFixture f;
        const QString file = f.path(QStringLiteral("huge.kv6"));
        // The whole file as the program writes it, with a name of 50 MiB; written a piece at a
        // time, so the test itself holds little of it.
        const QByteArray piece = EncodeText(QStringLiteral("Анна Петрова, ")).repeated(1000);
        const qint64 nameBytes = 50 * MiB / piece.size() * piece.size();
        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(EncodeText(QStringLiteral("type=Kvora60st\r\n[user]\r\nname=")));
            for (qint64 written = 0; written < nameBytes; written += piece.size())
                QCOMPARE(out.write(piece), piece.size());
            out.write(EncodeText(QStringLiteral(
                "\r\nbal=10\r\niecap=рубли\r\nieshort=р.\r\npass=\r\n[oldbal]\r\n[oldzan]\r\n"
                "[oldodol]\r\n[rashod]\r\n[dohod]\r\n[phones]\r\n[notes]\r\n\r\n\r\n")));
        }
        const qint64 fileSize = QFileInfo(file).size();
        const QByteArray original = hashOf(file);

        QElapsedTimer clock;
        clock.start();
        QVERIFY(f.start({file}));
        QCOMPARE(ProgramFixture::shownWindows(), QStringList({"frmMain"}));
        const qint64 openTime = clock.elapsed();
        const qint64 peak = peakMemory();
        qInfo("opened in %lld ms, peak memory %lld MiB for a file of %lld MiB", openTime,
              peak / MiB, fileSize / MiB);
        QVERIFY2(peak <= 4 * fileSize + 50 * MiB, qPrintable(QString::number(peak / MiB)));

        // The record keeps the name whole; the page shows its beginning.
        const QString& name = f.program->context().budget.data().name;
        QCOMPARE(name.size(), nameBytes);
        QCOMPARE(child<QLabel>(&f.home(), "lblName")->text(), DisplayedText(name));

        QTest::mouseClick(child<QAbstractButton>(&f.home(), "cmdSave"), Qt::LeftButton);
        QVERIFY2(f.dialogs.shown().isEmpty(), qPrintable(f.dialogs.texts().join('|')));
        QCOMPARE(hashOf(file), original);
    }
};

KVORA_TEST_MAIN(TestHugeFields)
#include "TestHugeFields.moc"
