/*
 * Exercises the notebook window and the PrintText routine over fakes. FakeDialogs answers and
 * records questions, FakeProgress records the busy sign's show and hide calls with their owners,
 * and FakePrinter logs each printing step and can fail one. The Fixture stores notes in the
 * budget, fixes the clock and opens the window. Each test then checks how text moves from the
 * record into the box, what editing changes, and what goes back on closing or saving. EventSpy
 * captures state at the moment the window is shown or hidden, which is how the order of showing,
 * hiding and storing is checked.
 */
#include "ChildControl.h"
#include "FakeDialogs.h"
#include "TestMain.h"
#include "Typing.h"
#include "core/AppContext.h"
#include "tools/NotebookWindow.h"
#include "tools/Printer.h"

#include <QAction>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <functional>

using namespace kvora;
using kvora::test::child;
using kvora::test::FakeDialogs;
using kvora::test::FakeProgress;
using Kind = kvora::test::ShownDialog::Kind;

namespace {

// Records the printing steps and fails a chosen one a chosen number of times.
class FakePrinter : public Printer
{
public:
    // Every call in order, as "font:<points>", "print:<text>" or "end".
    QStringList calls;
    QString failingStep; // "font", "print" or "end"
    // Failures still to give. Each failing call uses one up and later calls of that step succeed,
    // so a value of 1 means fail once, then pass on the retry.
    int failuresLeft = 0;

    bool setFontSize(int points) override { return step(QStringLiteral("font:%1").arg(points)); }
    bool printText(const QString& text) override { return step("print:" + text); }
    bool endDocument() override { return step("end"); }
    // The same code and message on every failure. PrintFailureText expects them after the fixed
    // lead text, as "482." followed by two spaces and the message.
    PrintFailure lastFailure() const override { return {482, "Принтер не отвечает"}; }

private:
    bool step(const QString& call)
    {
        calls.append(call);
        // A prefix test, so failingStep "font" matches "font:8" and "print" matches any printed
        // text.
        if (failuresLeft > 0 && call.startsWith(failingStep)) {
            --failuresLeft;
            return false;
        }
        return true;
    }
};

const QString PrintQuestion = "Вы уверены, что хотите распечатать текст Записной книжки?";
// The full text of the retry question that FakePrinter's failure produces.
const QString PrintFailureText = "Ошибка при попытке печати текста. \r\nУстраните неполадку и "
                                 "нажмите 'Повтор'.\r\n\r\n482.  Принтер не отвечает";

// The notebook over a record whose clock stands at 5 March 2024, 14:07:09.
struct Fixture
{
    FakeDialogs dialogs;
    FakeProgress progress;
    AppContext app{dialogs, progress};
    FakePrinter printer;
    NotebookWindow window{app, printer};

    explicit Fixture(const QString& notes = QString(), bool changed = false)
    {
        // Notes go into the record before the flag is set, so changed alone decides the starting
        // DataChanged value.
        app.budget.storeNotes(notes);
        if (changed)
            app.budget.markUnsaved();
        // With the clock fixed, a date stamp always reads 05.03.2024 14:07, with the seconds
        // dropped.
        app.now = [] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); };
        window.OpenNotebook();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    QPlainTextEdit* text() { return child<QPlainTextEdit>(&window, "txtNote"); }
    // Menu items are found as QAction children by object name and fired without opening a menu.
    void trigger(const char* item) { child<QAction>(&window, item)->trigger(); }
};

// Runs a step when the watched object gets an event of one type.
class EventSpy : public QObject
{
public:
    EventSpy(QObject* watched, QEvent::Type type, std::function<void()> step)
        : m_type(type), m_step(std::move(step))
    {
        // The filter is installed at construction, so only events after that point are seen.
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == m_type)
            m_step();
        // Returning false lets the watched object still handle every event.
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_step;
};

} // namespace

class TestNotebook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void openingLeavesDataChangedAsItWas_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::newRow("right after a save") << false;
        QTest::newRow("with unsaved changes") << true;
    }
    void openingLeavesDataChangedAsItWas()
    {
        QFETCH(bool, changed);
        Fixture f("Первая\r\nВторая", changed);
        // Each CR LF in the record becomes a single line break in the box.
        QCOMPARE(f.text()->toPlainText(), "Первая\nВторая");
        // Opening alone must leave the flag as it was, in both rows.
        QCOMPARE(f.app.budget.state().DataChanged, changed);
        QCOMPARE(f.window.windowTitle(), "Записная книжка");

        f.text()->setFocus();
        QTest::keyClick(f.text(), 'x');
        QVERIFY(f.app.budget.state().DataChanged);
    }

    void reopeningReplacesWorkingCopy()
    {
        Fixture f("Сохранённый");
        kvora::test::typeText(f.text(), "правка");
        // Reopening throws away the typed edit: the box reloads from the record, which the typing
        // never touched.
        f.window.OpenNotebook();
        QCOMPARE(f.text()->toPlainText(), "Сохранённый");
        QCOMPARE(f.app.budget.data().notes, "Сохранённый");
    }

    void dateStampGoesAtEndOnItsOwnLine_data()
    {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("stored");
        QTest::newRow("one line") << "Купить хлеб"
                                  << "Купить хлеб\r\n05.03.2024 14:07";
        // An empty text still gets the line break before the stamp.
        QTest::newRow("empty text") << ""
                                    << "\r\n05.03.2024 14:07";
        QTest::newRow("two lines") << "А\r\nБ"
                                   << "А\r\nБ\r\n05.03.2024 14:07";
    }
    void dateStampGoesAtEndOnItsOwnLine()
    {
        QFETCH(QString, notes);
        QFETCH(QString, stored);
        Fixture f(notes);
        // The cursor is put at the start to show that the stamp still goes at the end.
        f.text()->moveCursor(QTextCursor::Start);
        f.trigger("mnuItemDT");
        QVERIFY(f.app.budget.state().DataChanged);
        // Saving and closing hides the window and writes the stamped text into the record.
        f.trigger("mnuItemSaveAndClose");
        QVERIFY(!f.window.isVisible());
        QCOMPARE(f.app.budget.data().notes, stored);
    }

    // The record is only written when the text was edited: closing an untouched notebook leaves
    // whatever the record holds, however large.
    void untouchedTextIsNotStoredBack()
    {
        Fixture f("Старое");
        // The record is changed behind the open window. Since the box is untouched, closing must
        // not overwrite it.
        f.app.budget.storeNotes(QStringLiteral("Из записи"));
        f.window.close();
        QCOMPARE(f.app.budget.data().notes, "Из записи");

        f.window.OpenNotebook();
        kvora::test::typeText(f.text(), "!");
        const QString edited = f.text()->toPlainText();
        QVERIFY(edited.contains('!'));
        // This time the box was edited, so closing writes the box's text over the record's.
        f.app.budget.storeNotes(QStringLiteral("Другое"));
        f.window.close();
        QCOMPARE(f.app.budget.data().notes, edited);
    }

    void textIsThereBeforeTheWindowShows()
    {
        FakeDialogs dialogs;
        FakeProgress progress;
        AppContext app{dialogs, progress};
        app.budget.storeNotes(QStringLiteral("Строка 1\r\nСтрока 2"));
        FakePrinter printer;
        NotebookWindow window{app, printer};
        QString textWhenShown;
        const QPlainTextEdit* text = child<QPlainTextEdit>(&window, "txtNote");
        // Reads the box at the Show event, when it must already hold the record's text with single
        // line breaks.
        EventSpy spy(&window, QEvent::Show, [&] { textWhenShown = text->toPlainText(); });
        window.OpenNotebook();
        QCOMPARE(textWhenShown, "Строка 1\nСтрока 2");
    }

    // The editor takes a large text in and gives an edited one out for longer than a user waits
    // without a sign: the window that waits is busy meanwhile. A small text, or a large one left
    // untouched on closing, takes no time worth a sign.
    void onlyALargeTextKeepsItsWindowBusy_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<QStringList>("calls");
        const QString opening = "show:Открытие записной книжки...";
        const QString storing = "show:Сохранение записной книжки...";
        // Each row gives the line count, whether the text is edited before closing, and the
        // expected progress calls. A large text gets opening's show and hide, a large edited one
        // also gets saving's pair, and 1000 lines get none.
        QTest::newRow("small, edited") << 1000 << true << QStringList();
        QTest::newRow("large, untouched") << 150000 << false << QStringList{opening, "hide"};
        QTest::newRow("large, edited")
            << 150000 << true << QStringList{opening, "hide", storing, "hide"};
    }
    void onlyALargeTextKeepsItsWindowBusy()
    {
        QFETCH(int, lines);
        QFETCH(bool, edited);
        QFETCH(QStringList, calls);
        // Each repeat is six letters plus CR LF, so 150000 lines come to 1.2 million characters.
        Fixture f(QStringLiteral("строка\r\n").repeated(lines));
        if (edited)
            kvora::test::typeText(f.text(), "!");
        f.window.close();
        QCOMPARE(f.progress.calls, calls);
        // Only the large edited row reaches this check; the Fixture's window has no parent, and
        // the window itself must own the saving sign.
        if (edited && !calls.isEmpty())
            QCOMPARE(f.progress.owners.last(), &f.window);
    }

    // The record's line breaks, whichever the file holds, are one line break each in the box, and
    // an edited text goes back with CR LF alone; "[" is kept as "{".
    void textRoundTripsThroughTheBox_data()
    {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        QTest::newRow("CR LF") << "а\r\nб"
                               << "а\nб"
                               << "а\r\nб";
        QTest::newRow("lone LF") << "а\nб"
                                 << "а\nб"
                                 << "а\r\nб";
        QTest::newRow("lone CR") << "а\rб"
                                 << "а\nб"
                                 << "а\r\nб";
        // A CR right before a CR LF counts as a break of its own, which gives two.
        QTest::newRow("CR before CR LF") << "а\r\r\nб"
                                         << "а\n\nб"
                                         << "а\r\n\r\nб";
        // LF followed by CR makes two breaks, not one.
        QTest::newRow("LF CR") << "а\n\rб"
                               << "а\n\nб"
                               << "а\r\n\r\nб";
        QTest::newRow("breaks at both ends") << "\r\n\nа\r\n"
                                             << "\n\nа\n"
                                             << "\r\n\r\nа\r\n";
        // Only "[" becomes "{" on storing; "]" is kept.
        QTest::newRow("brackets") << "[a]\r\n["
                                  << "[a]\n["
                                  << "{a]\r\n{";
    }
    void textRoundTripsThroughTheBox()
    {
        QFETCH(QString, notes);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        Fixture f(notes);
        QCOMPARE(f.text()->toPlainText(), shown);
        // An edit taken back leaves the text as it was, but edited.
        f.text()->moveCursor(QTextCursor::End);
        // Typing and then deleting marks the text edited while leaving its content as it was, so
        // closing writes it back and the stored form shows the normalising.
        kvora::test::typeText(f.text(), "!");
        QTest::keyClick(f.text(), Qt::Key_Backspace);
        f.window.close();
        QCOMPARE(f.app.budget.data().notes, stored);
    }

    // Closing an edited notebook takes it off the screen before its text is read out, and the page
    // beneath is what waits busy meanwhile.
    void closingHidesTheWindowBeforeStoring()
    {
        QWidget page;
        page.show();
        Fixture f;
        // The window is parented to page as a tool window, so the last check can expect page to
        // own the busy sign.
        f.window.setParent(&page, Qt::Tool);
        const QString notes = QStringLiteral("строка\r\n").repeated(150000);
        f.app.budget.storeNotes(notes);
        f.window.OpenNotebook();
        kvora::test::typeText(f.text(), "!");
        QString notesWhenHidden;
        // Captures the record at the Hide event. Finding the old notes there shows that storing
        // happens only after the window is hidden.
        EventSpy spy(&f.window, QEvent::Hide, [&] { notesWhenHidden = f.app.budget.data().notes; });
        // Clearing drops the calls made while opening, leaving only those made by closing.
        f.progress.calls.clear();
        f.progress.owners.clear();
        f.window.close();
        QCOMPARE(notesWhenHidden, notes);
        // The stored text begins with the typed "!", so typing went in at the start of the text.
        QCOMPARE(f.app.budget.data().notes, "!" + notes);
        QCOMPARE(f.progress.calls, QStringList({"show:Сохранение записной книжки...", "hide"}));
        QCOMPARE(f.progress.owners.first(), &page);
    }

    void bracketIsStoredAsBrace()
    {
        Fixture f;
        kvora::test::typeText(f.text(), "[a] [b]");
        f.window.close();
        QCOMPARE(f.app.budget.data().notes, "{a] {b]");
        // Reopening shows the braces, since the record now holds them.
        f.window.OpenNotebook();
        QCOMPARE(f.text()->toPlainText(), "{a] {b]");
    }

    // What the file's code page lacks is stored in its nearest form, and the user is told: when
    // the window closes, and when a save takes the text while the window stays open, which
    // then shows what the file keeps.
    void textTheFileCannotHoldIsStoredNearestAndSaid_data()
    {
        QTest::addColumn<bool>("closing");
        QTest::newRow("closing the window") << true;
        QTest::newRow("a save while open") << false;
    }
    void textTheFileCannotHoldIsStoredNearestAndSaid()
    {
        // closing picks whether the text leaves through closing the window or through
        // notifyAboutToSave, the call a save makes while the window stays open.
        QFETCH(bool, closing);
        Fixture f;
        kvora::test::typeText(f.text(), "Müller-Thurgau ✓ 5€ ½ кг");
        if (closing)
            f.window.close();
        else
            f.app.budget.notifyAboutToSave();
        QCOMPARE(f.dialogs.shown().size(), 1);
        QVERIFY2(f.dialogs.last().text.startsWith("Файл Kvora хранит не все знаки"),
                 qPrintable(f.dialogs.last().text));
        // The expected result has ü turned into u, ✓ dropped so that two spaces remain, and ½
        // turned into 1/2, while € and the Cyrillic stay.
        QCOMPARE(f.app.budget.data().notes, "Muller-Thurgau  5€ 1/2 кг");
        QCOMPARE(f.window.isVisible(), !closing);
        if (!closing)
            QCOMPARE(f.text()->toPlainText(), "Muller-Thurgau  5€ 1/2 кг");

        // A text the file holds goes back without a word.
        f.window.OpenNotebook();
        kvora::test::typeText(f.text(), "!");
        f.window.close();
        // The count is still one, so the second close said nothing.
        QCOMPARE(f.dialogs.shown().size(), 1);
    }

    void clearAllAsksFirst()
    {
        Fixture f("Текст");
        // The answer is queued before the menu item asks for it.
        f.dialogs.answerNo();
        f.trigger("mnuItemNew");
        QCOMPARE(f.dialogs.last().text, "Вы уверены, что хотите очистить весь текст?");
        QCOMPARE(f.dialogs.last().icon, MsgIcon::Information);
        QCOMPARE(f.dialogs.last().defaultButton, "No");
        QCOMPARE(f.text()->toPlainText(), "Текст");
        // Refusing leaves both the text and the flag untouched.
        QVERIFY(!f.app.budget.state().DataChanged);

        f.dialogs.answerYes();
        f.trigger("mnuItemNew");
        QCOMPARE(f.text()->toPlainText(), QString());
        QVERIFY(f.app.budget.state().DataChanged);
    }

    void printingEmptyTextDoesNothing()
    {
        Fixture f;
        f.trigger("mnuItemPrint");
        QVERIFY(f.dialogs.shown().isEmpty());
        QVERIFY(f.printer.calls.isEmpty());
        // With empty text no question is asked and the busy pointer never changes.
        QVERIFY(f.dialogs.busyChanges().isEmpty());
    }

    void printingAsksThenPrintsUnderBusyPointer()
    {
        Fixture f("Строка 1\r\nСтрока 2");
        f.dialogs.answerNo();
        f.trigger("mnuItemPrint");
        QCOMPARE(f.dialogs.last().text, PrintQuestion);
        QCOMPARE(f.dialogs.last().icon, MsgIcon::Information);
        QVERIFY(f.printer.calls.isEmpty());

        f.dialogs.answerYes();
        f.trigger("mnuItemPrint");
        // The box's single line breaks go to the printer as CR LF, at 8 points.
        QCOMPARE(f.printer.calls, QStringList({"font:8", "print:Строка 1\r\nСтрока 2", "end"}));
        // Busy goes on for printing and off at the end.
        QCOMPARE(f.dialogs.busyChanges(), QList<bool>({true, false}));
        QCOMPARE(f.text()->toPlainText(), "Строка 1\nСтрока 2");
    }

    void retryRunsFailedStepAgain_data()
    {
        QTest::addColumn<QString>("failingStep");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QList<bool>>("busy");
        // In the font row the busy list starts with an off: the font size is set before the
        // pointer goes busy, and the pointer is set back to normal for the retry question even
        // then. The other rows go on, then off for the question, on for the retry, and off at the
        // end.
        QTest::newRow("font size") << "font" << QStringList{"font:8", "font:8", "print:x", "end"}
                                   << QList<bool>{false, true, false};
        QTest::newRow("print") << "print" << QStringList{"font:8", "print:x", "print:x", "end"}
                               << QList<bool>{true, false, true, false};
        QTest::newRow("end document") << "end" << QStringList{"font:8", "print:x", "end", "end"}
                                      << QList<bool>{true, false, true, false};
    }
    void retryRunsFailedStepAgain()
    {
        QFETCH(QString, failingStep);
        QFETCH(QStringList, calls);
        QFETCH(QList<bool>, busy);
        FakeDialogs dialogs;
        FakePrinter printer;
        printer.failingStep = failingStep;
        printer.failuresLeft = 1;
        dialogs.answerRetry();
        // PrintText is called directly, with no window, over the fake printer and dialogs.
        PrintText("x", printer, dialogs);
        QCOMPARE(printer.calls, calls);
        QCOMPARE(dialogs.texts(), QStringList{PrintFailureText});
        QCOMPARE(dialogs.last().kind, Kind::RetryCancel);
        QCOMPARE(dialogs.last().icon, MsgIcon::Exclamation);
        QCOMPARE(dialogs.busyChanges(), busy);
        // Whatever happened, the pointer ends normal.
        QVERIFY(!dialogs.busy());
    }

    void everyNewFailureAsksAgain()
    {
        FakeDialogs dialogs;
        FakePrinter printer;
        printer.failingStep = "print";
        printer.failuresLeft = 2;
        dialogs.answerRetry();
        dialogs.answerRetry();
        PrintText("x", printer, dialogs);
        QCOMPARE(dialogs.texts(), QStringList({PrintFailureText, PrintFailureText}));
        // Two failures give two questions and three print calls, since the step is retried until
        // it succeeds.
        QCOMPARE(printer.calls, QStringList({"font:8", "print:x", "print:x", "print:x", "end"}));
    }

    void cancelEndsPrintingWithNormalPointer_data()
    {
        QTest::addColumn<QString>("failingStep");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("font size") << "font" << QStringList{"font:8"};
        QTest::newRow("print") << "print" << QStringList{"font:8", "print:x"};
        // After a cancel no later step runs, so a failed print is not followed by end.
        QTest::newRow("end document") << "end" << QStringList{"font:8", "print:x", "end"};
    }
    void cancelEndsPrintingWithNormalPointer()
    {
        QFETCH(QString, failingStep);
        QFETCH(QStringList, calls);
        FakeDialogs dialogs;
        FakePrinter printer;
        printer.failingStep = failingStep;
        printer.failuresLeft = 1;
        dialogs.answerCancel();
        PrintText("x", printer, dialogs);
        QCOMPARE(printer.calls, calls);
        QCOMPARE(dialogs.shown().size(), 1);
        QVERIFY(!dialogs.busyChanges().isEmpty());
        QVERIFY(!dialogs.busy());
    }

    void defaultPrinterPutsLongTextOnSeveralPages_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("severalPages");
        QTest::newRow("short text") << 3 << false;
        QTest::newRow("long text") << 400 << true;
    }
    void defaultPrinterPutsLongTextOnSeveralPages()
    {
        QFETCH(int, lines);
        QFETCH(bool, severalPages);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString pdf = dir.filePath("notes.pdf");
        // DefaultPrinter writes to the given PDF file, which lies inside the temporary directory
        // and goes with it.
        DefaultPrinter printer(pdf);
        FakeDialogs dialogs;
        QStringList text;
        // Each line holds over 300 characters, so 400 of them must run past one page while 3 fit
        // on one.
        for (int i = 1; i <= lines; ++i)
            text.append(QStringLiteral("Строка %1 ").arg(i) + QString(300, QLatin1Char('x')));
        PrintText(text.join("\r\n"), printer, dialogs);
        QVERIFY(dialogs.shown().isEmpty());
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        // Counts page objects as "/Type /Page" followed by a line break, space, slash or ">",
        // which leaves out the "/Type /Pages" of the page tree.
        const qsizetype pages = content.count("/Type /Page\n") + content.count("/Type /Page\r") +
                                content.count("/Type /Page ") + content.count("/Type /Page/") +
                                content.count("/Type /Page>");
        // On failure the message shows the start of the file.
        QVERIFY2(pages >= 1, content.left(400).constData());
        QCOMPARE(pages > 1, severalPages);
    }
};

KVORA_TEST_MAIN(TestNotebook)
#include "TestNotebook.moc"
