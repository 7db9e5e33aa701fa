/*
 * Builds one of five history pages from a design table keyed by HistoryKind and keeps it in step
 * with the budget. The constructor places the list, the optional column header and the buttons,
 * gives the list the header's caption widths and links the list's columnsMoved to
 * standCaptionsOverColumns so each name stays over its column. layoutContent widens the list to
 * the content frame and grows it downward, moving the buttons under it by the same amount.
 * refreshFromRecord refills the list on each Budget::changed and whenever the page is refreshed.
 */
#include "pages/HistoryPage.h"

#include "core/AppContext.h"
#include "core/HistoryGraph.h"
#include "look/Controls.h"
#include "pages/AllEntriesWindow.h"
#include "pages/ColumnHeader.h"
#include "pages/HistoryListBox.h"
#include "shell/ExportCommands.h"
#include "shell/Navigator.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <optional>

namespace kvora {

namespace {

struct LabelDesign
{
    QString text;
    TwRect at;
};

struct ButtonDesign
{
    QString name;
    TwRect at;
};

// Where the five pages differ besides their history's title and fields.
struct HistoryPageDesign
{
    HistoryKind kind;
    QString name;
    int frameWidth;
    int frameHeight;
    std::optional<LabelDesign> description = std::nullopt; // Label2
    std::optional<LabelDesign> header = std::nullopt;      // Label3, the column header
    // When false the constructor passes the header to keepInPlace; only the lent money's page sets
    // it.
    bool headerScrolls = true;
    TwRect list;
    ButtonDesign back;
    TwRect graphButton;
    ButtonDesign clear;
    // Used unless a design gives its own question, as the borrowed money's page does.
    QString clearQuestion = QStringLiteral("Очистить этот список?");
};

const HistoryPageDesign& designOf(HistoryKind kind)
{
    // Members left out of an entry keep their defaults: the income page has no description, and
    // the borrowed money's page has no header, so its m_header stays null.
    static const HistoryPageDesign designs[] = {
        {.kind = HistoryKind::Income,
         .name = QStringLiteral("frmDohod"),
         .frameWidth = 5175,
         .frameHeight = 5175,
         .header =
             LabelDesign{QStringLiteral("Сумма,   Дата,     Источник"), {120, 480, 4215, 375}},
         .list = {120, 840, 4935, 3540},
         .back = {QStringLiteral("cmdB"), {120, 4680, 1095, 375}},
         .graphButton = {2640, 4680, 1095, 375},
         .clear = {QStringLiteral("cmdClear"), {3840, 4680, 1215, 375}}},
        {.kind = HistoryKind::OldBalances,
         .name = QStringLiteral("frmOldBal"),
         .frameWidth = 5175,
         .frameHeight = 5175,
         .description =
             LabelDesign{QStringLiteral("В этом списке содержатся все ваши старые балансы:"),
                         {120, 120, 4455, 375}},
         .header = LabelDesign{QStringLiteral("Сумма,   Дата"), {120, 480, 4215, 375}},
         .list = {120, 840, 4935, 3540},
         .back = {QStringLiteral("cmdB"), {120, 4680, 1095, 375}},
         .graphButton = {2640, 4680, 1095, 375},
         .clear = {QStringLiteral("cmdClear"), {3840, 4680, 1215, 375}}},
        {.kind = HistoryKind::Borrowed,
         .name = QStringLiteral("frmOldZan"),
         .frameWidth = 6015,
         .frameHeight = 4815,
         .description =
             LabelDesign{QStringLiteral("Сюда записываюся все занятые деньги. Таблица состоит из "
                                        "4-х колонок: Сумма, Дата, У кого взяли, Причина."),
                         {240, 120, 4815, 495}},
         .list = {240, 600, 5415, 3375},
         .back = {QStringLiteral("cmdBackIt"), {240, 4320, 1215, 375}},
         .graphButton = {3240, 4320, 1095, 375},
         .clear = {QStringLiteral("cmdClear"), {4440, 4320, 1215, 375}},
         .clearQuestion = QStringLiteral("Вы действительно хотите очистить список?")},
        {.kind = HistoryKind::Spent,
         .name = QStringLiteral("frmOldPotr"),
         .frameWidth = 5655,
         .frameHeight = 5055,
         .description =
             LabelDesign{QStringLiteral("Здесь содержится информация о ваших тратах денег. "),
                         {120, 120, 4815, 735}},
         .header = LabelDesign{QStringLiteral("Сумма,   Дата,    Повод"), {120, 480, 1935, 255}},
         .list = {120, 720, 5175, 3375},
         .back = {QStringLiteral("cmdCancel"), {120, 4320, 1215, 375}},
         .graphButton = {2760, 4320, 1095, 375},
         .clear = {QStringLiteral("cmdAdd"), {3960, 4320, 1335, 375}}},
        {.kind = HistoryKind::Lent,
         .name = QStringLiteral("frmOldOdol"),
         .frameWidth = 5415,
         .frameHeight = 5055,
         .description =
             LabelDesign{QStringLiteral("Здесь вы можете найти информацию об одолженных деньгах. "
                                        "Сохраняется всего до 50 записей. "),
                         {240, 120, 4695, 495}},
         .header = LabelDesign{QStringLiteral("сумма,   дата,   кому одолжили,    повод"),
                               {240, 840, 4455, 255}},
         .headerScrolls = false,
         .list = {240, 1080, 4935, 3150},
         .back = {QStringLiteral("cmdBackIt"), {240, 4440, 1215, 375}},
         .graphButton = {2760, 4440, 1095, 375},
         .clear = {QStringLiteral("cmdClear"), {3960, 4440, 1215, 375}}},
    };
    for (const HistoryPageDesign& design : designs) {
        if (design.kind == kind)
            return design;
    }
    // A kind missing from the table gets the income page's design.
    return designs[0];
}

// Wide enough for a long entry's sum, date and person and the beginning of its purpose.
constexpr int HistoryWindowWidth = 12000;

// Every history page gets the same window width; only the title and the frame size vary with the
// kind.
PageDesign frameDesign(const HistoryPageDesign& d)
{
    return {.title = InfoOf(d.kind).pageTitle,
            .windowWidth = HistoryWindowWidth,
            .frameWidth = d.frameWidth,
            .frameHeight = d.frameHeight};
}

constexpr int ExportButtonWidth = 1095;
constexpr int AllEntriesButtonWidth = 1335;
constexpr int ButtonGap = 120;

// The list keeps this much of the content frame's width free.
constexpr int ListMarginTwips = 500;

} // namespace

HistoryPage::HistoryPage(AppContext& app, Navigator& navigator, HistoryKind kind, QWidget* parent)
    : PageFrame(app, navigator, frameDesign(designOf(kind)), parent), m_kind(kind)
{
    // The same static entry that frameDesign was built from.
    const HistoryPageDesign& d = designOf(kind);
    setObjectName(d.name);
    QWidget* f = contentFrame();
    if (d.description)
        makeWrappingLabel(f, QStringLiteral("Label2"), d.description->text, d.description->at);
    // One column for each field of the history's entries.
    m_list = new HistoryListBox(int(InfoOf(kind).fieldNames.size()), f);
    m_list->setObjectName(QStringLiteral("List"));
    m_list->setAccessibleName(InfoOf(kind).pageTitle);
    placeTw(m_list, d.list);
    if (d.header) {
        m_header = new ColumnHeader(d.header->text, f);
        m_header->setObjectName(QStringLiteral("Label3"));
        placeTw(m_header, d.header->at);
        if (!d.headerScrolls)
            keepInPlace(m_header);
        // A screen reader hears the header text as the list's description.
        m_list->setAccessibleDescription(m_header->text());
        // Each column leaves room for its name and two blanks before the next one.
        const QFontMetrics metrics(m_header->font());
        QList<int> widths;
        for (const QString& caption : m_header->captions())
            widths.append(metrics.horizontalAdvance(caption + QStringLiteral("  ")) +
                          2 * m_list->cellMargin());
        m_list->setCaptionWidths(widths);
        connect(m_list, &HistoryListBox::columnsMoved, this,
                &HistoryPage::standCaptionsOverColumns);
        // setCaptionWidths has already emitted columnsMoved before the connection existed, so the
        // first placement is done here by hand.
        standCaptionsOverColumns();
    }
    // A header that keeps its place while the content scrolls goes under the list, never over
    // its rows.
    m_list->raise();

    QPushButton* back = makeFlatButton(f, d.back.name, QStringLiteral("< Назад"), Peach, d.back.at);
    QPushButton* graph = makeFlatButton(f, QStringLiteral("cmdGraph"), QStringLiteral("График..."),
                                        Peach, d.graphButton);
    // Beside the graph button, to its left, where every page has room.
    const TwRect exportAt{d.graphButton.left - ExportButtonWidth - ButtonGap, d.graphButton.top,
                          ExportButtonWidth, d.graphButton.height};
    QPushButton* exportButton = makeFlatButton(f, QStringLiteral("cmdExport"),
                                               QStringLiteral("Экспорт..."), Peach, exportAt);
    QPushButton* clear =
        makeFlatButton(f, d.clear.name, QStringLiteral("Очистить"), Peach, d.clear.at);
    // Right of the clear button, where the content frame is wider than the page's design.
    const TwRect allEntriesAt{d.clear.at.left + d.clear.at.width + ButtonGap, d.clear.at.top,
                              AllEntriesButtonWidth, d.clear.at.height};
    QPushButton* allEntries = makeFlatButton(f, QStringLiteral("cmdAllEntries"),
                                             QStringLiteral("Все записи..."), Peach, allEntriesAt);

    connect(back, &QPushButton::clicked, this, &PageFrame::goBack);
    connect(graph, &QPushButton::clicked, this, &HistoryPage::showGraph);
    connect(exportButton, &QPushButton::clicked, this,
            [this] { showCommandStatus(ExportHistory(m_app, this, m_kind)); });
    connect(clear, &QPushButton::clicked, this, &HistoryPage::clearHistory);
    connect(allEntries, &QPushButton::clicked, this, &HistoryPage::showAllEntries);
    fitLabelTexts(f);
    setContentControls({m_list, back, exportButton, graph, clear, allEntries});
    m_buttons = {back, exportButton, graph, clear, allEntries};
    // Taken after placement and fitting; layoutContent grows the list from these pixel heights.
    m_designContentHeight = f->height();
    m_designListHeight = m_list->height();
    // An operation taken back or done again from this page shows at once.
    connect(&m_app.budget, &Budget::changed, this, &HistoryPage::refreshFromRecord);
}

const HistoryList& HistoryPage::history() const
{
    return HistoryOf(m_app.budget.data(), m_kind);
}

void HistoryPage::refreshFromRecord()
{
    // The constructor does not fill the list, so it stays empty until this first runs.
    m_list->setItems(history().entries());
}

void HistoryPage::clearHistory()
{
    // Nothing is cleared unless the question is answered yes; No is the default button.
    if (!m_app.dialogs.question(designOf(m_kind).clearQuestion, MsgIcon::Information,
                                DefaultButton::No))
        return;
    // Cleared as an undoable change with a name for it; the Budget::changed that follows refills
    // the list through refreshFromRecord.
    m_app.budget.changeUndoably(QStringLiteral("очистка списка \"") + InfoOf(m_kind).pageTitle +
                                    QLatin1Char('"'),
                                [this](UserData& record) { HistoryOf(record, m_kind).clear(); });
}

void HistoryPage::showGraph()
{
    const GraphData points = GraphDataOf(m_app.budget.data(), m_kind);
    // Fewer than two points get the kind's message instead of a graph.
    if (points.count < 2) {
        m_app.dialogs.message(InfoOf(m_kind).tooFewForGraph, MsgIcon::Information);
        return;
    }
    m_navigator.showGraph(this, points, InfoOf(m_kind).graphTitle);
}

void HistoryPage::showAllEntries()
{
    // A new window is made when none exists or the last one is hidden; the QPointer turns null
    // once a closed window is deleted. Only a new window is centred on the page.
    if (!m_allEntries || !m_allEntries->isVisible()) {
        m_allEntries = new AllEntriesWindow(m_app, m_kind, this);
        m_allEntries->setAttribute(Qt::WA_DeleteOnClose);
        centreOn(m_allEntries, frameGeometry());
    }
    bringForward(m_allEntries);
}

void HistoryPage::layoutContent(int, int)
{
    // The content frame's width in twips less the margin; a frame narrower than the margin leaves
    // the list's width as it is.
    const int width = pixelsToTwips(contentFrame()->width()) - ListMarginTwips;
    // A taller window shows as many rows as fit: the list takes the height the content frame
    // gained, and the buttons under it move down with its bottom.
    const int height =
        m_designListHeight + std::max(0, contentFrame()->height() - m_designContentHeight);
    if (width >= 0)
        m_list->resize(twipsToPixels(width), m_list->height());
    if (m_designListHeight > 0 && height != m_list->height()) {
        // Negative when the frame shrinks back, so the buttons then move up again.
        const int grown = height - m_list->height();
        m_list->resize(m_list->width(), height);
        for (QWidget* button : std::as_const(m_buttons))
            button->move(button->x(), button->y() + grown);
    }
    if (m_header)
        m_header->resize(m_list->x() + m_list->width() - m_header->x(), m_header->height());
}

void HistoryPage::standCaptionsOverColumns()
{
    QList<int> starts;
    for (int start : m_list->columnTextStarts())
        starts.append(m_list->x() - m_header->x() + start);
    m_header->setCaptionStarts(starts);
}

} // namespace kvora
