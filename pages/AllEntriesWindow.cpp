/*
 * Builds the window listing every entry of one history kind through a HistoryEntriesModel and
 * keeps it in step with the record. followRecord runs at the end of construction and on each
 * Budget::changed: it applies the difference between the model's entries and the record's directly
 * or, for a first long fill or a large insertion, hands the read to fillAside, which prepares the
 * list and its search keys on m_fill and afterwards adopts them and follows the record again to
 * catch changes made meanwhile. A search times itself, so later keystrokes wait for a pause only
 * when searching is slow. The selection fills the field boxes, whose texts Change passes to
 * ChangeEntry; Remove hands the chosen entry to RemoveEntry.
 */
#include "pages/AllEntriesWindow.h"

#include "core/AppContext.h"
#include "core/EntryCorrection.h"
#include "core/HistoryEntriesModel.h"
#include "core/Numbers.h"
#include "look/Controls.h"

#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace kvora {

namespace {

// 9000 x 6960 twips make a window of 600 x 464 pixels.
constexpr int WindowWidth = 9000;
constexpr int WindowHeight = 6960;

// Entries read at once when the list follows the record: about what fits in a frame. A longer
// change (another file, the first fill of a long history) is read aside.
constexpr qsizetype EntriesReadAtOnce = 5000;
// A search that takes longer than a frame waits for a pause this long in the typing.
constexpr int FrameMs = 16;
constexpr int TypingPauseMs = 150;

// The boxes of an entry's fields below the list: the sum and the date narrow, the texts sharing
// what is left.
QList<TwRect> fieldBoxes(qsizetype count)
{
    constexpr int left = 120;
    constexpr int gap = 120;
    constexpr int narrow = 1500;
    // The first two fields are narrow and the rest share the remainder; with four fields each text
    // box gets (9000 - 240 - 3240 - 120) / 2 = 2700 twips, so the boxes start at 120, 1740, 3360
    // and 6180 and the last ends at 8880, 120 from the right edge. With two or fewer fields wide
    // is 0 and never used.
    const qsizetype texts = count - 2;
    const int wide =
        texts > 0 ? int((WindowWidth - 2 * left - 2 * (narrow + gap) - (texts - 1) * gap) / texts)
                  : 0;
    QList<TwRect> boxes;
    int x = left;
    for (qsizetype i = 0; i < count; ++i) {
        const int width = i < 2 ? narrow : wide;
        // Every box sits on one row, with its caption made at 5280 just above it.
        boxes.append({x, 5535, width, 315});
        x += width + gap;
    }
    return boxes;
}

} // namespace

AllEntriesWindow::AllEntriesWindow(AppContext& app, HistoryKind kind, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_app(app), m_kind(kind), m_model(new HistoryEntriesModel(InfoOf(kind).fieldNames, this)),
      m_fill(app.workers)
{
    const HistoryKindInfo& info = InfoOf(kind);
    setObjectName(QStringLiteral("frmAllEntries"));
    setWindowTitle(AppTitle);
    setFont(uiFont());
    setFixedSize(twipsToPixels(WindowWidth), twipsToPixels(WindowHeight));
    setBackground(this, WindowBlue);
    makeHeadingBand(this, Navy, {0, 0, WindowWidth, 495},
                    info.pageTitle + QStringLiteral(": все записи"), HeadingPointSize, Qt::white,
                    {120, 60, 8000, 375});

    QLabel* searchCaption = makeLabel(this, QStringLiteral("lblSearch"), QStringLiteral("Поиск:"),
                                      {120, 660, 720, 285});
    m_search = makeTextBox(this, QStringLiteral("txtSearch"), QStringLiteral("Поиск"),
                           {840, 630, 5175, 315});
    setCaption(m_search, searchCaption);
    m_search->setClearButtonEnabled(true);

    m_table = new QTableView(this);
    setUpRowList(m_table, QStringLiteral("lstEntries"), info.pageTitle,
                 {120, 1080, WindowWidth - 240, 4080});
    m_table->setModel(m_model);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    const int columns = int(info.fieldNames.size());
    // Every column but the last gets a width (100 pixels for the first two, 160 for the others);
    // the last takes what is left.
    for (int column = 0; column + 1 < columns; ++column)
        m_table->setColumnWidth(column, twipsToPixels(column < 2 ? 1500 : 2400));

    // Tab runs: search, list, the field boxes in order, Change, Remove, Close.
    QList<QWidget*> tabChain{m_search, m_table};
    const QList<TwRect> boxes = fieldBoxes(columns);
    for (int i = 0; i < columns; ++i) {
        const TwRect box = boxes.at(i);
        QLabel* caption =
            makeLabel(this, QStringLiteral("lblField%1").arg(i + 1),
                      info.fieldNames.at(i) + QLatin1Char(':'), {box.left, 5280, box.width, 255});
        QLineEdit* field =
            makeTextBox(this, QStringLiteral("txtField%1").arg(i + 1), info.fieldNames.at(i), box);
        setCaption(field, caption);
        m_fields.append(field);
        tabChain.append(field);
    }
    m_change = makeButton(this, QStringLiteral("cmdChange"), QStringLiteral("Изменить"),
                          {120, 5955, 1500, 375}, Peach);
    m_remove = makeButton(this, QStringLiteral("cmdRemove"), QStringLiteral("Удалить"),
                          {1740, 5955, 1500, 375}, Peach);

    m_count = makeLabel(this, QStringLiteral("lblCount"), QString(), {120, 6480, 3600, 285});
    m_total = makeLabel(this, QStringLiteral("lblTotal"), QString(), {3840, 6480, 3000, 285});
    QPushButton* closeButton =
        makeButton(this, QStringLiteral("cmdClose"), QStringLiteral("Закрыть"),
                   {WindowWidth - 1335, 6420, 1215, 375}, Peach);
    tabChain << m_change << m_remove << closeButton;
    setTabChain(tabChain);

    // Single-shot and restarted by each keystroke while searches are slow, so searchNow runs 150
    // ms after the last one.
    m_searchPause.setSingleShot(true);
    m_searchPause.setInterval(TypingPauseMs);
    connect(&m_searchPause, &QTimer::timeout, this, &AllEntriesWindow::searchNow);
    connect(m_search, &QLineEdit::textChanged, this, &AllEntriesWindow::searchAsTyped);
    // Connected after setModel, which gives the view a new selection model; connecting earlier
    // would follow the discarded one.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &AllEntriesWindow::showChosenEntry);
    // Refreshes the field boxes and buttons after a reset as well as after a change of selection.
    connect(m_model, &QAbstractItemModel::modelReset, this, &AllEntriesWindow::showChosenEntry);
    connect(m_change, &QPushButton::clicked, this, &AllEntriesWindow::changeChosenEntry);
    connect(m_remove, &QPushButton::clicked, this, &AllEntriesWindow::removeChosenEntry);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(&m_app.budget, &Budget::changed, this, &AllEntriesWindow::followRecord);
    // Clears and disables the boxes and buttons before anything is chosen.
    showChosenEntry();
    followRecord();
}

void AllEntriesWindow::followRecord()
{
    // A fill under way follows the record once it is over.
    if (m_fill.isRunning())
        return;
    const HistoryList& history = HistoryOf(m_app.budget.data(), m_kind);
    // The first fill of a long history has nothing to compare: all of it is read aside.
    if (m_model->entries().isEmpty() &&
        history.entries().size() + history.archive().size() > EntriesReadAtOnce) {
        fillAside(history);
        return;
    }
    const QStringList entries = history.allEntries();
    const ListChange change = ChangeBetween(m_model->entries(), entries);
    // A change that adds more than 5000 entries, such as opening another file, is read aside
    // instead.
    if (change.inserted > EntriesReadAtOnce) {
        fillAside(history);
        return;
    }
    // An empty change leaves the model and its selection as they are; the counts are still
    // refreshed.
    if (!change.isEmpty())
        m_model->follow(entries, change);
    showCounts();
}

void AllEntriesWindow::fillAside(const HistoryList& history)
{
    struct Filled
    {
        QStringList entries;
        HistoryEntriesModel::SearchKeys keys;
    };
    m_fill.start<Filled>(
        this,
        [history](const std::atomic_bool& stop) {
            Filled result{history.allEntries(), {}};
            result.keys = HistoryEntriesModel::prepare(result.entries, stop);
            return result;
        },
        [this](Filled result) {
            // adopt comes first, then followRecord applies what changed during the fill, since its
            // earlier calls returned early; filled is emitted last so listeners see a list in step
            // with the record.
            m_model->adopt(result.entries, std::move(result.keys));
            followRecord();
            Q_EMIT filled();
        });
    // m_fill is now running, so this shows the loading text.
    showCounts();
}

void AllEntriesWindow::searchAsTyped()
{
    // The flag comes from the last search, so the first keystroke always searches at once.
    if (m_searchIsSlow)
        m_searchPause.start();
    else
        searchNow();
}

void AllEntriesWindow::searchNow()
{
    // Stopped so a pending timeout does not run the same search again.
    m_searchPause.stop();
    QElapsedTimer took;
    took.start();
    m_model->setSearch(EntrySearch(m_search->text()));
    // Over 16 ms the next keystrokes wait for a pause; a fast search clears the flag and typing
    // searches at once again.
    m_searchIsSlow = took.elapsed() > FrameMs;
    showCounts();
}

void AllEntriesWindow::showCounts()
{
    // While filling, the model's counts and total belong to the old list, so they are not shown.
    if (m_fill.isRunning()) {
        m_count->setText(QStringLiteral("Загрузка записей..."));
        m_total->clear();
        return;
    }
    // rowCount is the rows the search leaves; entries().size() is every entry held.
    m_count->setText(QStringLiteral("Показано записей: %1 из %2")
                         .arg(m_model->rowCount())
                         .arg(m_model->entries().size()));
    m_total->setText(QStringLiteral("Сумма: ") + NumberToText(m_model->shownTotal()));
}

int AllEntriesWindow::chosenRow() const
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    // The list allows single selection, so the first selected row is the only one.
    return rows.isEmpty() ? -1 : rows.first().row();
}

void AllEntriesWindow::showChosenEntry()
{
    const int row = chosenRow();
    const QStringList fields =
        row < 0 ? QStringList() : FieldsOf(m_model->entryAt(row), m_fields.size(), u'\t');
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        m_fields.at(i)->setText(fields.value(i));
        m_fields.at(i)->setEnabled(row >= 0);
    }
    m_change->setEnabled(row >= 0);
    m_remove->setEnabled(row >= 0);
}

void AllEntriesWindow::changeChosenEntry()
{
    const int row = chosenRow();
    if (row < 0)
        return;
    QStringList fields;
    for (const QLineEdit* field : std::as_const(m_fields))
        fields.append(field->text());
    // row is a shown row; entryIndexAt maps it to the entry's index, since a search may hide
    // others, and the entry's text goes with it beside the edited fields.
    ChangeEntry(m_app, m_kind, m_model->entryIndexAt(row), m_model->entryAt(row), fields);
}

void AllEntriesWindow::removeChosenEntry()
{
    const int row = chosenRow();
    if (row >= 0)
        RemoveEntry(m_app, m_kind, m_model->entryIndexAt(row), m_model->entryAt(row));
}

void AllEntriesWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape closes the window as Close does; every other key goes on to QWidget.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace kvora
