/*
 * Lists the backup copies of the open file with what can be read of each, and reports the one the
 * user picks. DescribeBackup words one copy from its BackupSummary, and the dialog adds one row
 * per copy in the order given. Opening closes the dialog and emits copyChosen with the copy's
 * path, leaving the restoring to the receiver.
 */
#include "shell/RestoreDialog.h"

#include "core/AppContext.h"
#include "core/DisplayText.h"
#include "look/Controls.h"
#include "shell/BackupCommands.h"
#include "storage/Files.h"

#include <QListWidget>
#include <QPushButton>

namespace kvora {

namespace {

// Example: 512 gives 512 Б, 1536 gives 1.5 КБ, and 3145728 gives 3.0 МБ, each written with the
// locale's decimal sign. The limits are 1024 and 1024 × 1024.
QString sizeText(qint64 bytes)
{
    const QLocale locale;
    constexpr double KiB = 1024;
    if (bytes < KiB)
        return locale.toString(bytes) + QStringLiteral(" Б");
    if (bytes < KiB * KiB)
        return locale.toString(double(bytes) / KiB, 'f', 1) + QStringLiteral(" КБ");
    return locale.toString(double(bytes) / (KiB * KiB), 'f', 1) + QStringLiteral(" МБ");
}

} // namespace

QString DescribeBackup(const BackupCopy& copy, const BackupSummary& summary)
{
    const QString gap = QStringLiteral("    ");
    // The moment, the number and the size tell copies apart even where nothing else can be read.
    const QString text = QLocale().toString(copy.made.date(), QLocale::ShortFormat) +
                         QLatin1Char(' ') + copy.made.time().toString(QStringLiteral("HH:mm:ss")) +
                         gap + QStringLiteral("№") + QString::number(copy.place) + gap +
                         sizeText(summary.size);
    // The owner's name shows whose budget the copy holds.
    if (summary.balance)
        return text + gap + DisplayedText(summary.owner) + gap + QStringLiteral("баланс: ") +
               *summary.balance;
    // Without a balance, a protected file reads as зашифрован and anything else as не читается.
    return text + gap +
           (summary.protectedFile ? QStringLiteral("зашифрован") : QStringLiteral("не читается"));
}

RestoreDialog::RestoreDialog(AppContext& app, const QList<BackupCopy>& copies, QWidget* page)
    : QDialog(page), m_copies(copies)
{
    setObjectName(QStringLiteral("frmRestore"));
    setWindowTitle(AppTitle);
    setUpPageDialog(this, 7035, 5130);

    makeHeadingBand(this, Navy, {0, 0, 7095, 495}, QStringLiteral("Резервные копии"), 15.75,
                    Qt::white, {120, 0, 5895, 495});
    const QString fileName = FileNamePart(app.budget.state().CurrentFile);
    QLabel* caption =
        makeLabel(this, QStringLiteral("lblFile"),
                  QStringLiteral("Копии файла ") + fileName + QStringLiteral(", новые первыми:"),
                  {120, 600, 6795, 255});
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstCopies"));
    m_list->setAccessibleName(caption->text());
    placeTw(m_list, 120, 900, 6795, 2400);
    // Summaries are matched to copies by index, so SummariesOf must give one per copy in the same
    // order.
    const QList<BackupSummary> summaries = SummariesOf(app, page, copies);
    for (qsizetype i = 0; i < copies.size(); ++i)
        m_list->addItem(DescribeBackup(copies.at(i), summaries.at(i)));
    // The first row starts selected; with no copies there is no current row, and opening does
    // nothing.
    m_list->setCurrentRow(0);
    makeWrappingLabel(this, QStringLiteral("lblNote"),
                      QStringLiteral("Выбранная копия откроется вместо открытого файла; сама "
                                     "копия не изменится. Имя файла останется прежним: при "
                                     "следующем сохранении содержимое копии будет записано в ") +
                          fileName + QLatin1Char('.'),
                      {120, 3420, 6795, 975});

    QPushButton* open = makeButton(this, QStringLiteral("cmdOpen"), QStringLiteral("Открыть"),
                                   {3600, 4560, 1335, 375});
    open->setDefault(true);
    QPushButton* cancel = makeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("Отмена"),
                                     {5520, 4560, 1335, 375});
    // With autoDefault off, Enter goes to Открыть and not to Отмена even when Отмена has focus.
    cancel->setAutoDefault(false);
    connect(open, &QPushButton::clicked, this, &RestoreDialog::openChosenCopy);
    // Activating a row, by double-click or Enter, opens it as the button does.
    connect(m_list, &QListWidget::itemActivated, this, &RestoreDialog::openChosenCopy);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    fitLabelTexts(this);
    m_list->setFocus();
}

void RestoreDialog::openChosenCopy()
{
    // Returns quietly when no row is selected, which is the case with an empty list.
    const int row = m_list->currentRow();
    if (row < 0 || row >= m_copies.size())
        return;
    // Closed first, so the questions and messages of the opening stand over the page; the
    // dialog itself is deleted only once control is back in the event loop.
    const QString path = m_copies.at(row).path;
    close();
    // Receivers get only the path and decide for themselves how the copy is opened.
    Q_EMIT copyChosen(path);
}

} // namespace kvora
