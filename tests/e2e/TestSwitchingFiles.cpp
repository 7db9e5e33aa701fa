/*
 * Checks that going back to the open/create screen and opening a second budget makes the phone
 * book and notebook windows left open show that budget. budget builds a plain file text with at
 * most one phone entry and a notes line. The test opens the first file and both tool windows,
 * switches to the second file through the home button and Enter, then saves and compares both
 * files as text.
 */
#include "ChildControl.h"
#include "ProgramFixture.h"
#include "TestMain.h"
#include "tools/NotebookWindow.h"
#include "tools/PhoneBookWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace kvora;
using namespace kvora::test;

namespace {

// The p1 line is written only when phone is non-empty, so an empty phone leaves the [phones]
// section bare. The save at the end writes that same bare form.
QString budget(const QString& name, const QString& phone, const QString& notes)
{
    return QStringLiteral("type=Kvora60st\r\n[user]\r\nname=") + name +
           QStringLiteral("\r\nbal=10\r\niecap=рубли\r\nieshort=р.\r\npass=\r\n[oldbal]\r\n"
                          "[oldzan]\r\n[oldodol]\r\n[rashod]\r\n[dohod]\r\n[phones]\r\n") +
           (phone.isEmpty() ? QString() : QStringLiteral("p1=") + phone + QStringLiteral("\r\n")) +
           QStringLiteral("[notes]\r\n") + notes + QStringLiteral("\r\n\r\n");
}

} // namespace

// Going back to the open/create screen and opening another file: what the windows left open
// show and what the next save writes belong to the file now open.
class TestSwitchingFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void toolWindowsLeftOpenFollowTheNextFile()
    {
        ProgramFixture f;
        const QString first = f.path(QStringLiteral("first.kv6"));
        const QString second = f.path(QStringLiteral("second.kv6"));
        QVERIFY(WriteText(first, budget("Анна", "Врач\t03", "Заметка первого файла")));
        QVERIFY(WriteText(second, budget("Борис", QString(), "Заметка второго файла")));
        QVERIFY(f.start({first}));
        HomePage& home = f.home();
        QTest::mouseClick(child<QPushButton>(&home, "cmdPhones"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(&home, "cmdNote"), Qt::LeftButton);
        PhoneBookWindow* phones = f.program->tools().phoneBook();
        NotebookWindow* note = f.program->tools().notebook();
        QVERIFY(phones && phones->isVisible() && note && note->isVisible());
        QCOMPARE(child<QListWidget>(phones, "List")->count(), 1);
        QCOMPARE(child<QPlainTextEdit>(note, "txtNote")->toPlainText(),
                 QStringLiteral("Заметка первого файла"));

        // Home button: nothing changed, so no question; the second file is opened.
        QTest::mouseClick(child<QPushButton>(&home, "cmdHome"), Qt::LeftButton);
        // No question appears because nothing changed since the file was opened.
        QVERIFY(f.dialogs.shown().isEmpty());
        QVERIFY(f.login().isVisible());
        ProgramFixture::typeInto(child<QLineEdit>(&f.login(), "txtFile"), second);
        ProgramFixture::pressEnterIn(child<QLineEdit>(&f.login(), "txtFile"));
        QVERIFY2(f.dialogs.shown().isEmpty(), qPrintable(f.dialogs.texts().join('|')));
        QCOMPARE(child<QLabel>(&home, "lblName")->text(), QStringLiteral("Борис"));

        // The tool windows show the second file.
        QVERIFY(phones->isVisible() && note->isVisible());
        // The same window objects now show the second file: no phones, and its own note.
        QCOMPARE(child<QListWidget>(phones, "List")->count(), 0);
        QCOMPARE(child<QPlainTextEdit>(note, "txtNote")->toPlainText(),
                 QStringLiteral("Заметка второго файла"));
        // Reloading the tool windows must not mark the newly opened budget as changed.
        QVERIFY(!f.program->context().budget.state().DataChanged);

        // Saved with them still open, the second file keeps its own phone book and notes.
        QTest::mouseClick(child<QPushButton>(&home, "cmdSave"), Qt::LeftButton);
        KVORA_COMPARE_TEXT(DecodeText(ReadBytes(second)),
                           budget("Борис", QString(), "Заметка второго файла"));
        // The first file is untouched, so nothing of the second session was written into it.
        KVORA_COMPARE_TEXT(DecodeText(ReadBytes(first)),
                           budget("Анна", "Врач\t03", "Заметка первого файла"));
    }
};

KVORA_TEST_MAIN(TestSwitchingFiles)
#include "TestSwitchingFiles.moc"
