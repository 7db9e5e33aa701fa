/*
 * Exercises the open/create screen through its widgets, which are found by object name, over a
 * scratch program folder. LoginFixture builds the screen lazily on first use. Its choose sets the
 * radio button, file name and password, go clicks the main button, and succeeded reads the outcome
 * as the home page shown and the screen hidden. Answers to questions and file dialogs are queued
 * on the fake dialogs before go. The cases then compare the texts shown, the progress and
 * navigator calls, the budget's state and the bytes on disk. writeBudget prepares files through a
 * separate context, so the fixture's dialogs record only what the screen does.
 */
#include "ChildControl.h"
#include "EditRecord.h"
#include "FakeNavigator.h"
#include "RecordFiles.h"
#include "ScratchFiles.h"
#include "TestMain.h"
#include "Typing.h"
#include "WindowFixture.h"
#include "core/AppContext.h"
#include "shell/OpenScreen.h"
#include "storage/Files.h"
#include "storage/Saving.h"
#include "storage/SealedBudgets.h"
#include "storage/SealedFile.h"
#include "storage/Settings.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cerrno>
#include <stdexcept>

using namespace kvora;
using namespace kvora::test;

namespace {

const QString NotFound = QStringLiteral("Не найден файл:");
// Exact texts of the create flow's two questions. The cases compare whole lists of shown texts
// against them, so the wording here must match the screen's exactly.
const QString ExtensionQuestion =
    QStringLiteral("Файл должен иметь расширение .kv6. Добавить это расширение и продолжить?");
const QString OverwriteQuestion = QStringLiteral("Файл уже существует. Перезаписать?");

// Saves a budget of "Анна" with a balance of 12,5 at path, protected in format when password
// is given.
void writeBudget(const QString& folder, const QString& path, const QString& password,
                 CipherFormat format = CipherFormat::Original)
{
    // A context of its own, so the dialogs and progress it records stay apart from those of the
    // fixture under test.
    FakeDialogs dialogs;
    FakeProgress progress;
    AppContext maker(dialogs, progress);
    // AppDir is set with a trailing slash, the same way the other cases build it.
    maker.budget.setAppDir(folder + QLatin1Char('/'));
    UserData record;
    record.name = QStringLiteral("Анна");
    record.bal = 12.5;
    // The same currency names a fresh budget gets, as the created-file case checks.
    record.iecap = QStringLiteral("рубли");
    record.ieshort = QStringLiteral("р.");
    maker.budget.replaceRecord(record);
    maker.budget.setCurrentFile(path);
    // An empty password leaves the budget unprotected; format matters only when a password is
    // given.
    maker.budget.setProtection(password, format);
    // Cheap seal costs keep the sealed files these cases write quick to make.
    maker.sealCosts = CheapSealCosts;
    SaveDataFile(maker);
    // Any dialog here means the save failed or warned; their texts are joined into the failure
    // message.
    QVERIFY2(dialogs.shown().isEmpty(), qPrintable(dialogs.texts().join(QLatin1Char('|'))));
    QVERIFY(FileExists(path));
}

// The open/create screen over a scratch program folder, with a stand-in home page.
struct LoginFixture : WindowFixture
{
    // The navigator shows this page as home; its visibility is half of succeeded, and its title
    // carries the home caption.
    QWidget homePage;
    std::unique_ptr<OpenScreen> login;

    LoginFixture() { navigator.home = &homePage; }
    // Built on the first call, so a case can set the settings or the last file before the screen
    // is built and reads them.
    OpenScreen& screen()
    {
        if (!login) {
            login = std::make_unique<OpenScreen>(app, navigator);
            navigator.login = login.get();
            login->show();
        }
        return *login;
    }
    // Option2 chooses open and Option1 create. The password box is filled even when create leaves
    // it disabled.
    void choose(bool open, const QString& name, const QString& password = QString())
    {
        child<QRadioButton>(&screen(), open ? "Option2" : "Option1")->click();
        child<QLineEdit>(&screen(), "txtFile")->setText(name);
        child<QLineEdit>(&screen(), "txtPass")->setText(password);
    }
    void go() { QTest::mouseClick(child<QPushButton>(&screen(), "cmdGo"), Qt::LeftButton); }
    // Both halves are needed: a refused action leaves the screen visible, and the home page shows
    // only after a real open or create.
    bool succeeded() { return homePage.isVisible() && !screen().isVisible(); }
};

} // namespace

// Lets the data-driven cases carry CipherFormat in their columns.
Q_DECLARE_METATYPE(CipherFormat)

class TestOpenScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadsWithCreateChosenAndThePasswordGroupDisabled()
    {
        LoginFixture f;
        OpenScreen& screen = f.screen();
        QCOMPARE(screen.windowTitle(), AppTitle);
        // The screen starts maximized.
        QVERIFY(screen.windowState() & Qt::WindowMaximized);
        QVERIFY(child<QRadioButton>(&screen, "Option1")->isChecked());
        QVERIFY(child<QLineEdit>(&screen, "txtFile")->text().isEmpty());
        // Create is chosen at first, so the password group, its label and its box all start
        // disabled.
        QVERIFY(!child<QGroupBox>(&screen, "framePass")->isEnabled());
        QVERIFY(!child<QLabel>(&screen, "Label5")->isEnabled());
        QVERIFY(!child<QLineEdit>(&screen, "txtPass")->isEnabled());
        QCOMPARE(child<QLineEdit>(&screen, "txtPass")->echoMode(), QLineEdit::Password);
        QCOMPARE(child<QLineEdit>(&screen, "txtFile")->accessibleName(),
                 QStringLiteral("Введите имя файла или укажите его явно, нажав на кнопку Обзор."));
        QCOMPARE(child<QLineEdit>(&screen, "txtPass")->accessibleName(),
                 QStringLiteral("Если ваш файл защищен паролем, введите его сейчас:"));
        // Every control must carry an accessible name; the helper lists the controls that lack
        // one.
        QCOMPARE(controlsWithoutAccessibleName(&screen), QStringList());
        QVERIFY(f.dialogs.shown().isEmpty());
    }

    void offersTheFileUsedLast()
    {
        LoginFixture f;
        // A settings file in the program folder, in CRLF lines. Last names a path that does not
        // exist, yet the screen offers it.
        QVERIFY(WriteBytes(f.path(QStringLiteral("kvorase.ini")),
                           "[general]\r\nLast=/nowhere/old.kv6\r\nbackup=0\r\n\r\n"));
        ReadSettings(f.app.budget);
        OpenScreen& screen = f.screen();
        QCOMPARE(child<QLineEdit>(&screen, "txtFile")->text(), QStringLiteral("/nowhere/old.kv6"));
        // A remembered last file switches the screen to open and enables the password group.
        QVERIFY(child<QRadioButton>(&screen, "Option2")->isChecked());
        QVERIFY(child<QGroupBox>(&screen, "framePass")->isEnabled());
        QVERIFY(child<QLineEdit>(&screen, "txtPass")->isEnabled());
        QCOMPARE(f.app.budget.state().LastFile, QStringLiteral("/nowhere/old.kv6"));
    }

    // The keyboard starts in the password box when the file used last is protected: a password
    // typed at once, then Enter, opens it. A plain file keeps it in the file box.
    void keyboardStartsInThePasswordBoxForARememberedProtectedFile_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("focused");
        QTest::newRow("protected") << "Сосна-2027"
                                   << "txtPass";
        QTest::newRow("plain") << ""
                               << "txtFile";
    }
    void keyboardStartsInThePasswordBoxForARememberedProtectedFile()
    {
        QFETCH(QString, password);
        QFETCH(QString, focused);
        LoginFixture f;
        const QString path = f.path(QStringLiteral("Семья.kv6"));
        // Written with the row's password; the file is plain when the password is empty.
        writeBudget(f.dir.path(), path, password);
        // Set directly rather than through the settings; the screen is built afterwards, so it
        // sees the value.
        f.app.budget.setLastFile(path);
        OpenScreen& screen = f.screen();
        // Focus is reported only for the active window, so the screen is activated before the
        // focus is read.
        QApplication::setActiveWindow(&screen);
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        QWidget* typedInto = QApplication::focusWidget();
        QVERIFY(typedInto);
        QCOMPARE(typedInto->objectName(), focused);
        // The text goes into whatever has focus, so the protected row opens only if focus landed
        // in the password box. The plain row types nothing, and Enter alone opens it.
        typeText(typedInto, password);
        QTest::keyClick(typedInto, Qt::Key_Return);
        QVERIFY2(f.dialogs.shown().isEmpty(), qPrintable(f.dialogs.texts().join('|')));
        QVERIFY(f.succeeded());
        QCOMPARE(f.app.budget.data().name, QStringLiteral("Анна"));
        // After the open, the file box still shows the remembered path.
        QCOMPARE(child<QLineEdit>(&screen, "txtFile")->text(), path);
    }

    void optionsSwitchThePasswordGroup()
    {
        LoginFixture f;
        OpenScreen& screen = f.screen();
        QTest::mouseClick(child<QRadioButton>(&screen, "Option2"), Qt::LeftButton);
        QVERIFY(child<QGroupBox>(&screen, "framePass")->isEnabled() &&
                child<QLabel>(&screen, "Label5")->isEnabled() &&
                child<QLineEdit>(&screen, "txtPass")->isEnabled());
        QTest::mouseClick(child<QRadioButton>(&screen, "Option1"), Qt::LeftButton);
        QVERIFY(!child<QGroupBox>(&screen, "framePass")->isEnabled() &&
                !child<QLabel>(&screen, "Label5")->isEnabled() &&
                !child<QLineEdit>(&screen, "txtPass")->isEnabled());
    }

    void namesOfTwoCharactersOrFewerAreRefused()
    {
        LoginFixture f;
        f.choose(false, QStringLiteral("ab"));
        // The budget is marked unsaved before the refused create; the check below expects
        // DataChanged to read false afterwards.
        f.app.budget.markUnsaved();
        f.go();
        // A name of two characters gets the same message as an empty name.
        QCOMPARE(f.dialogs.texts(),
                 QStringList({"Необходимо указать файл для создания/открытия."}));
        QCOMPARE(f.dialogs.last().icon, MsgIcon::Information);
        QVERIFY(!f.app.budget.state().DataChanged);

        // Three characters pass, and the create flow asks for the extension.
        f.dialogs.clearShown();
        f.choose(false, QStringLiteral("abc"));
        // No to the extension question stops the create, and the screen stays up.
        f.dialogs.answerNo();
        f.go();
        QCOMPARE(f.dialogs.texts(), QStringList({ExtensionQuestion}));
        QVERIFY(f.screen().isVisible());
    }

    void createMakesTheFileAndShowsTheHomePage_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QStringList>("answers"); // "yes" or "no", in order
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<bool>("created");
        // With .kv6 typed in any letter case, no extension question is asked. The other rows take
        // the extension and overwrite questions alone, declined, and chained one after the other.
        QTest::newRow("with extension")
            << "new.kv6" << false << QStringList() << QStringList() << true;
        QTest::newRow("capital extension kept")
            << "NEW.KV6" << false << QStringList() << QStringList() << true;
        QTest::newRow("extension added")
            << "new" << false << QStringList({"yes"}) << QStringList({ExtensionQuestion}) << true;
        QTest::newRow("extension declined")
            << "new" << false << QStringList({"no"}) << QStringList({ExtensionQuestion}) << false;
        QTest::newRow("overwrite") << "new.kv6" << true << QStringList({"yes"})
                                   << QStringList({OverwriteQuestion}) << true;
        QTest::newRow("overwrite declined") << "new.kv6" << true << QStringList({"no"})
                                            << QStringList({OverwriteQuestion}) << false;
        QTest::newRow("extension added, then overwrite declined")
            << "new" << true << QStringList({"yes", "no"})
            << QStringList({ExtensionQuestion, OverwriteQuestion}) << false;
    }
    void createMakesTheFileAndShowsTheHomePage()
    {
        QFETCH(QString, typed);
        QFETCH(bool, exists);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, questions);
        QFETCH(bool, created);
        LoginFixture f;
        const QString typedPath = f.path(typed);
        // Where the file ends up: the typed path when it already ends in .kv6 in any letter case,
        // otherwise with .kv6 appended, as the extension question offers. For example, "new"
        // becomes "new.kv6".
        const QString finalPath = typed.endsWith(QLatin1String(".kv6"), Qt::CaseInsensitive)
                                      ? typedPath
                                      : typedPath + QStringLiteral(".kv6");
        // Old contents let a declined overwrite be checked byte for byte.
        if (exists)
            QVERIFY(WriteBytes(finalPath, "old contents"));
        for (const QString& answer : answers)
            answer == QLatin1String("yes") ? f.dialogs.answerYes() : f.dialogs.answerNo();
        // Protection is set before the create, and the checks below require a new file to come out
        // unprotected in the original cipher regardless.
        f.app.budget.setProtection("прежний", CipherFormat::Sealed);
        f.choose(false, typedPath);
        f.go();

        QCOMPARE(f.dialogs.texts(), questions);
        for (const ShownDialog& question : f.dialogs.shown()) {
            QCOMPARE(question.icon, MsgIcon::Information);
            // Enter keeps an existing file: No is the overwrite question's default.
            QCOMPARE(question.defaultButton, question.text == OverwriteQuestion ? "No" : "Yes");
        }
        QCOMPARE(f.succeeded(), created);
        QVERIFY(!f.app.budget.state().FileCrypted);
        QCOMPARE(f.app.budget.state().FileFormat, CipherFormat::Original);
        // A new file is offered for opening next time, never for overwriting.
        QCOMPARE(child<QRadioButton>(&f.screen(), "Option2")->isChecked(), created);
        QCOMPARE(child<QLineEdit>(&f.screen(), "txtPass")->isEnabled(), created);
        if (!created) {
            if (exists)
                QCOMPARE(ReadBytes(finalPath), QByteArray("old contents"));
            else
                QVERIFY(!QFileInfo::exists(finalPath));
            // A declined create shows no progress, makes no navigator call and writes no settings
            // file.
            QVERIFY(f.progress.calls.isEmpty());
            QVERIFY(f.navigator.calls.isEmpty());
            QVERIFY2(!FileExists(f.path(QStringLiteral("kvorase.ini"))),
                     "a file not created is not remembered as the last one");
            return;
        }
        // Until the budget is saved, a created file holds a single CRLF, the exact content that
        // createdFileLeftUnsavedOpensAsANewBudget opens.
        QCOMPARE(ReadBytes(finalPath), QByteArray("\r\n"));
        QCOMPARE(child<QLineEdit>(&f.screen(), "txtFile")->text(), finalPath);
        QCOMPARE(f.app.budget.state().CurrentFile, finalPath);
        QCOMPARE(f.app.budget.state().LastFile, finalPath);
        // The new budget counts as unsaved, so leaving offers to save it.
        QVERIFY(f.app.budget.state().DataChanged);
        QCOMPARE(f.progress.calls, QStringList({"show:Создание файла...", "hide"}));
        // The login screen owns both progress calls.
        QCOMPARE(f.progress.owners, QList<QObject*>({f.login.get(), f.login.get()}));
        // The home caption is the file name after the last slash, followed by the program's title.
        QCOMPARE(f.navigator.calls,
                 QStringList({"showHome", "setHomeCaption:" + finalPath.section('/', -1) +
                                              " - Talvenor Kvora"}));
        QCOMPARE(f.homePage.windowTitle(), finalPath.section('/', -1) + " - Talvenor Kvora");
        // The settings hold Last as the absolute final path and backup=0, in CRLF lines ending
        // with a blank one.
        QCOMPARE(ReadBytes(f.path(QStringLiteral("kvorase.ini"))),
                 ("[general]\r\nLast=" + finalPath + "\r\nbackup=0\r\n\r\n").toUtf8());
    }

    void openPlainFileAppendsTheExtensionSilently()
    {
        LoginFixture f;
        const QString path = f.path(QStringLiteral("budget.kv6"));
        writeBudget(f.dir.path(), path, QString());
        f.app.budget.markUnsaved();
        // Typed without the extension. Open appends .kv6 without asking, unlike create.
        f.choose(true, f.path(QStringLiteral("budget")));
        f.go();
        QVERIFY(f.dialogs.shown().isEmpty());
        QVERIFY(f.succeeded());
        QCOMPARE(child<QLineEdit>(&f.screen(), "txtFile")->text(), path);
        QCOMPARE(f.app.budget.state().CurrentFile, path);
        QCOMPARE(f.app.budget.data().name, QStringLiteral("Анна"));
        QCOMPARE(f.app.budget.data().bal, 12.5);
        QVERIFY(!f.app.budget.state().FileCrypted);
        // Loading the file clears the unsaved mark set before the open.
        QVERIFY(!f.app.budget.state().DataChanged);
        // A plain open shows the opening text; a typed password switches it to the deciphering
        // text, as openProtectedFile checks.
        QCOMPARE(f.progress.calls.constFirst(), QStringLiteral("show:Открытие файла..."));
        QCOMPARE(f.progress.calls.constLast(), QStringLiteral("hide"));
        QCOMPARE(f.homePage.windowTitle(), QStringLiteral("budget.kv6 - Talvenor Kvora"));
    }

    void openKeepsAnExtensionInCapitals()
    {
        LoginFixture f;
        const QString path = f.path(QStringLiteral("BUDGET.KV6"));
        writeBudget(f.dir.path(), path, QString());
        // ".KV6" counts as the extension, so nothing is appended and the path is kept exactly as
        // typed.
        f.choose(true, path);
        f.go();
        QVERIFY(f.succeeded());
        QCOMPARE(f.app.budget.state().CurrentFile, path);
    }

    // A budget created and never saved holds one empty line: it opens as the new budget it is,
    // still to be saved. Any other text without a type line stays refused as damaged.
    void createdFileLeftUnsavedOpensAsANewBudget_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("opens");
        // Only a single CRLF, the content a create writes, opens. An empty file, two blank lines
        // or a word are all refused.
        QTest::newRow("as a create left it") << QByteArray("\r\n") << true;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("two empty lines") << QByteArray("\r\n\r\n") << false;
        QTest::newRow("a word") << QByteArray("budget\r\n") << false;
    }
    void createdFileLeftUnsavedOpensAsANewBudget()
    {
        QFETCH(QByteArray, contents);
        QFETCH(bool, opens);
        LoginFixture f;
        const QString path = f.path(QStringLiteral("Семья.kv6"));
        QVERIFY(WriteBytes(path, contents));
        // A previous record, which a refused open must leave in place and a successful open must
        // replace.
        EditRecord(f.app.budget, [](UserData& record) {
            record.name = QStringLiteral("Прежний");
            record.bal = 7;
        });
        f.choose(true, path);
        f.go();
        QCOMPARE(f.succeeded(), opens);
        if (!opens) {
            QCOMPARE(f.dialogs.texts(), QStringList{"Указанный файл поврежден, записан предыдущей "
                                                    "версией Kvora или зашифрован."});
            QCOMPARE(f.app.budget.data().name, QStringLiteral("Прежний"));
            return;
        }
        QVERIFY(f.dialogs.shown().isEmpty());
        // The opened budget carries the defaults of a fresh one, since the file holds no record.
        QCOMPARE(f.app.budget.data().name, QStringLiteral("Пользователь"));
        QCOMPARE(f.app.budget.data().bal, 0.0);
        QCOMPARE(f.app.budget.data().iecap, QStringLiteral("рубли"));
        QCOMPARE(f.app.budget.data().ieshort, QStringLiteral("р."));
        QCOMPARE(f.app.budget.state().CurrentFile, path);
        QVERIFY2(f.app.budget.state().DataChanged, "leaving offers to save the new budget");
        // The open leaves the file's bytes as they were; only a later save writes it.
        QCOMPARE(ReadBytes(path), contents);
    }

    void openMissingFileNamesIt()
    {
        LoginFixture f;
        const QString path = f.path(QStringLiteral("gone.kv6"));
        f.choose(true, path);
        f.go();
        // The missing-file message puts the path after two CRLFs and uses the critical icon.
        QCOMPARE(f.dialogs.texts(), QStringList({"Не найден файл:\r\n\r\n" + path}));
        QCOMPARE(f.dialogs.last().icon, MsgIcon::Critical);
        QVERIFY(f.screen().isVisible());
        // The existence check comes before any progress is shown.
        QVERIFY(f.progress.calls.isEmpty());
    }

    // A file that is there but cannot be read is not called missing: its cause is named, with
    // or without a password typed.
    void openUnreadableFileNamesTheCause_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("plain") << QString();
        QTest::newRow("with a password") << "ключ";
    }
    void openUnreadableFileNamesTheCause()
    {
        QFETCH(QString, password);
        LoginFixture f;
        const QString path = f.path(QStringLiteral("loop.kv6"));
        // A symbolic link to itself exists as a name but cannot be opened: the open fails with
        // ELOOP, so the file is not reported as missing.
        QVERIFY(QFile::link(path, path));
        f.choose(true, path, password);
        f.go();
        // The message names the path and then the system's text for ELOOP, as qt_error_string
        // gives it.
        QCOMPARE(f.dialogs.texts(), QStringList({"Не удалось открыть файл:\r\n\r\n" + path +
                                                 "\r\n\r\n" + qt_error_string(ELOOP)}));
        QCOMPARE(f.dialogs.last().icon, MsgIcon::Critical);
        QVERIFY(f.screen().isVisible());
        // Both rows fail before any progress shows, so a typed password changes nothing here.
        QVERIFY(f.progress.calls.isEmpty());
    }

    // A sealed budget whose text was damaged says so with its right password, and still says the
    // password is wrong with another one; the screen stays, the file as it was.
    void damagedSealedFileIsNamedNotBlamedOnThePassword_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("right password")
            << "Секрет1"
            << "Файл поврежден: пароль верный, но зашифрованные данные в файле изменены или "
               "испорчены. Откройте резервную копию файла.";
        QTest::newRow("wrong password") << "Секрет2"
                                        << "Вы ввели неверный пароль!";
    }
    void damagedSealedFileIsNamedNotBlamedOnThePassword()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        LoginFixture f;
        const QString path = f.path(QStringLiteral("secret.kv6"));
        writeBudget(f.dir.path(), path, QStringLiteral("Секрет1"), CipherFormat::Sealed);
        QByteArray damaged = ReadBytes(path);
        // Flips the lowest bit of one byte past the sealed header, leaving the header bytes as
        // they were written.
        damaged[SealedHeaderSize + 3] = char(damaged[SealedHeaderSize + 3] ^ 0x01);
        QVERIFY(WriteBytes(path, damaged));
        f.choose(true, path, typed);
        f.go();
        QVERIFY(!f.succeeded());
        // The right password gets the damaged-file message and a wrong one the wrong-password
        // message, both with the exclamation icon.
        QCOMPARE(f.dialogs.texts(), QStringList{message});
        QCOMPARE(f.dialogs.last().icon, MsgIcon::Exclamation);
        // The open never writes the damaged file back.
        QCOMPARE(ReadBytes(path), damaged);
    }

    // A budget remembered as sealed that opens in the original cipher or plain was replaced: the
    // user is warned, and a protected one is sealed again at its next save. A budget sealed as
    // remembered, or never remembered, opens without a word, and a sealed open is remembered.
    void replacedSealedBudgetIsNoticed_data()
    {
        QTest::addColumn<bool>("remembered");
        QTest::addColumn<QString>("password");
        QTest::addColumn<CipherFormat>("format");
        QTest::addColumn<QString>("warning"); // the part of the warning that tells the case
        const CipherFormat sealed = CipherFormat::Sealed;
        const CipherFormat original = CipherFormat::Original;
        // A warning is expected only for a budget remembered as sealed that opens as something
        // else; an empty warning means no box at all.
        QTest::newRow("sealed as remembered") << true << "Секрет1" << sealed << "";
        QTest::newRow("original cipher in its place")
            << true << "Секрет1" << original << "сейчас он зашифрован простым шифрованием";
        QTest::newRow("plain in its place") << true << "" << original << "не защищён паролем";
        QTest::newRow("never sealed") << false << "Секрет1" << original << "";
        QTest::newRow("sealed the first time") << false << "Секрет1" << sealed << "";
    }
    void replacedSealedBudgetIsNoticed()
    {
        QFETCH(bool, remembered);
        QFETCH(QString, password);
        QFETCH(CipherFormat, format);
        QFETCH(QString, warning);
        LoginFixture f;
        const QString path = f.path(QStringLiteral("secret.kv6"));
        writeBudget(f.dir.path(), path, password, format);
        // The value the settings store for a sealed budget; its form is left to SealedBudgetMark.
        const QString mark = SealedBudgetMark(path);
        if (remembered)
            f.app.budget.setSealedBudgets({mark});
        f.choose(true, path, password);
        f.go();

        QVERIFY(f.succeeded());
        if (warning.isEmpty()) {
            QVERIFY(f.dialogs.shown().isEmpty());
        } else {
            QCOMPARE(f.dialogs.shown().size(), 1);
            QVERIFY2(f.dialogs.last().text.startsWith("Этот файл был сохранён с надёжным "
                                                      "шифрованием") &&
                         f.dialogs.last().text.contains(warning),
                     qPrintable(f.dialogs.last().text));
            QCOMPARE(f.dialogs.last().icon, MsgIcon::Exclamation);
        }
        // Only a remembered budget that still has a password returns to the sealed format. The
        // plain row keeps the format it opened in.
        const bool resealed = remembered && !password.isEmpty();
        // In the original-cipher row, FileFormat reads Sealed even though the file on disk is in
        // the original cipher.
        QCOMPARE(f.app.budget.state().FileFormat, resealed ? CipherFormat::Sealed : format);
        // A mark already remembered stays, and a sealed open adds one; the never-sealed row ends
        // without it.
        QCOMPARE(f.app.budget.state().SealedBudgets.contains(mark),
                 remembered || format == CipherFormat::Sealed);
        // The open screen writes the settings with the last file.
        QCOMPARE(ReadBytes(f.app.budget.state().settingsFilePath()).contains(mark.toLatin1()),
                 remembered || format == CipherFormat::Sealed);

        if (resealed) {
            // The next save must write a sealed file, and that file reopens with the same
            // password.
            QVERIFY(SaveDataFile(f.app));
            QVERIFY(IsSealedFile(path));
            QCOMPARE(Reopen(path, password).name, QStringLiteral("Анна"));
        }
    }

    void openProtectedFile_data()
    {
        QTest::addColumn<CipherFormat>("format");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QStringList>("possibleMessages");
        const CipherFormat original = CipherFormat::Original;
        const QStringList damaged{
            "Указанный файл поврежден, записан предыдущей версией Kvora или зашифрован."};
        QTest::newRow("right password") << original << "Секрет1" << true << QStringList();
        // Opening an enciphered file with no password gives the damaged-file message, as it does
        // for any text it cannot read.
        QTest::newRow("no password") << original << "" << false << damaged;
        // A wrong key shows up in the decipherment or in the loaded text's checks.
        QTest::newRow("wrong password")
            << original << "другой" << false
            << QStringList({"Ошибка при декодировании файла!\r\n\r\nУбедитесь в правильности "
                            "пароля.",
                            "Неверно декодирован файл. Убедитесь, что пароль введен правильно.",
                            "Вы ввели неверный пароль!"});
        QTest::newRow("password in other letter case")
            << original << "секрет1" << false
            << QStringList({"Ошибка при декодировании файла!\r\n\r\nУбедитесь в правильности "
                            "пароля.",
                            "Неверно декодирован файл. Убедитесь, что пароль введен правильно.",
                            "Вы ввели неверный пароль!"});
        // A sealed file tells a wrong key at once, by its tag.
        const CipherFormat sealed = CipherFormat::Sealed;
        // A sealed file rejects a wrong password or a wrong letter case only with the
        // wrong-password message, never with the decoding messages.
        const QStringList wrong{"Вы ввели неверный пароль!"};
        QTest::newRow("sealed, right password") << sealed << "Секрет1" << true << QStringList();
        QTest::newRow("sealed, no password") << sealed << "" << false << damaged;
        QTest::newRow("sealed, wrong password") << sealed << "другой" << false << wrong;
        QTest::newRow("sealed, password in other letter case")
            << sealed << "секрет1" << false << wrong;
    }
    void openProtectedFile()
    {
        QFETCH(CipherFormat, format);
        QFETCH(QString, typed);
        QFETCH(bool, opens);
        QFETCH(QStringList, possibleMessages);
        LoginFixture f;
        const QString path = f.path(QStringLiteral("secret.kv6"));
        writeBudget(f.dir.path(), path, QStringLiteral("Секрет1"), format);
        // Kept to prove that the open leaves the file untouched, whether it succeeds or fails.
        const QByteArray enciphered = ReadBytes(path);
        f.choose(true, path, typed);
        f.go();

        QCOMPARE(f.succeeded(), opens);
        QCOMPARE(ReadBytes(path), enciphered);
        QVERIFY2(!FileExists(f.app.budget.state().workFilePath()),
                 "a protected file is deciphered in memory, with no plain copy on the disk");
        // The progress text depends only on whether a password was typed: the opening text when
        // empty, the deciphering text otherwise.
        QCOMPARE(f.progress.calls.constFirst(),
                 typed.isEmpty() ? QStringLiteral("show:Открытие файла...")
                                 : QStringLiteral("show:Декодирование файла..."));
        QCOMPARE(f.progress.calls.constLast(), QStringLiteral("hide"));
        // The program takes the password only from an open that succeeded.
        QCOMPARE(f.app.budget.state().FileCrypted, opens && !typed.isEmpty());
        QCOMPARE(f.app.budget.state().FilePassword, opens ? typed : QString());
        if (opens) {
            QVERIFY(f.dialogs.shown().isEmpty());
            QCOMPARE(f.app.budget.data().name, QStringLiteral("Анна"));
            QCOMPARE(f.app.budget.state().CurrentFile, path);
            QCOMPARE(f.app.budget.state().FileFormat, format);
            // After success the password box is cleared; after failure it keeps what was typed.
            QVERIFY(child<QLineEdit>(&f.screen(), "txtPass")->text().isEmpty());
        } else {
            QCOMPARE(f.dialogs.shown().size(), 1);
            QVERIFY2(possibleMessages.contains(f.dialogs.last().text),
                     qPrintable(f.dialogs.last().text));
            // A failed open leaves no current file and makes no navigator call.
            QVERIFY(f.app.budget.state().CurrentFile.isEmpty());
            QCOMPARE(child<QLineEdit>(&f.screen(), "txtPass")->text(), typed);
            QVERIFY(f.navigator.calls.isEmpty());
        }
    }

    // A file written before such passwords were refused holds "?" for each letter its code
    // page lacks; the password typed as the user knows it still opens it.
    void passwordWithALetterTheFileLacksOpens_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("as the user knows it") << "Müller1";
        QTest::newRow("as the file holds it") << "M?ller1";
    }
    void passwordWithALetterTheFileLacksOpens()
    {
        QFETCH(QString, typed);
        LoginFixture f;
        const QString path = f.path(QStringLiteral("secret.kv6"));
        // The file is written with a password holding a letter outside the file's code page.
        writeBudget(f.dir.path(), path, QStringLiteral("Müller1"));
        f.choose(true, path, typed);
        f.go();
        QVERIFY2(f.dialogs.shown().isEmpty(), qPrintable(f.dialogs.texts().join('|')));
        QVERIFY(f.succeeded());
        QCOMPARE(f.app.budget.data().name, QStringLiteral("Анна"));
        // Whichever form was typed, the password kept is the one the file holds, with the question
        // mark.
        QCOMPARE(f.app.budget.state().FilePassword, QStringLiteral("M?ller1"));
        QVERIFY(f.app.budget.state().FileCrypted);
    }

    void plainFileOpenedWithAPasswordIsRefused()
    {
        LoginFixture f;
        const QString path = f.path(QStringLiteral("plain.kv6"));
        writeBudget(f.dir.path(), path, QString());
        const QByteArray plain = ReadBytes(path);
        f.choose(true, path, QStringLiteral("пароль"));
        f.go();
        QCOMPARE(f.dialogs.shown().size(), 1);
        // Deciphering plain bytes fails either in the decipherment or in the checks of the loaded
        // text, so either message is accepted.
        const QStringList possible = {
            "Ошибка при декодировании файла!\r\n\r\nУбедитесь в правильности пароля.",
            "Неверно декодирован файл. Убедитесь, что пароль введен правильно."};
        QVERIFY2(possible.contains(f.dialogs.last().text), qPrintable(f.dialogs.last().text));
        QVERIFY(!f.succeeded());
        QCOMPARE(ReadBytes(path), plain);
        QVERIFY2(!FileExists(f.app.budget.state().workFilePath()),
                 "a protected file is deciphered in memory, with no plain copy on the disk");
        // Progress is hidden after a failure too.
        QCOMPARE(f.progress.calls.constLast(), QStringLiteral("hide"));
    }

    void enterPressesOpen()
    {
        LoginFixture f;
        OpenScreen& screen = f.screen();
        QApplication::setActiveWindow(&screen);
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        // Enter in the empty file box presses the main button, so the empty-name refusal shows.
        child<QLineEdit>(&screen, "txtFile")->setFocus();
        QTest::keyClick(child<QLineEdit>(&screen, "txtFile"), Qt::Key_Return);
        QCOMPARE(f.dialogs.texts(),
                 QStringList({"Необходимо указать файл для создания/открытия."}));
    }

    void aFailureNobodyReportedIsShownAndTheScreenRecovers()
    {
        LoginFixture f;
        // A slot on Budget::changed throws during the create. The screen must show the exception's
        // text after the unexpected-error prefix, hide the progress and stay up.
        QObject::connect(&f.app.budget, &Budget::changed,
                         [] { throw std::runtime_error("нет памяти"); });
        f.choose(false, f.path(QStringLiteral("new.kv6")));
        f.go();
        QCOMPARE(f.dialogs.texts(), QStringList({"Неожиданная ошибка: нет памяти"}));
        QCOMPARE(f.dialogs.last().icon, MsgIcon::Exclamation);
        QCOMPARE(f.progress.calls.constLast(), QStringLiteral("hide"));
        QVERIFY(f.screen().isVisible());
    }

    void folderButtonPutsTheDataFolderBeforeTheName()
    {
        LoginFixture f;
        OpenScreen& screen = f.screen();
        child<QLineEdit>(&screen, "txtFile")->setText(QStringLiteral("name.kv6"));
        // While the data folder does not exist, a click puts AppDir in front of whatever the box
        // holds.
        QTest::mouseClick(child<QPushButton>(&screen, "cmdMD"), Qt::LeftButton);
        QCOMPARE(child<QLineEdit>(&screen, "txtFile")->text(),
                 f.app.budget.state().AppDir + "name.kv6");
        // Once the data folder exists, each click puts it and a separator in front, keeping what
        // is already there. Two clicks therefore give two copies ahead of the earlier text.
        QVERIFY(QDir().mkdir(f.app.budget.state().dataFolderPath()));
        QTest::mouseClick(child<QPushButton>(&screen, "cmdMD"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(&screen, "cmdMD"), Qt::LeftButton);
        const QString folder = f.app.budget.state().dataFolderPath() + QDir::separator();
        QCOMPARE(child<QLineEdit>(&screen, "txtFile")->text(),
                 folder + folder + f.app.budget.state().AppDir + "name.kv6");
    }

    // A name typed without a folder lands in the data folder, not in the folder the program was
    // started from (where a clean of a source tree would delete it); the settings remember
    // every file by its absolute path, so it is found again from any folder.
    void bareNameIsTakenInTheDataFolder_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("dataFolder"); // whether "Kvora Files" exists
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected"); // in the scratch folder
        QTest::newRow("create") << false << true << "family.kv6"
                                << "Kvora Files/family.kv6";
        QTest::newRow("open") << true << true << "family.kv6"
                              << "Kvora Files/family.kv6";
        QTest::newRow("without a data folder") << false << false << "family.kv6"
                                               << "family.kv6";
        // A name with a folder part stays relative to the current folder, unlike a bare name.
        QTest::newRow("relative name with a folder") << false << true << "./family.kv6"
                                                     << "started here/family.kv6";
    }
    void bareNameIsTakenInTheDataFolder()
    {
        QFETCH(bool, open);
        QFETCH(bool, dataFolder);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        LoginFixture f;
        // The current folder is moved here during go, so a bare name wrongly taken relative to it
        // would leave a file in this folder.
        QVERIFY(QDir().mkdir(f.path("started here")));
        if (dataFolder)
            QVERIFY(QDir().mkdir(f.app.budget.state().dataFolderPath()));
        // The open rows need the file already at its expected place.
        if (open)
            writeBudget(f.dir.path(), f.path(expected), QString());
        const QString startFolder = QDir::currentPath();
        QVERIFY(QDir::setCurrent(f.path("started here")));
        f.choose(open, typed);
        f.go();
        // Restored before the checks, so a failing check does not leave the test process in the
        // scratch folder.
        QDir::setCurrent(startFolder);

        QVERIFY(f.succeeded());
        QVERIFY(QFileInfo(f.path(expected)).isFile());
        QCOMPARE(f.app.budget.state().LastFile, f.path(expected));
        // Looks for the absolute path after Last= in the raw bytes of the settings file.
        QVERIFY2(ReadBytes(f.path("kvorase.ini")).contains("Last=" + f.path(expected).toUtf8()),
                 "the settings hold the absolute path");
        // Only bare names are checked for the file box, the current file and an empty start
        // folder.
        if (!typed.contains('/')) {
            QCOMPARE(child<QLineEdit>(&f.screen(), "txtFile")->text(), f.path(expected));
            QCOMPARE(f.app.budget.state().CurrentFile, f.path(expected));
            QCOMPARE(EntriesOf(f.path("started here")), QStringList());
        }
    }

    void browseChoosesAFileToOpen()
    {
        LoginFixture f;
        OpenScreen& screen = f.screen();
        // An empty answer cancels the file dialog, which leaves create chosen.
        f.dialogs.answerText(QString());
        QTest::mouseClick(child<QPushButton>(&screen, "cmdBrowse"), Qt::LeftButton);
        QCOMPARE(f.dialogs.last().title, QStringLiteral("Открытие файла Kvora"));
        QString programFolder = f.app.budget.state().AppDir;
        programFolder.chop(1);
        // The fake records the filter, the default extension and the start folder as the dialog's
        // buttons. Without a data folder, the start folder is AppDir without its trailing slash.
        QCOMPARE(f.dialogs.last().buttons, QStringList({FileDialogFilter, "kv6", programFolder}));
        QVERIFY(child<QRadioButton>(&screen, "Option1")->isChecked());

        QVERIFY(QDir().mkdir(f.app.budget.state().dataFolderPath()));
        f.dialogs.answerText(QStringLiteral("/home/user/a.kv6"));
        QTest::mouseClick(child<QPushButton>(&screen, "cmdBrowse"), Qt::LeftButton);
        // Once the data folder exists, it becomes the start folder instead.
        QCOMPARE(f.dialogs.last().buttons.constLast(), f.app.budget.state().dataFolderPath());
        QCOMPARE(child<QLineEdit>(&screen, "txtFile")->text(), QStringLiteral("/home/user/a.kv6"));
        // A chosen file switches the screen to open and enables the password box.
        QVERIFY(child<QRadioButton>(&screen, "Option2")->isChecked());
        QVERIFY(child<QLineEdit>(&screen, "txtPass")->isEnabled());
    }

    void closingAsksOnlyWhetherToLeave_data()
    {
        QTest::addColumn<bool>("leave");
        QTest::newRow("stay") << false;
        QTest::newRow("leave") << true;
    }
    void closingAsksOnlyWhetherToLeave()
    {
        QFETCH(bool, leave);
        LoginFixture f;
        // Unsaved changes are marked, yet the only question is whether to leave; no save question
        // is asked.
        f.app.budget.markUnsaved();
        leave ? f.dialogs.answerYes() : f.dialogs.answerNo();
        QTest::mouseClick(child<QPushButton>(&f.screen(), "cmdExit"), Qt::LeftButton);
        QCOMPARE(f.dialogs.texts(), QStringList({"Вы уверены, что хотите выйти из Kvora?"}));
        QCOMPARE(f.screen().isVisible(), !leave);
        // Only leaving calls quit on the navigator; staying keeps the screen shown.
        QCOMPARE(f.navigator.calls, leave ? QStringList({"quit"}) : QStringList());
    }

    void buttonsAndMenuReachTheirWindows()
    {
        LoginFixture f;
        OpenScreen& screen = f.screen();
        QTest::mouseClick(child<QPushButton>(&screen, "cmdCalc"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(&screen, "cmdShtrih"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(&screen, "cmdHelp"), Qt::LeftButton);
        // Each of the three labels opens its own web page, by index.
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(child<QLabel>(&screen, QStringLiteral("lblEway%1").arg(i)),
                              Qt::LeftButton);
        // The menu items reach help, web page 2 and about; the first two match the help button and
        // the third label.
        for (const char* item : {"mnuItemContens", "mnuitemInet", "mnuItemAbout"})
            child<QAction>(&screen, item)->trigger();
        QCOMPARE(f.navigator.calls, QStringList({"runCalculator", "showBarcodeChecker", "openHelp",
                                                 "openWebPage:0", "openWebPage:1", "openWebPage:2",
                                                 "openHelp", "openWebPage:2", "showAbout"}));
        QCOMPARE(child<QAction>(&screen, "mnuItemContens")->shortcut(), QKeySequence(Qt::Key_F1));
    }

    void layoutFollowsTheWindowSize()
    {
        LoginFixture f;
        OpenScreen& screen = f.screen();
        // Taken out of the maximized state and freed from size limits, so the resize takes effect.
        screen.showNormal();
        sizeFreely(&screen);
        screen.resize(900, 650);
        QTRY_COMPARE(screen.centralWidget()->width(), 900);
        // With a central widget 900 wide, W is 900 * 15 + 90 = 13590, and (W + 7) / 15 gives the
        // 906 expected for the top shape and the info label.
        const int W = screen.centralWidget()->width() * 15 + 90;
        const int H = screen.centralWidget()->height() * 15 + 650;
        QCOMPARE(child<QWidget>(&screen, "shpTop")->width(), (W + 7) / 15);
        QCOMPARE(child<QLabel>(&screen, "lblInfo")->width(), (W + 7) / 15);
        // The vertical values subtract fixed amounts from H before the same division, and each
        // later control subtracts a larger amount.
        QCOMPARE(child<QLabel>(&screen, "lblInfo")->y(), (H - 255 - 650 + 7) / 15);
        QCOMPARE(child<QWidget>(&screen, "shpLeft")->height(), (H - 975 - 255 + 7) / 15);
        QCOMPARE(child<QWidget>(&screen, "FrameEway")->y(), (H - 975 - 255 - 1695 + 7) / 15);
    }
};

KVORA_TEST_MAIN(TestOpenScreen)
#include "TestOpenScreen.moc"
