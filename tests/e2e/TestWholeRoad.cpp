/*
 * Drives the program through whole sessions on its real windows, from the splash or the command
 * line to closing. Each session is judged by the file and settings it leaves on disk. One test
 * opens an enciphered budget, spends, saves and leaves; one creates a plain budget and adds an
 * income, a borrowing, a lending, a phone and notes; one checks that reopening a just-created
 * budget does not overwrite it; one protects a budget in either cipher and opens it again. Answers
 * to dialogs are queued on the fixture before the action that asks for them.
 */
#include "ChildControl.h"
#include "ProgramFixture.h"
#include "TestMain.h"
#include "pages/HistoryListBox.h"
#include "pages/HistoryPage.h"
#include "pages/OperationPages.h"
#include "shell/PasswordDialog.h"
#include "tools/NotebookWindow.h"
#include "tools/PhoneBookWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace kvora;
using namespace kvora::test;

namespace {

// The question the home page asks on closing once nothing is left unsaved; the first two tests
// expect it as the last dialog.
const QString LeaveQuestion = QStringLiteral("Вы уверены, что хотите выйти из Kvora?");
// The date boxes and new history lines carry this text as today's date, so it also appears in the
// expected file texts.
const QString Today = QStringLiteral("15.03.2024");

// Casts the page the home page has loaded to the expected type. qFatal ends the run when the page
// is missing or of another type, because every caller uses the pointer at once.
template <typename Page> Page* pageOf(HomePage& home, HomePage::Page page)
{
    auto* result = qobject_cast<Page*>(home.loadedPage(page));
    if (!result)
        qFatal("%s was not opened", Page::staticMetaObject.className());
    return result;
}

// Every question asked, in order.
QStringList questionsOf(const FakeDialogs& dialogs)
{
    // Keeps only Question dialogs, in the order they were shown, and leaves out text prompts and
    // file dialogs.
    QStringList questions;
    for (const ShownDialog& shown : dialogs.shown()) {
        if (shown.kind == ShownDialog::Kind::Question)
            questions.append(shown.text);
    }
    return questions;
}

} // namespace

// The road of one request (open a protected file, spend, save, leave) and its sibling for a new
// file, on the program's real windows from the splash to leaving, checked on the file the
// program leaves on disk.
class TestWholeRoad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void protectedFileOpenedSpentFromSavedAndLeft()
    {
        ProgramFixture f;
        const QString password = QStringLiteral("Секрет1");
        const QString file = f.path(QStringLiteral("бюджет.kv6"));
        // The budget as plain text. Type Kvora60cr marks it enciphered and pass holds the
        // password; it has one earlier balance, one purchase, one income, one phone and a notes
        // line.
        const QString original =
            QStringLiteral("type=Kvora60cr\r\n[user]\r\nname=Анна\r\nbal=1000\r\niecap=рубли\r\n"
                           "ieshort=р.\r\npass=Секрет1\r\n[oldbal]\r\nbal1=880\t29.02.2024\r\n"
                           "[oldzan]\r\n[oldodol]\r\n[rashod]\r\nras1=120\t01.03.2024\tКниги\r\n"
                           "[dohod]\r\nd1=1000\t29.02.2024\tЗарплата\r\n[phones]\r\n"
                           "p1=Врач\t03\r\n[notes]\r\nКупить хлеба\r\n\r\n");
        // Enciphers the text into the budget file with the password; the check that follows shows
        // the plain header no longer appears on disk.
        QVERIFY(EncryptFile(f.dialogs, EncodeText(original), file, password));
        QVERIFY(!ReadBytes(file).startsWith("type="));
        // The plain text an older copy of the program left when it crashed goes at start.
        QVERIFY(WriteText(f.workFile(), original));

        // 1. On the open/create screen: open an existing file, its name and its password.
        QVERIFY(f.start());
        // The leftover work file is gone as soon as the program has started, before any window is
        // used.
        QVERIFY(!QFile::exists(f.workFile()));
        f.clickSplash();
        QCOMPARE(ProgramFixture::shownWindows(), QStringList({"frmLogin"}));
        OpenScreen& login = f.login();
        // Option2 opens an existing file; only with it chosen is the password box enabled.
        clickOption(child<QRadioButton>(&login, "Option2"));
        QVERIFY(child<QLineEdit>(&login, "txtPass")->isEnabled());
        ProgramFixture::typeInto(child<QLineEdit>(&login, "txtFile"), file);
        ProgramFixture::typeInto(child<QLineEdit>(&login, "txtPass"), password);
        QCOMPARE(child<QLineEdit>(&login, "txtPass")->text(), password);
        // Enter in the password box submits the screen, as a user finishing the password would.
        ProgramFixture::pressEnterIn(child<QLineEdit>(&login, "txtPass"));

        // 2 to 4. Deciphered and loaded in memory, the home page with the file's name.
        QVERIFY2(f.dialogs.shown().isEmpty(), qPrintable(f.dialogs.texts().join('|')));
        HomePage& home = f.home();
        QCOMPARE(ProgramFixture::shownWindows(), QStringList({"frmMain"}));
        QCOMPARE(home.windowTitle(), QStringLiteral("бюджет.kv6 - Talvenor Kvora"));
        QCOMPARE(child<QLabel>(&home, "lblName")->text(), QStringLiteral("Анна"));
        QCOMPARE(child<QLabel>(&home, "lblBal")->text(), QStringLiteral("1000"));
        QVERIFY(!QFile::exists(f.workFile()));
        // Once the file is open, the password box is emptied, so the password does not stay on the
        // open/create screen.
        QVERIFY(child<QLineEdit>(&login, "txtPass")->text().isEmpty());
        // The settings file beside the program records the opened file as Last, with backup off.
        // Its exact bytes are compared, so key order and line ends matter.
        QCOMPARE(ReadBytes(f.path(QStringLiteral("kvorase.ini"))),
                 EncodeText(QStringLiteral("[general]\r\nLast=") + file +
                            QStringLiteral("\r\nbackup=0\r\n\r\n")));

        // 5. The spend page, today's date in its date box.
        QTest::mouseClick(child<QPushButton>(&home, "cmdBuy"), Qt::LeftButton);
        auto* spend = pageOf<SpendPage>(home, HomePage::Operation::Spend);
        QCOMPARE(ProgramFixture::shownWindows(), QStringList({"frmPotrZar"}));
        QCOMPARE(spend->windowTitle(), home.windowTitle());
        QCOMPARE(child<QLineEdit>(spend, "txtDate")->text(), Today);
        // Starts checked, so the balance before the spend (1000) is kept among the earlier
        // balances, as bal1 in the expected text.
        QVERIFY(child<QCheckBox>(spend, "chkAddToList")->isChecked());

        // 6. The sum and the purpose, Enter, confirmed; back on the home page.
        ProgramFixture::typeInto(child<QLineEdit>(spend, "txtSum"), QStringLiteral("250.5"));
        ProgramFixture::typeInto(child<QLineEdit>(spend, "txtPovod"),
                                 QStringLiteral("Молоко и хлеб"));
        f.dialogs.answerYes();
        ProgramFixture::pressEnterIn(child<QLineEdit>(spend, "txtPovod"));
        // The sum was typed with a point; the question shows it with a comma.
        KVORA_COMPARE_TEXT(f.dialogs.texts().join('|'),
                           "Вы уверены, что хотите потратить 250,5 и.е. на покупку: "
                           "Молоко и хлеб?");
        QCOMPARE(ProgramFixture::shownWindows(), QStringList({"frmMain"}));
        // 1000 − 250,5 = 749,5.
        QCOMPARE(child<QLabel>(&home, "lblBal")->text(), QStringLiteral("749,5"));
        // The spend sets DataChanged; only the save below clears it.
        QVERIFY(f.program->context().budget.state().DataChanged);

        // 7. Saved: enciphered again, no work file left.
        QTest::mouseClick(child<QPushButton>(&home, "cmdSave"), Qt::LeftButton);
        QVERIFY(!f.program->context().budget.state().DataChanged);
        // Saving an enciphered budget leaves no plain work file behind.
        QVERIFY(!QFile::exists(f.workFile()));
        QCOMPARE(ProgramFixture::shownWindows(), QStringList({"frmMain"}));

        // 8. Closed: nothing changed since the save, so only the leave question; Yes ends it.
        f.dialogs.clearShown();
        f.dialogs.answerYes();
        // Closing goes through the leave question; the Yes queued above lets the program quit
        // once, which quits counts.
        home.close();
        QCOMPARE(f.dialogs.texts(), QStringList({LeaveQuestion}));
        QCOMPARE(f.quits, 1);
        f.end();

        QVERIFY(!QFile::exists(f.workFile()));
        QVERIFY(!ReadBytes(file).startsWith("type="));
        // New entries take number 1 and older ones move up. bal1 is the 1000 before the spend and
        // the old 880 becomes bal2; ras1 is the new purchase and the earlier one becomes ras2.
        const QString expected =
            QStringLiteral("type=Kvora60cr\r\n[user]\r\nname=Анна\r\nbal=749,5\r\n"
                           "iecap=рубли\r\nieshort=р.\r\npass=Секрет1\r\n[oldbal]\r\n"
                           "bal1=1000\t15.03.2024\r\nbal2=880\t29.02.2024\r\n[oldzan]\r\n"
                           "[oldodol]\r\n[rashod]\r\nras1=250,5\t15.03.2024\tМолоко и хлеб\r\n"
                           "ras2=120\t01.03.2024\tКниги\r\n[dohod]\r\n"
                           "d1=1000\t29.02.2024\tЗарплата\r\n[phones]\r\np1=Врач\t03\r\n"
                           "[notes]\r\nКупить хлеба\r\n\r\n");
        KVORA_COMPARE_TEXT(DecodeText(decipheredBytes(file, password)), expected);
        // Besides the decoded text, the raw bytes must equal the encoded expected text, so a
        // difference in encoding also fails.
        QCOMPARE(decipheredBytes(file, password), EncodeText(expected));
        // No queued answer is left over, so every question the test prepared for was actually
        // asked.
        QCOMPARE(f.dialogs.unusedAnswers(), 0);
    }

    void newPlainFileWithEveryKindOfEntry()
    {
        ProgramFixture f;
        QVERIFY(f.start());
        f.clickSplash();
        OpenScreen& login = f.login();
        // Option1, creating a file, is selected by default on the open/create screen.
        QVERIFY(child<QRadioButton>(&login, "Option1")->isChecked());

        // Created in the data folder: the name typed, the folder put before it by its button,
        // the extension added on the question.
        ProgramFixture::typeInto(child<QLineEdit>(&login, "txtFile"), QStringLiteral("семья"));
        // The data-folder button puts the data folder before the typed name; in this copy that
        // folder is Kvora Files beside the program.
        QTest::mouseClick(child<QPushButton>(&login, "cmdMD"), Qt::LeftButton);
        const QString file = f.path(QStringLiteral("Kvora Files/семья.kv6"));
        // The box holds the path without an extension, which the question asked on Enter offers to
        // add.
        QCOMPARE(child<QLineEdit>(&login, "txtFile")->text() + QStringLiteral(".kv6"), file);
        f.dialogs.answerYes();
        ProgramFixture::pressEnterIn(child<QLineEdit>(&login, "txtFile"));
        QCOMPARE(f.dialogs.texts(),
                 QStringList({"Файл должен иметь расширение .kv6. Добавить это расширение и "
                              "продолжить?"}));
        HomePage& home = f.home();
        QCOMPARE(ProgramFixture::shownWindows(), QStringList({"frmMain"}));
        QCOMPARE(home.windowTitle(), QStringLiteral("семья.kv6 - Talvenor Kvora"));
        QCOMPARE(child<QLabel>(&home, "lblName")->text(), QStringLiteral("Пользователь"));
        QCOMPARE(child<QLabel>(&home, "lblBal")->text(), QStringLiteral("0"));
        // Until its first save, the new file holds only a line end.
        QCOMPARE(ReadBytes(file), QByteArray("\r\n"));

        // The owner's name.
        f.dialogs.answerText(QStringLiteral("Иван Петров"));
        // The text answer queued above becomes the owner's name.
        QTest::mouseClick(child<QPushButton>(&home, "cmdNewName"), Qt::LeftButton);
        QCOMPARE(child<QLabel>(&home, "lblName")->text(), QStringLiteral("Иван Петров"));

        // An income: its entry, and the balance before it among the earlier balances.
        QTest::mouseClick(child<QPushButton>(&home, "cmdAddZar"), Qt::LeftButton);
        auto* income = pageOf<IncomePage>(home, HomePage::Operation::Income);
        QCOMPARE(child<QLineEdit>(income, "txtDate")->text(), Today);
        ProgramFixture::typeInto(child<QLineEdit>(income, "txtSum"), QStringLiteral("1500.5"));
        ProgramFixture::typeInto(child<QLineEdit>(income, "txtSource"), QStringLiteral("Зарплата"));
        f.dialogs.answerYes();
        ProgramFixture::pressEnterIn(child<QLineEdit>(income, "txtSource"));
        QCOMPARE(ProgramFixture::shownWindows(), QStringList({"frmMain"}));
        // 0 + 1500,5. The income also puts the previous balance, 0, among the earlier balances; it
        // is the one entry the next page lists.
        QCOMPARE(child<QLabel>(&home, "lblBal")->text(), QStringLiteral("1500,5"));

        // The earlier balances cleared on their page.
        QTest::mouseClick(child<QPushButton>(&home, "cmdOldBal"), Qt::LeftButton);
        auto* balances = pageOf<HistoryPage>(home, HistoryKind::OldBalances);
        QCOMPARE(child<HistoryListBox>(balances, "List")->count(), 1);
        f.dialogs.answerYes();
        // The queued Yes answers the clear question, and the list empties at once.
        QTest::mouseClick(child<QPushButton>(balances, "cmdClear"), Qt::LeftButton);
        QCOMPARE(child<HistoryListBox>(balances, "List")->count(), 0);
        QTest::mouseClick(child<QPushButton>(balances, "cmdB"), Qt::LeftButton);
        QCOMPARE(ProgramFixture::shownWindows(), QStringList({"frmMain"}));

        // A borrowing, its earlier balance kept.
        QTest::mouseClick(child<QPushButton>(&home, "cmdZan"), Qt::LeftButton);
        auto* borrow = pageOf<BorrowPage>(home, HomePage::Operation::Borrow);
        ProgramFixture::typeInto(child<QLineEdit>(borrow, "txtTo"), QStringLiteral("Пётр"));
        ProgramFixture::typeInto(child<QLineEdit>(borrow, "txtSum"), QStringLiteral("200"));
        ProgramFixture::typeInto(child<QLineEdit>(borrow, "txtPovod"), QStringLiteral("ремонт"));
        f.dialogs.answerYes();
        ProgramFixture::pressEnterIn(child<QLineEdit>(borrow, "txtPovod"));
        // 1500,5 + 200 = 1700,5. Because the earlier list was cleared, the balance before the
        // borrowing (1500,5) becomes the only bal1 in the expected file.
        QCOMPARE(child<QLabel>(&home, "lblBal")->text(), QStringLiteral("1700,5"));

        // A lending without a reason and without keeping the earlier balance.
        QTest::mouseClick(child<QPushButton>(&home, "cmdOdol"), Qt::LeftButton);
        auto* lend = pageOf<LendPage>(home, HomePage::Operation::Lend);
        ProgramFixture::typeInto(child<QLineEdit>(lend, "txtTo"), QStringLiteral("Ольга"));
        ProgramFixture::typeInto(child<QLineEdit>(lend, "txtSum"), QStringLiteral("300.25"));
        // With the box unchecked the lending adds no earlier balance. Enter is pressed in the sum
        // box because no reason is typed, and 1700,5 − 300,25 = 1400,25.
        clickOption(child<QCheckBox>(lend, "chkAddToList"));
        QVERIFY(!child<QCheckBox>(lend, "chkAddToList")->isChecked());
        f.dialogs.answerYes();
        ProgramFixture::pressEnterIn(child<QLineEdit>(lend, "txtSum"));
        QCOMPARE(child<QLabel>(&home, "lblBal")->text(), QStringLiteral("1400,25"));
        // mid(1) skips the extension question asked while creating. The name was asked as a text
        // prompt, which questionsOf leaves out.
        QCOMPARE(
            questionsOf(f.dialogs).mid(1),
            QStringList({"Вы уверены, что хотите добавить 1500,5 и.е. к вашему балансу?",
                         "Очистить этот список?", "Вы уверены, что хотите занять 200 и.е. у Пётр?",
                         "Вы уверены, что хотите одолжить 300,25 и.е. ?"}));

        // A phone entry, handed to the record when the phone book closes.
        QTest::mouseClick(child<QPushButton>(&home, "cmdPhones"), Qt::LeftButton);
        PhoneBookWindow* phones = f.program->tools().phoneBook();
        QVERIFY(phones && phones->isVisible());
        f.dialogs.answerText(QStringLiteral("Мама"));
        // Two text answers, the name and then the number. The record keeps the number without its
        // outer spaces, joined to the name by a tab.
        f.dialogs.answerText(QStringLiteral(" +7 900 123-45-67 "));
        QTest::mouseClick(child<QPushButton>(phones, "cmdAdd"), Qt::LeftButton);
        QCOMPARE(child<QListWidget>(phones, "List")->count(), 1);
        QTest::mouseClick(child<QPushButton>(phones, "cmdClose"), Qt::LeftButton);
        // The entry reaches phones slot 1 once cmdClose is clicked.
        QCOMPARE(f.program->context().budget.data().phones.slot(1),
                 QStringLiteral("Мама\t+7 900 123-45-67"));

        // A notebook text, typed and still open when the user saves from the home page.
        QTest::mouseClick(child<QPushButton>(&home, "cmdNote"), Qt::LeftButton);
        NotebookWindow* note = f.program->tools().notebook();
        QVERIFY(note && note->isVisible());
        // Clicking the viewport gives the text edit focus, so the typed keys go to it.
        QTest::mouseClick(child<QPlainTextEdit>(note, "txtNote")->viewport(), Qt::LeftButton);
        typeText(child<QPlainTextEdit>(note, "txtNote"), QStringLiteral("Отдать [долг] Петру"));
        // Return splits the note in two; the file gets two CRLF lines.
        QTest::keyClick(child<QPlainTextEdit>(note, "txtNote"), Qt::Key_Return);
        typeText(child<QPlainTextEdit>(note, "txtNote"), QStringLiteral("Ольга вернёт в мае"));

        QTest::mouseClick(child<QPushButton>(&home, "cmdSave"), Qt::LeftButton);
        QVERIFY(!f.program->context().budget.state().DataChanged);
        // After the save the notebook is closed or hidden, and the text typed in it is already in
        // the file.
        QVERIFY(!f.program->tools().notebook() || !f.program->tools().notebook()->isVisible());

        // Counts the dialogs shown so far, so only those raised by the close are compared.
        const int asked = f.dialogs.shown().size();
        f.dialogs.answerYes();
        home.close();
        QCOMPARE(f.dialogs.texts().mid(asked), QStringList({LeaveQuestion}));
        QCOMPARE(f.quits, 1);
        f.end();

        // The lending line ends with an empty field after its last tab. The note's typed opening
        // bracket appears as a brace, as this expected text requires.
        const QString expected =
            QStringLiteral("type=Kvora60st\r\n[user]\r\nname=Иван Петров\r\nbal=1400,25\r\n"
                           "iecap=рубли\r\nieshort=р.\r\npass=\r\n[oldbal]\r\n"
                           "bal1=1500,5\t15.03.2024\r\n[oldzan]\r\n"
                           "zan1=200\t15.03.2024\tПётр\tремонт\r\n[oldodol]\r\n"
                           "oldodol1=300,25\t15.03.2024\tОльга\t\r\n[rashod]\r\n[dohod]\r\n"
                           "d1=1500,5\t15.03.2024\tЗарплата\r\n[phones]\r\n"
                           "p1=Мама\t+7 900 123-45-67\r\n[notes]\r\n"
                           "Отдать {долг] Петру\r\nОльга вернёт в мае\r\n\r\n");
        KVORA_COMPARE_TEXT(DecodeText(ReadBytes(file)), expected);
        QCOMPARE(ReadBytes(file), EncodeText(expected));
        QVERIFY(!QFile::exists(f.workFile()));
        // The settings file beside the program now names the new file as Last.
        QCOMPARE(ReadBytes(f.path(QStringLiteral("kvorase.ini"))),
                 EncodeText(QStringLiteral("[general]\r\nLast=") + file +
                            QStringLiteral("\r\nbackup=0\r\n\r\n")));
        QCOMPARE(f.dialogs.unusedAnswers(), 0);
    }

    // After a create, the way back to the open/create screen and Enter open the new budget;
    // they never overwrite it.
    void twoEntersAfterACreateKeepTheBudget()
    {
        ProgramFixture f;
        QVERIFY(f.start());
        f.clickSplash();
        OpenScreen& login = f.login();
        const QString file = f.path(QStringLiteral("семья.kv6"));
        ProgramFixture::typeInto(child<QLineEdit>(&login, "txtFile"), file);
        // The typed path already ends in .kv6, so Enter creates the file without the extension
        // question.
        ProgramFixture::pressEnterIn(child<QLineEdit>(&login, "txtFile"));
        HomePage& home = f.home();
        QCOMPARE(ProgramFixture::shownWindows(), QStringList({"frmMain"}));
        f.dialogs.answerText(QStringLiteral("Вера"));
        QTest::mouseClick(child<QAbstractButton>(&home, "cmdNewName"), Qt::LeftButton);

        // Home, saving on the way.
        f.dialogs.answerYes();
        // The name change left the data unsaved, so leaving for the open/create screen asks to
        // save; the queued Yes saves first.
        QTest::mouseClick(child<QAbstractButton>(&home, "cmdHome"), Qt::LeftButton);
        QCOMPARE(ProgramFixture::shownWindows(), QStringList({"frmLogin"}));
        // The screen comes back set to open, with the file's name filled in, so the next Enter
        // opens the budget rather than creating it again.
        QVERIFY(child<QRadioButton>(&login, "Option2")->isChecked());
        QCOMPARE(child<QLineEdit>(&login, "txtFile")->text(), file);
        // The saved bytes are kept so the test can show that reopening leaves the file unchanged.
        const QByteArray saved = ReadBytes(file);
        QVERIFY(saved.startsWith("type=Kvora60st"));

        f.dialogs.clearShown();
        ProgramFixture::pressEnterIn(child<QLineEdit>(&login, "txtFile"));
        QVERIFY2(f.dialogs.shown().isEmpty(), qPrintable(f.dialogs.texts().join('|')));
        QCOMPARE(ProgramFixture::shownWindows(), QStringList({"frmMain"}));
        // The name comes back as saved on the way out, so it was read from the file.
        QCOMPARE(child<QLabel>(&home, "lblName")->text(), QStringLiteral("Вера"));
        QCOMPARE(ReadBytes(file), saved);
        QCOMPARE(f.dialogs.unusedAnswers(), 0);
    }

    // In either cipher; the strong one at the costs the program derives its keys at.
    void fileProtectedThroughTheProgramOpensAgainWithItsPassword_data()
    {
        QTest::addColumn<bool>("strong");
        QTest::newRow("original cipher") << false;
        QTest::newRow("strong cipher") << true;
    }
    void fileProtectedThroughTheProgramOpensAgainWithItsPassword()
    {
        QFETCH(bool, strong);
        ProgramFixture f;
        const QString file = f.path(QStringLiteral("budget.kv6"));
        const QString plain = QStringLiteral(
            "type=Kvora60st\r\n[user]\r\nname=Вера\r\nbal=10\r\niecap=рубли\r\nieshort=р.\r\n"
            "pass=\r\n[oldbal]\r\n[oldzan]\r\n[oldodol]\r\n[rashod]\r\n[dohod]\r\n[phones]\r\n"
            "[notes]\r\n\r\n\r\n");
        QVERIFY(WriteText(file, plain));
        QVERIFY(f.start({file}));
        HomePage& home = f.home();
        QCOMPARE(ProgramFixture::shownWindows(), QStringList({"frmMain"}));

        // Tools, Security: a new password, typed twice.
        child<QAction>(&home, "mnuItemProtect")->trigger();
        PasswordDialog* pass = f.program->passwordDialog();
        QVERIFY(pass);
        // The home page stays in sight behind the dialog, which it waits for.
        QCOMPARE(ProgramFixture::shownWindows(), QStringList({"frmMain", "frmPass"}));
        QCOMPARE(pass->parentWidget(), &home);
        // WindowModal blocks only the home page, which stays shown behind the dialog.
        QCOMPARE(pass->windowModality(), Qt::WindowModal);
        QVERIFY(child<QRadioButton>(pass, "opNewP")->isChecked());
        ProgramFixture::typeInto(child<QLineEdit>(pass, "txtNewP"), QStringLiteral("ключ"));
        ProgramFixture::typeInto(child<QLineEdit>(pass, "txtConfP"), QStringLiteral("ключ"));
        // A new password starts strong; the original cipher is the user's own choice.
        QVERIFY(child<QCheckBox>(pass, "chkStrong")->isChecked());
        // Unchecking chkStrong picks the original cipher for this row.
        if (!strong)
            clickOption(child<QCheckBox>(pass, "chkStrong"));
        QTest::mouseClick(child<QPushButton>(pass, "cmdReady"), Qt::LeftButton);
        // Activation only sets the protection; the file changes on the next save.
        QCOMPARE(f.dialogs.texts(), QStringList({"Пароль успешно активирован. Чтобы сохранить все "
                                                 "изменения, сохраните Ваш файл."}));
        // Deletes the dialog queued for deletion, so the list of shown windows holds the home page
        // alone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(ProgramFixture::shownWindows(), QStringList({"frmMain"}));
        QTest::mouseClick(child<QPushButton>(&home, "cmdSave"), Qt::LeftButton);
        QVERIFY(!QFile::exists(f.workFile()));
        // This Yes answers the leave question raised by the close below.
        f.dialogs.answerYes();
        home.close();
        QCOMPARE(f.quits, 1);
        f.end();

        QVERIFY(!ReadBytes(file).startsWith("type="));
        // Only the strong cipher writes this header line first; both ciphers hide the plain type=
        // start.
        QCOMPARE(ReadBytes(file).startsWith("KVORA-SEALED-1\n"), strong);
        // Deciphered, the text equals the plain one with Kvora60st turned into Kvora60cr and the
        // password written after pass=.
        KVORA_COMPARE_TEXT(DecodeText(decipheredBytes(file, QStringLiteral("ключ"))),
                           QString(plain)
                               .replace(QStringLiteral("Kvora60st"), QStringLiteral("Kvora60cr"))
                               .replace(QStringLiteral("pass="), QStringLiteral("pass=ключ")));

        // Named on the command line again, it waits for the password, then opens.
        f.dialogs.clearShown();
        // Started again with the same file on the command line, the enciphered budget needs its
        // password. The open/create screen appears with focus in the password box.
        QVERIFY(f.start({file}));
        QCOMPARE(ProgramFixture::shownWindows(), QStringList({"frmLogin"}));
        QCOMPARE(f.login().focusWidget(), child<QLineEdit>(&f.login(), "txtPass"));
        typeText(child<QLineEdit>(&f.login(), "txtPass"), QStringLiteral("ключ"));
        ProgramFixture::pressEnterIn(child<QLineEdit>(&f.login(), "txtPass"));
        QVERIFY2(f.dialogs.shown().isEmpty(), qPrintable(f.dialogs.texts().join('|')));
        QCOMPARE(ProgramFixture::shownWindows(), QStringList({"frmMain"}));
        QCOMPARE(child<QLabel>(&f.home(), "lblName")->text(), QStringLiteral("Вера"));
        // FileCrypted records that the open budget was read enciphered.
        QVERIFY(f.program->context().budget.state().FileCrypted);
        QVERIFY(!QFile::exists(f.workFile()));
        // The dialog shows the cipher the file came in.
        child<QAction>(&f.home(), "mnuItemProtect")->trigger();
        QVERIFY(f.program->passwordDialog());
        // The strong checkbox matches the cipher the file was read in.
        QCOMPARE(child<QCheckBox>(f.program->passwordDialog(), "chkStrong")->isChecked(), strong);
        QTest::mouseClick(child<QPushButton>(f.program->passwordDialog(), "cmdCancel"),
                          Qt::LeftButton);
    }
};

KVORA_TEST_MAIN(TestWholeRoad)
#include "TestWholeRoad.moc"
