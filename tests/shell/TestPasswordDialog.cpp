/*
 * Drives the password dialog through its three choices: set a new password, change it, or remove
 * it. Each test first sets the budget's protection through a PassFixture, which builds and shows
 * the dialog and calls offerChoicesForOpenFile. It then finds controls by object name, types into
 * them, and clicks Готово or leaves another way. Finally it checks the messages the fake dialogs
 * recorded, the budget's password, encryption flag and cipher format, and whether the home page
 * came back. The data-driven tests pair each typed combination with the single message and the end
 * state it must produce.
 */
#include "ChildControl.h"
#include "FakeNavigator.h"
#include "RecordFiles.h"
#include "TestMain.h"
#include "WindowFixture.h"
#include "shell/PasswordDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

using namespace kvora;
using namespace kvora::test;

namespace {

// Shown with an exclamation icon when the new password and its confirmation differ; the dialog
// stays open and the stored password is unchanged.
const QString Mismatch = QStringLiteral(
    "Обнаружено несовпадение введенного пароля и его подтверждения. Повторите ввод.");
// Reported for a change when the typed old password differs from the stored one, even only in
// letter case; it uses the information icon and comes before any mismatch check.
const QString WrongOld = QStringLiteral("Неправильно введен старый пароль! Убедитесь, что "
                                        "вводите его в нужном регистре и на нужном языке!");
// The removal counterpart of WrongOld, shown with an information icon when the password typed to
// remove protection does not match the stored one.
const QString WrongForRemoval = QStringLiteral("Неправильно введен пароль! Убедитесь, что "
                                               "вводите его в нужном регистре и на нужном языке!");
// Shown for an empty new password, both when setting and when changing, with an information icon
// rather than an exclamation.
const QString Empty = QStringLiteral("Пароль не может быть пустым.");
// Shown with an exclamation icon when the new password holds a character the file cannot store,
// such as ü, ☺ or ✓; Cyrillic letters including Ё, Latin letters, digits, spaces and punctuation
// pass.
const QString OutsideCodePage = QStringLiteral(
    "Пароль может содержать только русские и латинские буквы, цифры и знаки препинания.");

// The dialog as the home page's menu opens it, over a stand-in home page that it hides.
struct PassFixture : WindowFixture
{
    // Stands in for the home page. The dialog hides it, and a finished or cancelled dialog must
    // make it visible again.
    QWidget homePage;
    // A QPointer, so the fixture and the tests can tell when the dialog has destroyed itself: it
    // then reads null.
    QPointer<PasswordDialog> dialog;

    // Protection is set before the dialog is built, and offerChoicesForOpenFile runs after show.
    // The enabled choices therefore follow the password given here: an empty one offers only a new
    // password, any other offers change and removal.
    explicit PassFixture(const QString& password, CipherFormat format = CipherFormat::Original)
    {
        app.budget.setProtection(password, format);
        navigator.home = &homePage;
        dialog = new PasswordDialog(app, navigator);
        dialog->show();
        dialog->offerChoicesForOpenFile();
    }
    // If the dialog already deleted itself, the QPointer is null and deleting it does nothing, so
    // a test that closes the dialog frees nothing twice.
    ~PassFixture() { delete dialog; }
    // Clears the field even when it is disabled, but types only into an enabled one. A field the
    // chosen option greys out therefore ends up empty whatever the test row holds; for example, a
    // removal leaves txtNewP and txtConfP blank.
    void type(QLineEdit* box, const QString& text)
    {
        box->clear();
        if (box->isEnabled())
            typeText(box, text);
    }
};

// The dialog's choices and fields, found by their names.
struct PassControls
{
    // Each control is looked up by object name in the dialog, so these names must match the ones
    // the dialog gives its controls.
    explicit PassControls(const PasswordDialog& dialog)
        : opNewP(child<QRadioButton>(&dialog, "opNewP")),
          opChangeP(child<QRadioButton>(&dialog, "opChangeP")),
          opDelP(child<QRadioButton>(&dialog, "opDelP")),
          lblOldP(child<QLabel>(&dialog, "lblOldP")), txtOldP(child<QLineEdit>(&dialog, "txtOldP")),
          lblNewP(child<QLabel>(&dialog, "lblNewP")), txtNewP(child<QLineEdit>(&dialog, "txtNewP")),
          lblConfP(child<QLabel>(&dialog, "lblConfP")),
          txtConfP(child<QLineEdit>(&dialog, "txtConfP"))
    {}
    QRadioButton* opNewP;
    QRadioButton* opChangeP;
    QRadioButton* opDelP;
    QLabel* lblOldP;
    QLineEdit* txtOldP;
    QLabel* lblNewP;
    QLineEdit* txtNewP;
    QLabel* lblConfP;
    QLineEdit* txtConfP;
};

} // namespace

// Registers CipherFormat with Qt's meta-type system, which addColumn<CipherFormat> and QFETCH need
// to carry it in data rows.
Q_DECLARE_METATYPE(CipherFormat)

class TestPasswordDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Covers a file without a password. Only the new-password option is open and chosen, the
    // old-password field is greyed, every password field hides what is typed, and every control
    // has an accessible name.
    void plainFileOffersOnlyANewPassword()
    {
        // Uses braces rather than parentheses, because PassFixture f(QString()) would declare a
        // function instead of an object.
        PassFixture f{QString()};
        const PassControls d(*f.dialog);
        QCOMPARE(f.dialog->windowTitle(), QStringLiteral("Служба безопасности Talvenor Kvora"));
        QVERIFY(d.opNewP->isChecked() && d.opNewP->isEnabled());
        QVERIFY(!d.opChangeP->isEnabled());
        QVERIFY(!d.opDelP->isEnabled());
        QVERIFY(!d.lblOldP->isEnabled() && !d.txtOldP->isEnabled());
        QVERIFY(d.txtNewP->isEnabled() && d.txtConfP->isEnabled() && d.lblConfP->isEnabled());
        for (QLineEdit* box : {d.txtOldP, d.txtNewP, d.txtConfP})
            QCOMPARE(box->echoMode(), QLineEdit::Password);
        QCOMPARE(d.txtConfP->accessibleName(), QStringLiteral("Подтверждение:"));
        // An empty list means no control in the dialog lacks an accessible name.
        QCOMPARE(controlsWithoutAccessibleName(f.dialog), QStringList());
    }

    void protectedFileOffersChangeAndRemoval()
    {
        // A protected file opens with change chosen and removal offered but not chosen. Choosing
        // removal keeps the old-password field and greys the new and confirmation fields, since
        // only the current password is typed to remove it.
        PassFixture f(QStringLiteral("пароль"));
        const PassControls d(*f.dialog);
        QVERIFY(d.opChangeP->isChecked());
        QVERIFY(!d.opNewP->isEnabled());
        QVERIFY(d.opDelP->isEnabled() && !d.opDelP->isChecked());
        QVERIFY(d.txtOldP->isEnabled() && d.txtNewP->isEnabled() && d.txtConfP->isEnabled());

        clickOption(d.opDelP);
        QVERIFY(d.opDelP->isChecked());
        QVERIFY(d.lblOldP->isEnabled() && d.txtOldP->isEnabled());
        QVERIFY(!d.lblNewP->isEnabled() && !d.txtNewP->isEnabled());
        QVERIFY(!d.lblConfP->isEnabled() && !d.txtConfP->isEnabled());
    }

    // Each row gives the open file's password, the option clicked, the three typed texts, the one
    // message expected, whether the dialog closes, and the password the budget holds afterwards.
    void readyRunsTheChosenBranch_data()
    {
        QTest::addColumn<QString>("password"); // of the open file
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<QString>("confText");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("passwordAfter");

        // The three success messages each use the information icon and close the dialog. They tell
        // the user to save, and the test checks that the budget is still not marked as changed.
        const QString set = QStringLiteral("Пароль успешно активирован. Чтобы сохранить все "
                                           "изменения, сохраните Ваш файл.");
        const QString changed = QStringLiteral(
            "Пароль успешно изменен. Чтобы сохранить все изменения, сохраните Ваш файл.");
        const QString removed = QStringLiteral(
            "Пароль успешно удален. Чтобы сохранить все изменения, сохраните Ваш файл.");
        QTest::newRow("new") << ""
                             << "opNewP"
                             << ""
                             << "Ключ"
                             << "Ключ" << set << true << "Ключ";
        // The confirmation differs from the new password only in the case of its first letter,
        // which is already a mismatch.
        QTest::newRow("new, mismatch") << ""
                                       << "opNewP"
                                       << ""
                                       << "Ключ"
                                       << "ключ" << Mismatch << false << "";
        QTest::newRow("new, empty") << ""
                                    << "opNewP"
                                    << ""
                                    << ""
                                    << "" << Empty << false << "";
        // Cyrillic with Ё, Latin letters, a digit, a hyphen, a space and an exclamation mark are
        // all accepted in one password.
        QTest::newRow("new, letters, digits and punctuation")
            << ""
            << "opNewP"
            << ""
            << "Ёж-2 ok!"
            << "Ёж-2 ok!" << set << true << "Ёж-2 ok!";
        QTest::newRow("new, a letter the file cannot hold")
            << ""
            << "opNewP"
            << ""
            << "Müller1"
            << "Müller1" << OutsideCodePage << false << "";
        QTest::newRow("new, a picture character")
            << ""
            << "opNewP"
            << "" << QStringLiteral("ключ☺") << QStringLiteral("ключ☺") << OutsideCodePage << false
            << "";
        // A refused new character leaves the old password in place, even though the old one was
        // typed correctly.
        QTest::newRow("change to a character the file cannot hold")
            << "старый"
            << "opChangeP"
            << "старый"
            << "новый✓"
            << "новый✓" << OutsideCodePage << false << "старый";
        // A file written before such passwords were refused holds "?" for the letter.
        QTest::newRow("change, old typed as before it was stored")
            << "M?ller1"
            << "opChangeP"
            << "Müller1"
            << "новый"
            << "новый" << changed << true << "новый";
        QTest::newRow("change") << "старый"
                                << "opChangeP"
                                << "старый"
                                << "новый"
                                << "новый" << changed << true << "новый";
        // "Старый" against the stored "старый" is refused, so the old-password check is case
        // sensitive.
        QTest::newRow("change, old in other letter case")
            << "старый"
            << "opChangeP"
            << "Старый"
            << "новый"
            << "новый" << WrongOld << false << "старый";
        // Both the old password and the confirmation are wrong here, yet WrongOld is the only
        // message shown, so the old password is checked first.
        QTest::newRow("change, wrong old reported before a mismatch")
            << "старый"
            << "opChangeP"
            << "иной"
            << "новый"
            << "другой" << WrongOld << false << "старый";
        QTest::newRow("change, mismatch") << "старый"
                                          << "opChangeP"
                                          << "старый"
                                          << "новый"
                                          << "другой" << Mismatch << false << "старый";
        // Changing to an empty password is refused and keeps the old one; it is not treated as a
        // removal.
        QTest::newRow("change to empty") << "старый"
                                         << "opChangeP"
                                         << "старый"
                                         << ""
                                         << "" << Empty << false << "старый";
        QTest::newRow("remove") << "старый"
                                << "opDelP"
                                << "старый"
                                << ""
                                << "" << removed << true << "";
        // Removal also compares case sensitively: "СТАРЫЙ" does not remove "старый".
        QTest::newRow("remove, wrong password") << "старый"
                                                << "opDelP"
                                                << "СТАРЫЙ"
                                                << ""
                                                << "" << WrongForRemoval << false << "старый";
    }
    void readyRunsTheChosenBranch()
    {
        QFETCH(QString, password);
        QFETCH(QString, option);
        QFETCH(QString, oldText);
        QFETCH(QString, newText);
        QFETCH(QString, confText);
        QFETCH(QString, message);
        QFETCH(bool, closes);
        QFETCH(QString, passwordAfter);

        PassFixture f(password);
        PasswordDialog& d = *f.dialog;
        // Hidden here so that the later visibility check shows whether the dialog brought the home
        // page back.
        f.homePage.hide();
        clickOption(child<QRadioButton>(&d, option));
        f.type(child<QLineEdit>(&d, "txtOldP"), oldText);
        f.type(child<QLineEdit>(&d, "txtNewP"), newText);
        f.type(child<QLineEdit>(&d, "txtConfP"), confText);
        QTest::mouseClick(child<QPushButton>(&d, "cmdReady"), Qt::LeftButton);

        // texts() lists every message the fake dialogs recorded, so a second message, or none at
        // all, fails this check.
        QCOMPARE(f.dialogs.texts(), QStringList({message}));
        // Only the mismatch and code-page messages warn. Wrong passwords, an empty one and every
        // success use the information icon.
        const MsgIcon icon = message == Mismatch || message == OutsideCodePage
                                 ? MsgIcon::Exclamation
                                 : MsgIcon::Information;
        QCOMPARE(f.dialogs.last().icon, icon);
        QCOMPARE(f.app.budget.state().FilePassword, passwordAfter);
        // A protected file always has a password, a plain one never.
        QCOMPARE(f.app.budget.state().FileCrypted, !passwordAfter.isEmpty());
        // Setting, changing or removing the password never marks the data as changed, even though
        // the success messages ask the user to save.
        QVERIFY(!f.app.budget.state().DataChanged);
        // The home page is back exactly when the dialog closed; a refused entry keeps it hidden.
        QCOMPARE(f.homePage.isVisible(), closes);
        if (closes) {
            // QTRY_VERIFY runs the event loop until the QPointer reads null, so the dialog may go
            // away after the click returns rather than during it.
            QTRY_VERIFY(f.dialog.isNull());
            QCOMPARE(f.navigator.calls, QStringList({"showHome"}));
        } else {
            QVERIFY(d.isVisible());
            // After a refusal the typed texts stay in their fields, so the user can correct them.
            QCOMPARE(child<QLineEdit>(&d, "txtOldP")->text(), oldText);
            QCOMPARE(child<QLineEdit>(&d, "txtConfP")->text(), confText);
        }
    }

    // The dialog says plainly what each cipher is worth, offers the strong one ticked for a new
    // password, and shows a protected file's own format. It means nothing for a removal.
    void strongCipherBoxFollowsTheOpenFile_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<CipherFormat>("format");
        QTest::addColumn<bool>("ticked");
        // A plain file shows the box ticked for the new password. A protected file shows its own
        // format: ticked for Sealed, unticked for Original.
        QTest::newRow("plain file") << "" << CipherFormat::Original << true;
        QTest::newRow("original cipher") << "ключ" << CipherFormat::Original << false;
        QTest::newRow("sealed") << "ключ" << CipherFormat::Sealed << true;
    }
    void strongCipherBoxFollowsTheOpenFile()
    {
        QFETCH(QString, password);
        QFETCH(CipherFormat, format);
        QFETCH(bool, ticked);
        PassFixture f(password, format);
        auto* strong = child<QCheckBox>(f.dialog, "chkStrong");
        QCOMPARE(strong->text(),
                 QStringLiteral("Надёжное шифрование (файл не откроется в старых версиях Kvora)"));
        QVERIFY(child<QLabel>(f.dialog, "Label2")
                    ->text()
                    .contains(QStringLiteral("простое шифрование: защищает от случайного "
                                             "просмотра, но не от знающего человека")));
        QCOMPARE(strong->isChecked(), ticked);
        QVERIFY(strong->isEnabled());
        // Only a protected file can choose removal. Switching to it greys the box, and switching
        // back to change enables it again.
        if (!password.isEmpty()) {
            clickOption(child<QRadioButton>(f.dialog, "opDelP"));
            QVERIFY2(!strong->isEnabled(), "removing the password leaves no cipher to choose");
            clickOption(child<QRadioButton>(f.dialog, "opChangeP"));
            QVERIFY(strong->isEnabled());
        }
    }

    // The box, as it stands on Готово, decides the format of the saves that follow; a removed
    // password leaves a plain file.
    void strongCipherBoxChoosesTheFormat_data()
    {
        QTest::addColumn<CipherFormat>("before");
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("click");
        QTest::addColumn<CipherFormat>("after");
        const CipherFormat original = CipherFormat::Original;
        const CipherFormat sealed = CipherFormat::Sealed;
        QTest::newRow("new, left ticked") << original << "opNewP" << false << sealed;
        QTest::newRow("new, unticked") << original << "opNewP" << true << original;
        QTest::newRow("change, original kept") << original << "opChangeP" << false << original;
        QTest::newRow("change to sealed") << original << "opChangeP" << true << sealed;
        QTest::newRow("change, sealed kept") << sealed << "opChangeP" << false << sealed;
        QTest::newRow("change back to original") << sealed << "opChangeP" << true << original;
        QTest::newRow("remove a sealed file's password") << sealed << "opDelP" << false << original;
    }
    void strongCipherBoxChoosesTheFormat()
    {
        QFETCH(CipherFormat, before);
        QFETCH(QString, option);
        QFETCH(bool, click);
        QFETCH(CipherFormat, after);
        // A new password needs a plain file, so fresh rows start with no password. The others
        // start protected by "старый" in the before format.
        const bool fresh = option == QLatin1String("opNewP");
        PassFixture f(fresh ? QString() : QStringLiteral("старый"), before);
        PasswordDialog& d = *f.dialog;
        clickOption(child<QRadioButton>(&d, option));
        // One click toggles the box from where the open file left it. "new, unticked" starts
        // ticked on a plain file and ends Original; "change to sealed" starts unticked on an
        // Original file and ends Sealed.
        if (click)
            clickOption(child<QCheckBox>(&d, "chkStrong"));
        // The same texts go in for every option. Because type leaves disabled fields empty, a new
        // password gets no old text and a removal uses only "старый".
        f.type(child<QLineEdit>(&d, "txtOldP"), QStringLiteral("старый"));
        f.type(child<QLineEdit>(&d, "txtNewP"), QStringLiteral("новый"));
        f.type(child<QLineEdit>(&d, "txtConfP"), QStringLiteral("новый"));
        QTest::mouseClick(child<QPushButton>(&d, "cmdReady"), Qt::LeftButton);
        QCOMPARE(f.dialogs.shown().size(), 1);
        QCOMPARE(f.dialogs.last().icon, MsgIcon::Information);
        // A removal ends in Original whatever the box showed, and only a removal leaves the file
        // unencrypted.
        QCOMPARE(f.app.budget.state().FileFormat, after);
        QCOMPARE(f.app.budget.state().FileCrypted, option != QLatin1String("opDelP"));
        QVERIFY(!f.app.budget.state().DataChanged);
    }

    void enterPressesReady()
    {
        PassFixture f{QString()};
        f.type(child<QLineEdit>(f.dialog, "txtNewP"), QStringLiteral("a"));
        // Return in the new-password field acts as the ready button: with "a" typed and no
        // confirmation, the mismatch message appears.
        QTest::keyClick(child<QLineEdit>(f.dialog, "txtNewP"), Qt::Key_Return);
        QCOMPARE(f.dialogs.texts(), QStringList({Mismatch}));
    }

    void cancellingChangesNothingAndShowsTheHomePage_data()
    {
        QTest::addColumn<QString>("way");
        // Three ways out: the cancel button, closing the window, and the Escape key.
        QTest::newRow("cancel button") << "cmdCancel";
        QTest::newRow("close box") << "close";
        QTest::newRow("escape") << "escape";
    }
    void cancellingChangesNothingAndShowsTheHomePage()
    {
        QFETCH(QString, way);
        PassFixture f(QStringLiteral("старый"));
        f.homePage.hide();
        f.type(child<QLineEdit>(f.dialog, "txtOldP"), QStringLiteral("старый"));
        f.type(child<QLineEdit>(f.dialog, "txtNewP"), QStringLiteral("новый"));
        f.type(child<QLineEdit>(f.dialog, "txtConfP"), QStringLiteral("новый"));
        if (way == QLatin1String("cmdCancel"))
            QTest::mouseClick(child<QPushButton>(f.dialog, "cmdCancel"), Qt::LeftButton);
        else if (way == QLatin1String("close"))
            f.dialog->close();
        else
            QTest::keyClick(f.dialog, Qt::Key_Escape);
        // Every way out destroys the dialog, shows the home page again, and keeps the old password
        // and encryption. No message is shown, even though valid change texts were typed.
        QTRY_VERIFY(f.dialog.isNull());
        QVERIFY(f.homePage.isVisible());
        QCOMPARE(f.app.budget.state().FilePassword, QStringLiteral("старый"));
        QVERIFY(f.app.budget.state().FileCrypted);
        QVERIFY(f.dialogs.shown().isEmpty());
    }
};

KVORA_TEST_MAIN(TestPasswordDialog)
#include "TestPasswordDialog.moc"
