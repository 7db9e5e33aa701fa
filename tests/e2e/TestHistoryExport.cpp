#include "ChildControl.h"
#include "ProgramFixture.h"
#include "TestMain.h"
#include "pages/HistoryPage.h"

#include <QAction>
#include <QLabel>
#include <sys/stat.h>

using namespace kvora;
using namespace kvora::test;

namespace {

const QByteArray Bom("\xEF\xBB\xBF");

// A budget with two purchases and a borrowing, opened from the command line.
struct ExportProgram : ProgramFixture
{
    QString file = path(QStringLiteral("budget.kv6"));

    ExportProgram()
    {
        UserData data;
        data.name = QStringLiteral("Анна");
        data.bal = 10;
        data.rashod.push(QStringLiteral("2,5\t01.03.2024\tхлеб; молоко"));
        data.rashod.push(QStringLiteral("7\t02.03.2024\t=1+1"));
        data.oldzan.push(QStringLiteral("100\t03.03.2024\tсосед\tремонт \"под ключ\""));
        if (!WriteBytes(file, DataFileBytes(data, QString(), false)) || !start({file}))
            qFatal("the program did not start");
    }

    QWidget* spentPage()
    {
        QTest::mouseClick(child<QPushButton>(&home(), "cmdOldPotr"), Qt::LeftButton);
        return home().loadedPage(HistoryKind::Spent);
    }
};

} // namespace

// "Экспорт..." on a history page and "Экспорт всех историй..." in the "Kvora" menu.
class TestHistoryExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The save dialog offers the page's title and today's date; the file gets ".csv" and holds
    // the history newest first as a spreadsheet reads it.
    void theExportButtonWritesThePagesHistory()
    {
        ExportProgram f;
        QWidget* page = f.spentPage();
        auto* button = child<QPushButton>(page, "cmdExport");
        QCOMPARE(button->text(), QStringLiteral("Экспорт..."));
        f.dialogs.answerText(f.path(QStringLiteral("траты")));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(f.dialogs.shown().size(), 1);
        const ShownDialog& dialog = f.dialogs.last();
        QCOMPARE(dialog.kind, ShownDialog::Kind::SaveFile);
        QCOMPARE(dialog.buttons.constLast(), QStringLiteral("Потраченные деньги 15.03.2024.csv"));
        QCOMPARE(ReadBytes(f.path(QStringLiteral("траты.csv"))),
                 Bom + QStringLiteral("Сумма;Дата;Повод\r\n7;02.03.2024;'=1+1\r\n"
                                      "\"2,5\";01.03.2024;\"хлеб; молоко\"\r\n")
                           .toUtf8());
        QCOMPARE(child<QLabel>(page, "lblInfo")->text(),
                 QStringLiteral("Экспорт сохранен в файл траты.csv"));
        QVERIFY(!f.program->context().budget.state().DataChanged);
    }

    // An existing file is replaced only after Yes; a cancelled dialog writes nothing.
    void anExistingFileIsAskedAboutAndCancelWritesNothing()
    {
        ExportProgram f;
        QWidget* page = f.spentPage();
        const QString target = f.path(QStringLiteral("траты.CSV"));
        QVERIFY(WriteBytes(target, "old"));
        f.dialogs.answerText(target);
        f.dialogs.answerNo();
        QTest::mouseClick(child<QPushButton>(page, "cmdExport"), Qt::LeftButton);
        QCOMPARE(f.dialogs.last().defaultButton, QStringLiteral("No"));
        QCOMPARE(ReadBytes(target), QByteArray("old"));

        f.dialogs.answerText(QString());
        QTest::mouseClick(child<QPushButton>(page, "cmdExport"), Qt::LeftButton);
        QCOMPARE(EntriesOf(f.dir.path()).filter(QStringLiteral(".csv"), Qt::CaseInsensitive),
                 QStringList{"траты.CSV"});
    }

    // All five histories in one file, each row naming its history.
    void theMenuItemExportsEveryHistory()
    {
        ExportProgram f;
        f.dialogs.answerText(f.path(QStringLiteral("все.csv")));
        child<QAction>(&f.home(), "mnuItemExportAll")->trigger();
        QCOMPARE(f.dialogs.last().buttons.constLast(),
                 QStringLiteral("Все истории 15.03.2024.csv"));
        QCOMPARE(ReadBytes(f.path(QStringLiteral("все.csv"))),
                 Bom +
                     QStringLiteral("История;Сумма;Дата;Человек;\"Источник, повод или причина\"\r\n"
                                    "Занятые деньги;100;03.03.2024;сосед;\"ремонт \"\"под "
                                    "ключ\"\"\"\r\n"
                                    "Потраченные деньги;7;02.03.2024;;'=1+1\r\n"
                                    "Потраченные деньги;\"2,5\";01.03.2024;;\"хлеб; молоко\"\r\n")
                         .toUtf8());
    }

    // A protected budget's histories are as private as the budget: their export is readable by
    // its owner alone, also over a file others could read; a plain one's as the umask allows.
    void aProtectedBudgetsExportIsItsOwnersAlone_data()
    {
        QTest::addColumn<bool>("protectedBudget");
        QTest::addColumn<bool>("replacing"); // a file open to all stands at the export's place
        QTest::newRow("protected") << true << false;
        QTest::newRow("protected, over a file open to all") << true << true;
        QTest::newRow("plain") << false << false;
    }
    void aProtectedBudgetsExportIsItsOwnersAlone()
    {
        QFETCH(bool, protectedBudget);
        QFETCH(bool, replacing);
        ExportProgram f;
        f.program->context().budget.setProtection(protectedBudget ? "ключ" : "",
                                                  CipherFormat::Original);
        const QString target = f.path(QStringLiteral("все.csv"));
        if (replacing) {
            QVERIFY(WriteBytes(target, "old"));
            QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ReadGroup |
                                                      QFileDevice::ReadOther));
        }
        const mode_t oldMask = ::umask(022);
        f.dialogs.answerText(target);
        if (replacing)
            f.dialogs.answerYes();
        child<QAction>(&f.home(), "mnuItemExportAll")->trigger();
        ::umask(oldMask);
        QVERIFY(ReadBytes(target).startsWith(Bom));
        QCOMPARE(RightsOf(target), protectedBudget ? 0600 : 0644);
    }
};

KVORA_TEST_MAIN(TestHistoryExport)
#include "TestHistoryExport.moc"
