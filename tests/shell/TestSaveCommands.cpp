/*
 * Exercises the save commands SaveCurrentFile, AskSaveChanges and SaveDataFileAs against files in
 * a scratch folder. A WindowFixture supplies fake dialogs that answer from a queue and record what
 * they showed, plus a fake progress window that records its calls and owners. Tests queue answers
 * before each command, then check the questions asked, the progress calls, the bytes on disk and
 * the budget's state. The budget's aboutToSave signal marks when open windows hand in their edits,
 * and the tests pin its order against the progress window and the notebook closing. Further tests
 * cover the settings list of sealed budgets, Save As naming and overwriting, and the warning when
 * another program changed the file after it was opened.
 */
#include "EditRecord.h"
#include "FakeNavigator.h"
#include "RecordFiles.h"
#include "ScratchFiles.h"
#include "TestMain.h"
#include "WindowFixture.h"
#include "core/Budget.h"
#include "shell/DelayedProgress.h"
#include "shell/OpenCommands.h"
#include "shell/SaveCommands.h"
#include "storage/DataFileFormat.h"
#include "storage/SealedBudgets.h"
#include "storage/Settings.h"

#include <QFileInfo>
#include <QWidget>

using namespace kvora;
using kvora::test::EntriesOf;
using kvora::test::Fixture;
using kvora::test::ReadBytes;
using kvora::test::Reopen;
using kvora::test::WindowFixture;
using kvora::test::WriteBytes;

namespace {

// The opening of the failure message; tests check only that the shown text begins this way.
const QString SaveFailed = QStringLiteral("Ошибка при сохранении файла!\r\n\r\n");
// The fake progress window records each call as text. This is its record of being shown with the
// saving caption.
const QString Saving = QStringLiteral("show:Сохранение файла...");
// What a plain save tells the progress window: its one step comes once the text is written.
const QStringList PlainSaveCalls{Saving, "set:3:1", "hide"};
// The question asked before leaving with unsaved data, shown with an information icon. No keeps
// the data unsaved and the file untouched.
const QString AskText =
    QStringLiteral("Ваши данные изменились и не были сохранены. Сохранить сейчас?\r\n\r\n"
                   "Если не сохранить сейчас, все изменения в файле могут быть потеряны.");

// Builds the warning expected when the file on disk changed after this copy opened it. The name is
// the bare file name, as in "budget.kv6", not the full path.
QString changedElsewhere(const QString& name)
{
    return QStringLiteral("Файл ") + name +
           QStringLiteral(" был изменён другой программой после того, как Kvora его открыла. "
                          "Записать ваши данные поверх него?");
}

// A copy of the program with the budget at file open on its home page.
struct OpenBudget : WindowFixture
{
    // Opens the file with an empty password through OpenOntoHome, landing on the home page. A
    // failed open aborts the run with qFatal, because nothing after it could be checked.
    explicit OpenBudget(const QString& file)
    {
        if (!OpenOntoHome(app, navigator, nullptr, file, QString()))
            qFatal("cannot open %s", qPrintable(file));
    }
};

// Runs onClose when the notebook is closed.
struct NotebookWatch : kvora::test::FakeNavigator
{
    std::function<void()> onClose;
    // The base call runs first, so the close is recorded, and onClose runs after it. onClose must
    // be set beforehand, because calling an empty std::function throws std::bad_function_call.
    void closeNotebook() override
    {
        FakeNavigator::closeNotebook();
        onClose();
    }
};

} // namespace

Q_DECLARE_METATYPE(CipherFormat)

// The pages' save commands: what they ask, the progress window over the page, and what they
// write.
class TestSaveCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Windows hand in their edits before anything is shown: aboutToSave fires while the progress
    // window has no calls, and the notes stored then reach the file. The notebook closes only
    // after the progress window has shown, stepped and hidden.
    void saveCurrentFileTakesToolWindowEditsFirstAndClosesTheNotebookAfter()
    {
        WindowFixture f;
        QWidget page;
        f.app.budget.setCurrentFile(f.path("budget.kv6"));
        f.app.budget.markUnsaved();
        QStringList events;
        QObject::connect(&f.app.budget, &Budget::aboutToSave, [&] {
            events.append("store");
            QVERIFY(f.progress.calls.isEmpty());
            f.app.budget.storeNotes("из блокнота");
        });
        NotebookWatch navigator;
        navigator.onClose = [&] {
            events.append("close");
            QCOMPARE(f.progress.calls, PlainSaveCalls);
        };
        SaveCurrentFile(f.app, navigator, &page);
        QCOMPARE(events, (QStringList{"store", "close"}));
        // Both recorded owners are the page passed to SaveCurrentFile, so the progress window sits
        // over the page that gave the command.
        QCOMPARE(f.progress.owners, (QList<QObject*>{&page, &page}));
        QCOMPARE(Reopen(f.app.budget.state().CurrentFile, QString()).notes, QString("из блокнота"));
    }

    void onlyALongSaveShowsTheProgressWindow_data()
    {
        QTest::addColumn<bool>("sealed");
        QTest::addColumn<int>("stepMs"); // the time that passes between two readings of the clock
        QTest::addColumn<QStringList>("calls");
        // With a 1 ms step a plain save records no progress calls at all; with 200 ms it records
        // the full show, step and hide.
        QTest::newRow("short plain") << false << 1 << QStringList();
        QTest::newRow("long plain") << false << 200 << PlainSaveCalls;
        // Its key derivation makes a sealed save long by nature: the window comes for it at once,
        // and goes with the bar where the save left it.
        QTest::newRow("short sealed") << true << 1 << QStringList{Saving, "set:3:2", "hide"};
        QTest::newRow("long sealed") << true << 100 << QStringList{Saving, "set:3:2", "hide"};
    }
    void onlyALongSaveShowsTheProgressWindow()
    {
        QFETCH(bool, sealed);
        QFETCH(int, stepMs);
        QFETCH(QStringList, calls);
        WindowFixture f;
        // A fake clock that starts at 1000 ms and moves on by stepMs at every reading. With 1,
        // each reading adds 1 ms and a plain save shows nothing; with 200, each reading adds 200
        // ms and the window appears.
        qint64 now = 1000;
        DelayedProgress progress([&f]() -> Progress& { return f.progress; },
                                 [&now, stepMs] { return now += stepMs; });
        // A separate AppContext, so its saves report through the delayed progress. It copies the
        // fixture's sealCosts and application folder, so the save otherwise runs as it would in
        // the fixture.
        AppContext app(f.dialogs, progress);
        app.sealCosts = f.app.sealCosts;
        app.budget.setAppDir(f.app.budget.state().AppDir);
        app.budget.setCurrentFile(f.path("budget.kv6"));
        // When sealed is false the password is empty, so the Sealed format given here still yields
        // a plain save.
        app.budget.setProtection(sealed ? "ключ" : "", CipherFormat::Sealed);
        app.budget.replaceRecord(kvora::test::FullRecord());
        app.budget.markUnsaved();
        SaveCurrentFile(app, f.navigator, nullptr);
        QVERIFY(!app.budget.state().DataChanged);
        QCOMPARE(f.progress.calls, calls);
        // Reopened with whatever password the budget now holds, the file gives back the full
        // record, whatever the clock did.
        QVERIFY(Reopen(app.budget.state().CurrentFile, app.budget.state().FilePassword) ==
                kvora::test::FullRecord());
    }

    // A save remembers in the settings whether the budget is sealed now, by a digest of its path
    // alone, and forgets a budget saved in a weaker form by the user's own choice.
    void saveRemembersWhetherTheBudgetIsSealed_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<CipherFormat>("format");
        QTest::addColumn<bool>("rememberedBefore");
        QTest::addColumn<bool>("remembered");
        const CipherFormat sealed = CipherFormat::Sealed;
        const CipherFormat original = CipherFormat::Original;
        QTest::newRow("sealed at last") << "ключ" << sealed << false << true;
        QTest::newRow("sealed again") << "ключ" << sealed << true << true;
        QTest::newRow("original cipher chosen") << "ключ" << original << true << false;
        QTest::newRow("password removed") << "" << original << true << false;
        QTest::newRow("never sealed") << "ключ" << original << false << false;
    }
    void saveRemembersWhetherTheBudgetIsSealed()
    {
        QFETCH(QString, password);
        QFETCH(CipherFormat, format);
        QFETCH(bool, rememberedBefore);
        QFETCH(bool, remembered);
        WindowFixture f;
        const QString path = f.path("Семья.kv6");
        // The mark stands for this budget's path. other is a second budget's mark that every row
        // expects to survive the save.
        const QString mark = SealedBudgetMark(path);
        const QString other = SealedBudgetMark(f.path("другой.kv6"));
        f.app.budget.setSealedBudgets(rememberedBefore ? QStringList{other, mark}
                                                       : QStringList{other});
        f.app.budget.setCurrentFile(path);
        f.app.budget.setProtection(password, format);
        SaveCurrentFile(f.app, f.navigator, nullptr);
        QVERIFY(f.dialogs.shown().isEmpty());
        // For example, "original cipher chosen" starts remembered and ends forgotten, while "never
        // sealed" starts and stays out.
        QCOMPARE(f.app.budget.state().SealedBudgets.contains(mark), remembered);
        QVERIFY(f.app.budget.state().SealedBudgets.contains(other));

        // Written only when it changed, and holding nothing of the path or the password.
        const bool written = QFileInfo::exists(f.app.budget.state().settingsFilePath());
        // "sealed again" goes from remembered to remembered, so no settings file appears; "sealed
        // at last" goes from not remembered to remembered and writes one.
        QCOMPARE(written, remembered != rememberedBefore);
        if (written) {
            const QByteArray settings = ReadBytes(f.app.budget.state().settingsFilePath());
            QCOMPARE(settings.contains(mark.toLatin1()), remembered);
            // Each secret is searched for both in the form EncodeText gives it and as UTF-8.
            for (const QString& secret : {QStringLiteral("Семья"), QStringLiteral("ключ")})
                QVERIFY2(!settings.contains(EncodeText(secret)) &&
                             !settings.contains(secret.toUtf8()),
                         qPrintable("the settings keep no password or file name, in any "
                                    "encoding: " +
                                    secret));
            // A fresh Budget that reads the settings back from the same folder gets the same list,
            // so what was written reads back unchanged.
            Budget read;
            read.setAppDir(f.app.budget.state().AppDir);
            ReadSettings(read);
            QCOMPARE(read.state().SealedBudgets, f.app.budget.state().SealedBudgets);
        }
    }

    // Without unsaved changes, AskSaveChanges returns no outcome at once: no question, no
    // progress, no aboutToSave and no file written.
    void askSaveChangesWithoutChangesShowsNothing()
    {
        WindowFixture f;
        bool stored = false;
        QObject::connect(&f.app.budget, &Budget::aboutToSave, [&] { stored = true; });
        f.app.budget.setCurrentFile(f.path("budget.kv6"));
        QVERIFY(!AskSaveChanges(f.app, nullptr));
        QVERIFY(f.dialogs.shown().isEmpty());
        QVERIFY(f.progress.calls.isEmpty());
        QVERIFY2(!stored, "without changes the windows are not even asked for their copies");
        QVERIFY2(!QFileInfo::exists(f.app.budget.state().CurrentFile),
                 "without changes nothing is written");
    }

    void askSaveChangesSavesOnlyOnYes_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes saves") << true;
        QTest::newRow("No keeps the file") << false;
    }
    // Answers are queued before the call. Yes gives an outcome marked saved, clears DataChanged
    // and replaces "old" with the full record's bytes. No gives no outcome and leaves the file and
    // the unsaved flag as they were.
    void askSaveChangesSavesOnlyOnYes()
    {
        QFETCH(bool, yes);
        WindowFixture f;
        f.app.budget.replaceRecord(kvora::test::FullRecord());
        f.app.budget.setCurrentFile(f.path("budget.kv6"));
        QVERIFY(WriteBytes(f.app.budget.state().CurrentFile, "old"));
        f.app.budget.markUnsaved();
        bool stored = false;
        QObject::connect(&f.app.budget, &Budget::aboutToSave, [&] { stored = true; });
        yes ? f.dialogs.answerYes() : f.dialogs.answerNo();

        const std::optional<SaveOutcome> outcome = AskSaveChanges(f.app, nullptr);
        QCOMPARE(outcome.has_value(), yes);
        QVERIFY(!outcome || outcome->saved);
        QCOMPARE(f.dialogs.texts(), QStringList{AskText});
        QCOMPARE(f.dialogs.last().icon, MsgIcon::Information);
        QCOMPARE(f.app.budget.state().DataChanged, !yes);
        QCOMPARE(stored, yes);
        QCOMPARE(f.progress.calls, (yes ? PlainSaveCalls : QStringList()));
        QCOMPARE(ReadBytes(f.app.budget.state().CurrentFile),
                 yes ? kvora::test::Fixture("record-full.kv6") : QByteArray("old"));
    }

    void afterAFailedSaveTheQuestionComesAgain()
    {
        WindowFixture f;
        // A folder bearing the budget's file name makes the write fail.
        QVERIFY(QDir(f.dir.path()).mkdir("folder.kv6"));
        f.app.budget.setCurrentFile(f.path("folder.kv6"));
        f.app.budget.markUnsaved();
        QVERIFY(!SaveCurrentFile(f.app, f.navigator, nullptr).saved);
        QVERIFY(f.dialogs.last().text.startsWith(SaveFailed));
        // The failed save left the data unsaved, so the next AskSaveChanges still asks instead of
        // returning quietly.
        f.dialogs.answerNo();
        AskSaveChanges(f.app, nullptr);
        QCOMPARE(f.dialogs.last().text, AskText);
    }

    // Да to the offer before leaving, and the save fails: the caller is told, so the user stays
    // with the unsaved data instead of losing it.
    void aFailedSaveOnLeavingSaysSo()
    {
        WindowFixture f;
        QVERIFY(QDir(f.dir.path()).mkdir("folder.kv6"));
        f.app.budget.setCurrentFile(f.path("folder.kv6"));
        f.app.budget.markUnsaved();
        // Yes is queued for the leaving question. The outcome is present, yet it is not marked
        // saved, and the data stay unsaved.
        f.dialogs.answerYes();
        const std::optional<SaveOutcome> outcome = AskSaveChanges(f.app, nullptr);
        QVERIFY(outcome);
        QVERIFY2(!outcome->saved, "a failed save must not let the caller leave");
        QVERIFY(f.dialogs.last().text.startsWith(SaveFailed));
        QVERIFY(f.app.budget.state().DataChanged);
    }

    void saveAs_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("answer"); // to the overwrite question; "" when none comes
        QTest::addColumn<QString>("saved");  // the new open file; "" when nothing changes
        QTest::newRow("cancelled") << ""
                                   << ""
                                   << "";
        // A name gets .kv6 unless it already ends that way in any letter case. "new.txt" becomes
        // "new.txt.kv6" and "NEW.KV6" stays as typed.
        QTest::newRow("name without extension") << "new"
                                                << ""
                                                << "new.kv6";
        QTest::newRow("capital extension kept") << "NEW.KV6"
                                                << ""
                                                << "NEW.KV6";
        QTest::newRow("other extension gets the extension") << "new.txt"
                                                            << ""
                                                            << "new.txt.kv6";
        // "other" becomes "other.kv6", which already exists, so the overwrite question comes and
        // Yes replaces its bytes.
        QTest::newRow("existing file overwritten") << "other"
                                                   << "yes"
                                                   << "other.kv6";
        QTest::newRow("existing file kept") << "other.kv6"
                                            << "no"
                                            << "";
    }
    void saveAs()
    {
        QFETCH(QString, typed);
        QFETCH(QString, answer);
        QFETCH(QString, saved);
        WindowFixture f;
        QWidget page;
        page.setWindowTitle("budget.kv6 - Talvenor Kvora");
        f.app.budget.replaceRecord(kvora::test::FullRecord());
        f.app.budget.setCurrentFile(f.path("budget.kv6"));
        QVERIFY(WriteBytes(f.app.budget.state().CurrentFile, "budget"));
        QVERIFY(WriteBytes(f.path("other.kv6"), "other"));
        f.app.budget.markUnsaved();
        bool stored = false;
        QObject::connect(&f.app.budget, &Budget::aboutToSave, [&] { stored = true; });
        // An empty row queues a null text, which stands for cancelling the file dialog. Any other
        // name is queued as a full path in the scratch folder.
        f.dialogs.answerText(typed.isEmpty() ? QString() : f.path(typed));
        if (answer == "yes")
            f.dialogs.answerYes();
        else if (answer == "no")
            f.dialogs.answerNo();

        QCOMPARE(SaveDataFileAs(f.app, &page).saved, !saved.isEmpty());
        QCOMPARE(f.dialogs.shown().first().kind, kvora::test::ShownDialog::Kind::SaveFile);
        QCOMPARE(f.dialogs.shown().first().title, QString("Сохранить как..."));
        // The save dialog is given FileDialogFilter and the default suffix "kv6".
        QCOMPARE(f.dialogs.shown().first().buttons, (QStringList{FileDialogFilter, "kv6"}));
        const QStringList questions =
            answer.isEmpty()
                ? QStringList()
                : QStringList{"Файл с таким именем уже существует. Хотите перезаписать?"};
        // mid(1) skips the file dialog itself, leaving only the questions that came after it.
        QCOMPARE(f.dialogs.texts().mid(1), questions);
        if (!questions.isEmpty())
            QCOMPARE(f.dialogs.last().defaultButton, QString("No"));
        // Every queued answer must be used, so a row that expects an overwrite question fails if
        // none is asked.
        QCOMPARE(f.dialogs.unusedAnswers(), 0);
        // Save As never writes to the file it started from.
        QCOMPARE(ReadBytes(f.path("budget.kv6")), QByteArray("budget"));
        // After a cancel or No, the current file, the title, the unsaved flag, the progress window
        // and other.kv6 all stay as they were, and the windows are not asked for their edits.
        if (saved.isEmpty()) {
            QCOMPARE(f.app.budget.state().CurrentFile, f.path("budget.kv6"));
            QCOMPARE(page.windowTitle(), QString("budget.kv6 - Talvenor Kvora"));
            QVERIFY(f.app.budget.state().DataChanged);
            QVERIFY(f.progress.calls.isEmpty());
            QVERIFY(!stored);
            QCOMPARE(ReadBytes(f.path("other.kv6")), QByteArray("other"));
            return;
        }
        QCOMPARE(f.app.budget.state().CurrentFile, f.path(saved));
        QCOMPARE(ReadBytes(f.path(saved)), kvora::test::Fixture("record-full.kv6"));
        // The page's title follows the new name, in the form "<name> - " followed by the program's
        // title.
        QCOMPARE(page.windowTitle(), saved + " - Talvenor Kvora");
        QVERIFY(!f.app.budget.state().DataChanged);
        QVERIFY(stored);
        QCOMPARE(f.progress.calls, PlainSaveCalls);
        QCOMPARE(f.progress.owners, (QList<QObject*>{&page, &page}));
    }

    void failedSaveAsStillMovesToTheNewName()
    {
        WindowFixture f;
        QWidget page;
        f.app.budget.setCurrentFile(f.path("budget.kv6"));
        f.app.budget.markUnsaved();
        // The path points into a folder that does not exist, so the write fails. The budget still
        // takes new.kv6 there as its file and the title shows it, while the data stay unsaved.
        f.dialogs.answerText(f.path("missing/new"));
        SaveDataFileAs(f.app, &page);
        QVERIFY(f.dialogs.last().text.startsWith(SaveFailed));
        QVERIFY(f.app.budget.state().DataChanged);
        QCOMPARE(f.app.budget.state().CurrentFile, f.path("missing/new.kv6"));
        QCOMPARE(page.windowTitle(), QString("new.kv6 - Talvenor Kvora"));
    }

    // Two copies of the program with one budget open: the second to save is asked before it
    // writes over the first one's save, by each command that saves, and Нет leaves the file to
    // the other copy while Save As still saves the data elsewhere.
    void aSaveOverAnotherCopysSaveAsksFirst_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("yes");
        for (const char* command : {"save", "save on leaving", "save as onto it"}) {
            QTest::addRow("%s, Да writes ours", command) << QString(command) << true;
            QTest::addRow("%s, Нет keeps theirs", command) << QString(command) << false;
        }
    }
    void aSaveOverAnotherCopysSaveAsksFirst()
    {
        QFETCH(QString, command);
        QFETCH(bool, yes);
        WindowFixture folder;
        const QString file = folder.path("budget.kv6");
        QVERIFY(WriteBytes(file, Fixture("record-full.kv6")));
        // Two contexts open the one file separately, as two running copies would.
        OpenBudget mine(file);
        OpenBudget theirs(file);
        kvora::test::EditRecord(theirs.app.budget,
                                [&](kvora::UserData& record) { record.name = "Их имя"; });
        theirs.app.budget.markUnsaved();
        // Theirs saves without a question, since the file is still as it found it.
        SaveCurrentFile(theirs.app, theirs.navigator, nullptr);
        QVERIFY(theirs.dialogs.shown().isEmpty());
        const QByteArray theirSave = ReadBytes(file);

        kvora::test::EditRecord(mine.app.budget, [&](kvora::UserData& record) { record.bal = 7; });
        mine.app.budget.markUnsaved();
        // Cleared so that only the calls of the save under test are counted.
        mine.progress.calls.clear();
        // Answers are used in order. On leaving, the first Yes answers AskText; for Save As, the
        // typed path and a Yes to overwrite come first. The last queued answer always goes to the
        // changed-elsewhere warning.
        if (command == "save on leaving") {
            mine.dialogs.answerYes();
        } else if (command == "save as onto it") {
            mine.dialogs.answerText(file);
            mine.dialogs.answerYes();
        }
        yes ? mine.dialogs.answerYes() : mine.dialogs.answerNo();
        if (command == "save")
            SaveCurrentFile(mine.app, mine.navigator, nullptr);
        else if (command == "save on leaving")
            AskSaveChanges(mine.app, nullptr);
        else
            SaveDataFileAs(mine.app, nullptr);
        QCOMPARE(mine.dialogs.last().text, changedElsewhere("budget.kv6"));
        QCOMPARE(mine.dialogs.last().icon, MsgIcon::Exclamation);
        // The warning uses an exclamation icon and defaults to No, so pressing Enter keeps the
        // other copy's file.
        QCOMPARE(mine.dialogs.last().defaultButton, QString("No"));
        QCOMPARE(mine.app.budget.state().DataChanged, !yes);
        // The data in memory keep bal 7 whichever answer was given.
        QCOMPARE(mine.app.budget.data().bal, 7.0);
        if (yes) {
            QCOMPARE(Reopen(file, QString()).bal, 7.0);
            // What this copy wrote itself is no other program's change.
            mine.dialogs.clearShown();
            mine.app.budget.markUnsaved();
            SaveCurrentFile(mine.app, mine.navigator, nullptr);
            QVERIFY(mine.dialogs.shown().isEmpty());
            return;
        }
        // After Нет the file keeps their bytes and no progress window appears, so nothing was
        // written. A Save As to another name then still saves the data and clears the unsaved
        // flag.
        QCOMPARE(ReadBytes(file), theirSave);
        QVERIFY(mine.progress.calls.isEmpty());
        mine.dialogs.answerText(folder.path("mine"));
        SaveDataFileAs(mine.app, nullptr);
        QCOMPARE(Reopen(folder.path("mine.kv6"), QString()).bal, 7.0);
        QVERIFY(!mine.app.budget.state().DataChanged);
    }

    // Only a change of the bytes asks: a file written again as it was, or removed meanwhile,
    // is simply saved.
    void onlyOtherBytesOnDiskAskBeforeASave_data()
    {
        QTest::addColumn<bool>("rewritten");
        QTest::addColumn<QByteArray>("written"); // by another program; "" removes the file
        QTest::addColumn<bool>("asks");
        const QByteArray same = Fixture("record-full.kv6");
        QByteArray sameSize = same;
        // Replacing "1500,5" with "1500,7" keeps the length, so these bytes differ from the opened
        // file without differing in size.
        sameSize.replace("1500,5", "1500,7");
        QTest::newRow("left alone") << false << QByteArray() << false;
        QTest::newRow("written again as it was") << true << same << false;
        QTest::newRow("other bytes of the same size") << true << sameSize << true;
        QTest::newRow("removed") << true << QByteArray() << false;
    }
    void onlyOtherBytesOnDiskAskBeforeASave()
    {
        QFETCH(bool, rewritten);
        QFETCH(QByteArray, written);
        QFETCH(bool, asks);
        WindowFixture folder;
        const QString file = folder.path("budget.kv6");
        QVERIFY(WriteBytes(file, Fixture("record-full.kv6")));
        OpenBudget mine(file);
        // Another program rewrites or removes the file after this copy opened it.
        if (rewritten)
            QVERIFY(written.isEmpty() ? QFile::remove(file) : WriteBytes(file, written));
        // Only a row that asks needs an answer; No keeps the other program's bytes.
        if (asks)
            mine.dialogs.answerNo();
        kvora::test::EditRecord(mine.app.budget, [&](kvora::UserData& record) { record.bal = 7; });
        mine.app.budget.markUnsaved();
        SaveCurrentFile(mine.app, mine.navigator, nullptr);
        QCOMPARE(mine.dialogs.texts(),
                 asks ? QStringList{changedElsewhere("budget.kv6")} : QStringList());
        // After No the file still reads 1500.7, the other program's value; otherwise it holds this
        // copy's bal of 7.
        QCOMPARE(Reopen(file, QString()).bal, asks ? 1500.7 : 7.0);
    }

    void saveAsKeepsTheProtection()
    {
        WindowFixture f;
        f.app.budget.replaceRecord(kvora::test::FullRecord());
        f.app.budget.setProtection("ключ", CipherFormat::Original);
        f.app.budget.setCurrentFile(f.path("budget.kv6"));
        f.dialogs.answerText(f.path("copy"));
        SaveDataFileAs(f.app, nullptr);
        QVERIFY(f.app.budget.state().FileCrypted);
        QCOMPARE(f.app.budget.state().FilePassword, QString("ключ"));
        // budget.kv6 was never written, so the folder holds only the copy, saved under the same
        // password with the Original cipher.
        QCOMPARE(EntriesOf(f.dir.path()), QStringList{"copy.kv6"});
        QVERIFY(Reopen(f.path("copy.kv6"), "ключ") == kvora::test::FullRecord());
    }
};

KVORA_TEST_MAIN(TestSaveCommands)
#include "TestSaveCommands.moc"
