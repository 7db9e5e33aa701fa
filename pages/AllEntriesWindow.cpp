#include "pages/AllEntriesWindow.h"

#include "core/AppContext.h"
#include "core/HistoryEntriesModel.h"
#include "core/Numbers.h"
#include "look/Controls.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace kvora {

namespace {

constexpr int WindowWidth = 9000;
constexpr int WindowHeight = 6960;

} // namespace

AllEntriesWindow::AllEntriesWindow(AppContext& app, HistoryKind kind, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_app(app), m_kind(kind), m_model(new HistoryEntriesModel(InfoOf(kind).fieldNames, this))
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
                 {120, 1080, WindowWidth - 240, 5280});
    m_table->setModel(m_model);
    const int columns = int(info.fieldNames.size());
    for (int column = 0; column + 1 < columns; ++column)
        m_table->setColumnWidth(column, twipsToPixels(column < 2 ? 1500 : 2400));

    m_count = makeLabel(this, QStringLiteral("lblCount"), QString(), {120, 6480, 3600, 285});
    m_total = makeLabel(this, QStringLiteral("lblTotal"), QString(), {3840, 6480, 3000, 285});
    QPushButton* closeButton =
        makeButton(this, QStringLiteral("cmdClose"), QStringLiteral("Закрыть"),
                   {WindowWidth - 1335, 6420, 1215, 375}, Peach);

    setTabChain({m_search, m_table, closeButton});
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_model->setSearchText(text);
        showCounts();
    });
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(&m_app.budget, &Budget::changed, this, &AllEntriesWindow::refreshFromRecord);
    refreshFromRecord();
}

void AllEntriesWindow::refreshFromRecord()
{
    m_model->setEntries(HistoryOf(m_app.budget.data(), m_kind).allEntries());
    showCounts();
}

void AllEntriesWindow::showCounts()
{
    m_count->setText(QStringLiteral("Показано записей: %1 из %2")
                         .arg(m_model->rowCount())
                         .arg(m_model->totalCount()));
    m_total->setText(QStringLiteral("Сумма: ") + NumberToText(m_model->shownTotal()));
}

void AllEntriesWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace kvora
