/*
 * Checks that the icon from programIcon, drawn at 16, 32, 48 and 256 pixels, equals pixel for
 * pixel the PNG of the same size shipped in the packaging icons folder.
 */
#include "TestMain.h"
#include "TestPaths.h"
#include "look/Look.h"

#include <QIcon>
#include <QImage>

using namespace kvora;

class TestProgramIcon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The task bar and the window's title show the picture the desktop's menu shows.
    void windowIconIsTheMenuIcon_data()
    {
        QTest::addColumn<int>("size");
        for (const int size : {16, 32, 48, 256})
            QTest::addRow("%d px", size) << size;
    }
    void windowIconIsTheMenuIcon()
    {
        QFETCH(int, size);
        const QImage menu(QStringLiteral(KVORA_PACKAGING_DIR "/icons/kvora-%1.png").arg(size));
        QVERIFY(!menu.isNull());
        const QImage window = programIcon().pixmap(size).toImage();
        // Both images are converted to premultiplied ARGB32 first, so a difference in how the
        // pixels are stored cannot by itself fail the comparison.
        QCOMPARE(window.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 menu.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
};

KVORA_TEST_MAIN(TestProgramIcon)
#include "TestProgramIcon.moc"
