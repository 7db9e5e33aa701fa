/*
 * Shows the budget's regular payments as a five-column table whose rows match the record's regular
 * list index for index. refreshFromRecord rebuilds the table from the record and runs again on
 * every Budget::changed, so changes made here or elsewhere show up. Adding and editing go through
 * RegularPaymentDialog, whose accepted handler writes the result with changeUndoably. Removing
 * asks first and then does the same, so each change is one undo step.
 */
#include "shell/RegularPaymentsWindow.h"

#include "core/AppContext.h"
#include "core/Numbers.h"
#include "look/Controls.h"
#include "shell/DueWindow.h"
#include "shell/RegularPaymentDialog.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>

namespace kvora {

namespace {

// The window size is in the units twipsToPixels converts.
constexpr int WindowWidth = 10200;
constexpr int WindowHeight = 5880;

// The next date of a payment not dealt with, from today on; empty when it has ended.
QString nextDateText(const RegularPayment& payment, QDate today)
{
    // The search starts the day after the last date dealt with, but never later than today, or at
    // the first date when nothing is dealt with. Example: dealt with through 1 March and today 20
    // March starts at 2 March, so a missed date still shows. Dealt with through 30 March starts at
    // 20 March, and isHandled skips the dates already done.
    const QDate from = payment.handledThrough.isValid()
                           ? std::min(payment.handledThrough.addDays(1), today)
                           : payment.schedule.first;
    // The search stops a hundred years ahead, and a schedule with no unhandled date in that span
    // reads as ended.
    for (const QDate date : payment.schedule.occurrencesBetween(from, today.addYears(100))) {
        if (!payment.isHandled(date))
            return QLocale().toString(date, QLocale::ShortFormat);
    }
    return QStringLiteral("завершена");
}

} // namespace

RegularPaymentsWindow::RegularPaymentsWindow(AppContext& app, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_app(app)
{
    setObjectName(QStringLiteral("frmRegular"));
    setWindowTitle(AppTitle);
    setFont(uiFont());
    setFixedSize(twipsToPixels(WindowWidth), twipsToPixels(WindowHeight));
    setBackground(this, WindowBlue);
    makeHeadingBand(this, Navy, {0, 0, WindowWidth, 495}, QStringLiteral("Регулярные операции"),
                    HeadingPointSize, Qt::white, {120, 60, 8000, 375});

    m_table = new QTableWidget(0, 5, this);
    setUpRowList(m_table, QStringLiteral("lstRegular"), QStringLiteral("Регулярные операции"),
                 {120, 600, WindowWidth - 240, 4560});
    m_table->setHorizontalHeaderLabels({QStringLiteral("Операция"), QStringLiteral("Сумма"),
                                        QStringLiteral("Следующая"), QStringLiteral("Повтор"),
                                        QStringLiteral("Описание")});
    m_table->setColumnWidth(0, twipsToPixels(1140));
    m_table->setColumnWidth(1, twipsToPixels(1140));
    m_table->setColumnWidth(2, twipsToPixels(1260));
    m_table->setColumnWidth(3, twipsToPixels(2700));
    m_table->horizontalHeaderItem(1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);

    const int buttonTop = WindowHeight - 555;
    QPushButton* add = makeButton(this, QStringLiteral("cmdAdd"), QStringLiteral("Добавить..."),
                                  {120, buttonTop, 1455, 375}, Peach);
    QPushButton* edit = makeButton(this, QStringLiteral("cmdEdit"), QStringLiteral("Изменить..."),
                                   {1695, buttonTop, 1455, 375}, Peach);
    QPushButton* remove = makeButton(this, QStringLiteral("cmdDelete"), QStringLiteral("Удалить"),
                                     {3270, buttonTop, 1455, 375}, Peach);
    QPushButton* closeButton =
        makeButton(this, QStringLiteral("cmdClose"), QStringLiteral("Закрыть"),
                   {WindowWidth - 1335, buttonTop, 1215, 375}, Peach);
    setTabChain({m_table, add, edit, remove, closeButton});
    connect(add, &QPushButton::clicked, this, &RegularPaymentsWindow::addPayment);
    connect(edit, &QPushButton::clicked, this, &RegularPaymentsWindow::editPayment);
    connect(m_table, &QTableWidget::cellActivated, this, &RegularPaymentsWindow::editPayment);
    connect(remove, &QPushButton::clicked, this, &RegularPaymentsWindow::removePayment);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(&m_app.budget, &Budget::changed, this, &RegularPaymentsWindow::refreshFromRecord);
    refreshFromRecord();
    m_table->setFocus();
}

void RegularPaymentsWindow::refreshFromRecord()
{
    // The current row is remembered so the selection survives the rebuild.
    const int current = m_table->currentRow();
    const QList<RegularPayment>& payments = m_app.budget.data().regular;
    const QDate today = m_app.now().date();
    // setRowCount trims or grows the table to the record's length, and each cell gets a new item
    // that the table takes over.
    m_table->setRowCount(int(payments.size()));
    for (int row = 0; row < payments.size(); ++row) {
        const RegularPayment& payment = payments.at(row);
        const QStringList cells{KindWord(payment.kind), NumberToText(payment.sum),
                                nextDateText(payment, today), RepeatText(payment.schedule),
                                PaymentText(payment)};
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells.at(column));
            if (column == 1)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_table->setItem(row, column, item);
        }
    }
    // The same row is selected where it still exists. A row past the end after a removal lands on
    // the last row, and no current row lands on the first. An empty list selects nothing.
    if (!payments.isEmpty())
        m_table->selectRow(std::clamp(current, 0, int(payments.size()) - 1));
}

void RegularPaymentsWindow::addPayment()
{
    RegularPayment payment;
    // A new payment starts today, and row -1 tells openDialog to append it.
    payment.schedule.first = m_app.now().date();
    openDialog(payment, -1);
}

void RegularPaymentsWindow::editPayment()
{
    const int row = m_table->currentRow();
    // Table rows are record indexes, so nothing happens without a current row. Activating a cell
    // also comes here.
    if (row >= 0 && row < m_app.budget.data().regular.size())
        openDialog(m_app.budget.data().regular.at(row), row);
}

void RegularPaymentsWindow::openDialog(const RegularPayment& payment, int row)
{
    auto* dialog = new RegularPaymentDialog(m_app, payment, this);
    // The dialog is opened rather than run with exec, so the record changes only in this handler,
    // once the user saves.
    connect(dialog, &QDialog::accepted, this, [this, dialog, row] {
        const RegularPayment stored = dialog->payment();
        const QString description = row < 0 ? QStringLiteral("новая регулярная операция")
                                            : QStringLiteral("изменение регулярной операции");
        // One changeUndoably call makes the change a single undo step named by description. The
        // row is checked again against the record at that moment, and nothing is written if that
        // row is gone.
        m_app.budget.changeUndoably(description, [&](UserData& record) {
            if (row < 0)
                record.regular.append(stored);
            else if (row < record.regular.size())
                record.regular[row] = stored;
        });
        // Selects the new payment, which was appended as the table's last row, or else the edited
        // row.
        m_table->selectRow(row < 0 ? m_table->rowCount() - 1 : row);
    });
    // The dialog is centred on this window's frame.
    centreOn(dialog, frameGeometry());
    dialog->open();
}

void RegularPaymentsWindow::removePayment()
{
    const int row = m_table->currentRow();
    const QList<RegularPayment>& payments = m_app.budget.data().regular;
    if (row < 0 || row >= payments.size())
        return;
    const RegularPayment& payment = payments.at(row);
    // The question defaults to No, so pressing Enter alone does not remove the payment.
    if (!m_app.dialogs.question(QStringLiteral("Удалить регулярную операцию «") +
                                    PaymentText(payment) + QStringLiteral("» (") +
                                    NumberToText(payment.sum) + QStringLiteral(")?"),
                                MsgIcon::Information, DefaultButton::No))
        return;
    // The lambda captures the row by value, and the whole removal is one undo step.
    m_app.budget.changeUndoably(QStringLiteral("удаление регулярной операции"),
                                [row](UserData& record) { record.regular.removeAt(row); });
}

void RegularPaymentsWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape closes the window here because it is a plain tool window rather than a QDialog.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace kvora
