// Renders the program's main windows with a sample budget into PNG files:
//
//     kvora_screens <folder>
//
// Every window is built as the program builds it, on a record filled by the real fund
// operations, and drawn with QWidget::grab(), so no window manager is needed.

#include "FakeNavigator.h"
#include "NoPrinter.h"
#include "SilentDialogs.h"
#include "WindowFixture.h"
#include "core/AppContext.h"
#include "core/FundOps.h"
#include "core/Numbers.h"
#include "pages/HistoryPage.h"
#include "pages/HomePage.h"
#include "pages/OperationPages.h"
#include "shell/MonthlyTotalsWindow.h"
#include "shell/OpenScreen.h"
#include "shell/PasswordDialog.h"
#include "shell/RestoreDialog.h"
#include "storage/Backups.h"
#include "storage/Saving.h"
#include "tools/GraphWindow.h"
#include "tools/NotebookWindow.h"
#include "tools/PhoneBookWindow.h"
#include "tools/ToolWindows.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

using namespace kvora;

namespace {

// Builds the sample in two steps. First a starting record is put in place with a name, the
// currency's caption and short form, and a balance of 18500. Then it is filled through the same
// fund operations the program uses, dated up to the fixed clock's day. Any operation that refuses
// leaves a message in the dialogs, and main checks for such messages after this call.
void fillSample(AppContext& app)
{
    UserData start;
    start.name = QStringLiteral("Анна Петрова");
    start.iecap = QStringLiteral("рубли");
    start.ieshort = QStringLiteral("р.");
    start.bal = 18500;
    app.budget.replaceRecord(start);
    AddIncome(app, "10.12.2023", "42000", QStringLiteral("Зарплата"));
    SpendFunds(app, "14.12.2023", "15800", QStringLiteral("Продукты"), true);
    SpendFunds(app, "20.12.2023", "6200", QStringLiteral("Подарки к Новому году"), true);
    AddIncome(app, "10.01.2024", "42000", QStringLiteral("Зарплата"));
    SpendFunds(app, "15.01.2024", "4350.50", QStringLiteral("Коммунальные услуги"), true);
    BorrowFunds(app, "28.01.2024", "10000", QStringLiteral("Сергей"),
                QStringLiteral("Ремонт машины"), true);
    SpendFunds(app, "02.02.2024", "18900", QStringLiteral("Ремонт машины"), true);
    AddIncome(app, "10.02.2024", "42000", QStringLiteral("Зарплата"));
    AddIncome(app, "22.02.2024", "7500", QStringLiteral("Премия"));
    LendFunds(app, "25.02.2024", "3000", QStringLiteral("Ольга"), QStringLiteral("До зарплаты"),
              true);
    SpendFunds(app, "01.03.2024", "12400", QStringLiteral("Продукты"), true);
    SpendFunds(app, "04.03.2024", "2350", QStringLiteral("Лекарства"), true);
    // Entries as long as the pages take: a long sum, date, person and purpose.
    AddIncome(app, "05.03.2024", "1250000",
              QStringLiteral("Продажа гаража в кооперативе «Северный» по договору"));
    BorrowFunds(app, "05.03.2024", "950000", QStringLiteral("Александра Петровна Воскресенская"),
                QStringLiteral("Ремонт крыши загородного дома после зимы"), true);
    LendFunds(app, "05.03.2024 (вторник)", "1234567.5",
              QStringLiteral("Дмитрий Александрович Константинопольский"),
              QStringLiteral("На первый взнос за квартиру, вернуть частями до конца года"), true);
    SpendFunds(app, "05.03.2024", "189000",
               QStringLiteral("Подержанный автомобиль с зимней резиной и ковриками в салон"), true);

    // Each entry is a name and a number separated by a tab.
    const QStringList phones = {QStringLiteral("Сергей\t+7 (912) 345-67-89"),
                                QStringLiteral("Ольга\t8 (800) 555-35-35"),
                                QStringLiteral("Поликлиника\t+7 (495) 123-45-67"),
                                QStringLiteral("Мастер по ремонту\t555-35-35"),
                                QStringLiteral("Управляющая компания\t+7 (343) 765-43-21")};
    HistoryList phoneBook;
    // Slots are numbered from 1, so the first phone goes into slot 1.
    for (int i = 0; i < phones.size(); ++i)
        phoneBook.setSlot(i + 1, phones.at(i));
    app.budget.storePhones(phoneBook);
    // The notes use CR LF line breaks.
    app.budget.storeNotes(
        QStringLiteral("Планы на март:\r\n- оплатить страховку машины до 15.03\r\n"
                       "- отложить 5000 р. на отпуск\r\n- вернуть Сергею 10000 р. к 01.04\r\n"
                       "\r\n05.03.2024 19:30\r\nОльга обещала вернуть долг после 10-го."));
    // Marks the record as saved after all of the changes above.
    app.budget.markSaved();
}

// Writes folder/name.png, with the format taken from the suffix. On success the path is printed to
// stdout; on failure a message goes to stderr and false is returned.
bool savePicture(const QPixmap& picture, const QString& folder, const QString& name)
{
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (!picture.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

bool save(QWidget* window, const QString& folder, const QString& name)
{
    // Pending layout and paint events run first, so the grab shows the window as it was last set
    // up.
    QApplication::processEvents();
    return savePicture(window->grab(), folder, name);
}

// window with its menu called name opened, as a click on the menu bar opens it.
bool saveWithMenu(QMainWindow* window, const char* name, const QString& folder, const QString& file)
{
    // The window must have a menu with this object name, since the pointer is used unchecked.
    auto* menu = window->findChild<QMenu*>(QLatin1String(name));
    QMenuBar* bar = window->menuBar();
    // The point under the menu's title in the bar, converted from the bar's coordinates into the
    // window's.
    const QPoint at = bar->mapTo(window, bar->actionGeometry(menu->menuAction()).bottomLeft());
    menu->popup(window->mapToGlobal(at));
    QApplication::processEvents();
    // The popup is a window of its own, so grabbing the main window leaves it out. The menu's own
    // grab is therefore painted onto the shot at the point where it opened, and the popup is
    // hidden afterwards.
    QPixmap shot = window->grab();
    QPainter(&shot).drawPixmap(at, menu->grab());
    menu->hide();
    return savePicture(shot, folder, file);
}

// Three copies of the sample's file kept by saves on three days, the last one after the file
// was protected.
void keepSampleCopies(AppContext& app, const QString& file)
{
    // The copies are taken of this file, so it must be current before the first save.
    app.budget.setCurrentFile(file);
    app.budget.setBackupEnabled(true);
    QString error;
    // The three copies are stamped 1 March 20:15:42, 4 March 21:15:42 (three days and one hour
    // later) and 5 March 20:15:42.
    const QDateTime first(QDate(2024, 3, 1), QTime(20, 15, 42));
    // A sealed budget whose first copy was made under the password it had then.
    app.budget.setProtection(QStringLiteral("прежний"), CipherFormat::Sealed);
    SaveDataFile(app);
    BackUpBeforeSave(app.budget.state(), first, error);
    // The password changes between the first copy and the second, so the first copy carries the
    // earlier password.
    app.budget.setProtection(QStringLiteral("секрет"), CipherFormat::Sealed);
    SpendFunds(app, "04.03.2024", "2350", QStringLiteral("Лекарства"), true);
    SaveDataFile(app);
    BackUpBeforeSave(app.budget.state(), first.addDays(3).addSecs(3600), error);
    SpendFunds(app, "05.03.2024", "480", QStringLiteral("Продукты"), true);
    SaveDataFile(app);
    BackUpBeforeSave(app.budget.state(), first.addDays(4), error);
}

// Shows window at the given size in pixels, or its own size, instead of maximised.
void showAt(QWidget* window, QSize size = {})
{
    // Clears any maximised state, so that the given size, or the window's own size, takes effect.
    // The default QSize is invalid, which skips the resize.
    window->setWindowState(Qt::WindowNoState);
    window->show();
    if (size.isValid())
        window->resize(size);
    QApplication::processEvents();
}

} // namespace

int main(int argc, char* argv[])
{
    // Set before the application is built, so numbers and dates are formatted by Russian rules,
    // with a decimal comma, whatever the machine's settings.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QApplication qapp(argc, argv);
    // Fonts are measured at 96 DPI rather than the screen's resolution, so the pictures do not
    // depend on the display.
    qapp.setAttribute(Qt::AA_Use96Dpi, true);
    // Without an argument, the pictures go to "docs" under the working folder. mkpath creates any
    // missing parent folders.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs");
    QDir().mkpath(folder);

    // The program folder is a scratch one: no settings or data of the user are read.
    QTemporaryDir programFolder;
    // Yes to every question; a sample operation that was refused leaves its message.
    test::SilentDialogs dialogs(true);
    test::NoProgress progress;
    AppContext app(dialogs, progress);
    // The scratch folder's path is given with a trailing slash.
    app.budget.setAppDir(programFolder.path() + QLatin1Char('/'));
    // The clock is fixed at 5 March 2024, 19:30, the day of the sample's last entries.
    app.now = [] { return QDateTime(QDate(2024, 3, 5), QTime(19, 30)); };
    test::FakeNavigator navigator;

    // The home page exists before the sample is filled, and the navigator is pointed at it.
    HomePage home(app, navigator);
    navigator.home = &home;
    fillSample(app);
    // A message here means an operation was refused, so the program stops with code 1 before
    // drawing anything.
    if (!dialogs.messages.isEmpty()) {
        std::fprintf(stderr, "the sample was refused: %s\n",
                     qPrintable(dialogs.messages.join(QLatin1Char('\n'))));
        return 1;
    }
    // Every result is folded in with &=, so one failed picture makes the exit code 1 while the
    // remaining pictures are still drawn.
    bool ok = true;

    {
        // Kept in its own block, so the screen is destroyed once its picture is taken.
        OpenScreen login(app, navigator);
        login.findChild<QLineEdit*>(QStringLiteral("txtFile"))
            ->setText(QStringLiteral("/home/anna/.local/share/kvora/Kvora Files/Семья.kv6"));
        login.findChild<QRadioButton*>(QStringLiteral("Option2"))->setChecked(true);
        showAt(&login);
        login.findChild<QLineEdit*>(QStringLiteral("txtPass"))->setFocus();
        ok &= save(&login, folder, QStringLiteral("open-create"));
    }

    showAt(&home, QSize(640, 700));
    ok &= save(&home, folder, QStringLiteral("home"));
    app.budget.setBackupEnabled(true);
    // Backups are turned on before this shot, so the menu is drawn in that state.
    ok &= saveWithMenu(&home, "mnuKvora", folder, QStringLiteral("menu-kvora"));
    {
        // The sample is copied because keepSampleCopies adds spendings and protection to the
        // record. Putting the copy back afterwards lets the later pictures show the sample
        // unchanged.
        const UserData sample = app.budget.data();
        keepSampleCopies(app, programFolder.filePath(QStringLiteral("Семья.kv6")));
        app.budget.replaceRecord(sample);
        RestoreDialog restore(app, BackupsOf(app.budget.state(), app.budget.state().CurrentFile),
                              &home);
        // The dialog has already been given the list of copies. Clearing the protection now lets
        // the windows drawn after it see an unprotected budget.
        app.budget.setProtection(QString(), CipherFormat::Original);
        showAt(&restore);
        ok &= save(&restore, folder, QStringLiteral("restore"));
    }
    home.hide();

    {
        SpendPage spend(app, navigator);
        showAt(&spend);
        // Called after the page is shown, and the fields are typed only after that refresh.
        spend.refreshFromRecord();
        spend.findChild<QLineEdit*>(QStringLiteral("txtSum"))->setText(QStringLiteral("1250"));
        spend.findChild<QLineEdit*>(QStringLiteral("txtPovod"))
            ->setText(QStringLiteral("Книги для детей"));
        spend.findChild<QLineEdit*>(QStringLiteral("txtSum"))->setFocus();
        ok &= save(&spend, folder, QStringLiteral("spend"));
    }
    const std::pair<HistoryKind, const char*> histories[] = {
        {HistoryKind::Income, "history-income"},
        {HistoryKind::Spent, "history-spent"},
        {HistoryKind::Borrowed, "history-borrowed"},
        {HistoryKind::Lent, "history-lent"},
        {HistoryKind::OldBalances, "history-balances"}};
    for (const auto& [kind, name] : histories) {
        // A fresh page is built for each kind and destroyed at the end of its pass through the
        // loop.
        HistoryPage page(app, navigator, kind);
        showAt(&page);
        page.refreshFromRecord();
        ok &= save(&page, folder, QLatin1String(name));
    }
    {
        // Two years of weekly spending and monthly salaries, for the totals by month.
        AppContext years(dialogs, progress);
        UserData record;
        const QStringList purposes = {QStringLiteral("Продукты"), QStringLiteral("Бензин"),
                                      QStringLiteral("Аптека"), QStringLiteral("Продукты на рынке"),
                                      QStringLiteral("Кафе с детьми")};
        // There are 104 weekly entries from 7 March 2022, with purposes cycling through the five
        // above by week % 5.
        for (int week = 0; week < 104; ++week) {
            const QDate date = QDate(2022, 3, 7).addDays(7 * week);
            // The factor is week × 7919 mod 23, so it ranges over 0 to 22 and the sums lie between
            // 850 and 4161. For example, week 0 gives 850, and week 1 gives 7919 mod 23 = 7, so
            // 850 + 7 × 150.5 = 1903.5.
            const double amount = 850 + (week * 7919 % 23) * 150.5;
            record.rashod.push(NumberToText(amount) + QLatin1Char('\t') +
                               date.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('\t') +
                               purposes.at(week % purposes.size()));
        }
        // A salary on the tenth of each month beside the spending, for the monthly totals.
        for (int month = 0; month < 24; ++month) {
            const QDate date = QDate(2022, 3, 10).addMonths(month);
            // Integer division raises the salary after twelve months: months 0 to 11 get 42000 and
            // months 12 to 23 get 43500.
            record.dohod.push(NumberToText(42000 + 1500 * (month / 12)) + QLatin1Char('\t') +
                              date.toString(QStringLiteral("dd.MM.yyyy")) +
                              QStringLiteral("\tЗарплата"));
        }
        // One old borrowing and one old loan, each with a date, a person and a purpose.
        record.oldzan.push(QStringLiteral("10000\t28.01.2024\tСергей\tРемонт машины"));
        record.oldodol.push(QStringLiteral("3000\t25.02.2024\tОльга\tДо зарплаты"));
        years.budget.replaceRecord(record);
        MonthlyTotalsWindow monthly(years);
        showAt(&monthly);
        ok &= save(&monthly, folder, QStringLiteral("monthly"));
    }
    {
        // A full history of fifty incomes, on a screen of 1024 x 768.
        AppContext full(dialogs, progress);
        UserData record;
        for (int month = 0; month < HistoryList::Size; ++month) {
            const QDate date = QDate(2020, 1, 10).addMonths(month);
            // Month 0 gives 1500000. Month 1 gives 1500000 + 40000 + (7919 mod 13 = 2) × 61000.5 =
            // 1662001.
            const double amount = 1500000 + 40000 * month + (month * 7919 % 13) * 61000.5;
            record.dohod.push(NumberToText(amount) + QLatin1Char('\t') +
                              date.toString(QStringLiteral("dd.MM.yyyy")) +
                              QStringLiteral("\tЗарплата"));
        }
        full.budget.replaceRecord(record);
        ToolWindows tools(full);
        const GraphData income = GraphDataOf(full.budget.data(), HistoryKind::Income);
        const QString title = InfoOf(HistoryKind::Income).graphTitle;
        // The graph window exists only after the first showGraph, which is why graph() is asked
        // for only now.
        tools.showGraph(income, title);
        GraphWindow* graph = tools.graph();
        graph->setWindowState(Qt::WindowNoState);
        graph->resize(1024, 768);
        tools.showGraph(income, title); // drawn again for that size
        ok &= save(graph, folder, QStringLiteral("graph"));
        // Closed here, before the tool windows that hold it go out of scope.
        graph->close();
    }
    {
        PhoneBookWindow phones(app);
        showAt(&phones);
        // Shows the phone book stored on the sample's record by fillSample.
        phones.refreshFromRecord();
        ok &= save(&phones, folder, QStringLiteral("phones"));
    }
    {
        test::NoPrinter printer;
        NotebookWindow note(app, printer);
        // The notebook is loaded from the record before the window is shown.
        note.OpenNotebook();
        showAt(&note);
        ok &= save(&note, folder, QStringLiteral("notebook"));
    }
    {
        PasswordDialog pass(app, navigator);
        showAt(&pass);
        // Called after the dialog is shown, so the choices offered for an open file appear in the
        // picture.
        pass.offerChoicesForOpenFile();
        ok &= save(&pass, folder, QStringLiteral("password"));
    }
    // Returns 0 only when every picture was written.
    return ok ? 0 : 1;
}
