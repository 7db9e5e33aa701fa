#include "tools/NotebookWindow.h"

#include "core/AppContext.h"
#include "core/CodePage.h"
#include "core/ProgressShown.h"
#include "look/Controls.h"
#include "tools/BudgetCopy.h"
#include "tools/Printer.h"

#include <QAction>
#include <QCloseEvent>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <cstring>
#include <optional>

namespace kvora {

namespace {

// From about this many characters the editor takes longer than a tenth of a second to take in or
// give out its text, so the window that waits for it shows that it is busy.
constexpr qsizetype LargeText = 1024 * 1024;

// The record keeps CR LF line breaks where the box's text has bare line feeds. The text grows where
// it lies, each line moved once from the end backwards, so a large one is neither copied whole
// again nor held twice.
QString withCrLf(QString text)
{
    qsizetype read = text.size();
    const qsizetype grown = read + text.count(QLatin1Char('\n'));
    // Exactly the size needed: growing by the string's own steps would round it up to twice.
    text.reserve(grown);
    text.resize(grown);
    QChar* const chars = text.data();
    qsizetype write = grown;
    while (write > read) {
        const qsizetype lineFeed = QStringView(chars, read).lastIndexOf(QLatin1Char('\n'));
        const qsizetype lineLength = read - lineFeed - 1;
        write -= lineLength;
        std::memmove(chars + write, chars + lineFeed + 1, lineLength * sizeof(QChar));
        chars[--write] = QLatin1Char('\n');
        chars[--write] = QLatin1Char('\r');
        read = lineFeed;
    }
    return text;
}

// The text the record keeps: CR LF line breaks, and "[" written as "{" since the data file opens
// its sections with "[".
QString toRecordNotes(QString text)
{
    text.replace(QLatin1Char('['), QLatin1Char('{'));
    return withCrLf(std::move(text));
}

} // namespace

NotebookWindow::NotebookWindow(AppContext& app, Printer& printer, QWidget* parent)
    : QMainWindow(parent), m_app(app), m_dialogs(app.dialogs, *this), m_printer(printer)
{
    setObjectName(QStringLiteral("frmNote"));
    setWindowTitle(QStringLiteral("Записная книжка"));
    setFont(uiFont());

    QMenu* file = makeMenu(menuBar(), QStringLiteral("mnuFile"), QStringLiteral("Файл"));
    QAction* clearAll =
        makeMenuItem(file, QStringLiteral("mnuItemNew"), QStringLiteral("Очистить все"));
    QAction* print = makeMenuItem(file, QStringLiteral("mnuItemPrint"), QStringLiteral("Печать"));
    file->addSeparator()->setObjectName(QStringLiteral("line20"));
    QAction* saveAndClose = makeMenuItem(file, QStringLiteral("mnuItemSaveAndClose"),
                                         QStringLiteral("Сохранить и выйти"));
    QMenu* insert = makeMenu(menuBar(), QStringLiteral("mnuIns"), QStringLiteral("Вставить"));
    QAction* dateAndTime =
        makeMenuItem(insert, QStringLiteral("mnuItemDT"), QStringLiteral("дата + время"));

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("txtNote"));
    m_text->setAccessibleName(QStringLiteral("Записная книжка"));
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setCentralWidget(m_text);
    resize(twipsToPixels(6300), twipsToPixels(4290) + menuBar()->sizeHint().height());

    connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_filling)
            m_app.budget.markUnsaved();
    });
    connect(clearAll, &QAction::triggered, this, &NotebookWindow::clearNotebook);
    connect(print, &QAction::triggered, this, &NotebookWindow::printNotebook);
    connect(saveAndClose, &QAction::triggered, this, &QWidget::close);
    connect(dateAndTime, &QAction::triggered, this, &NotebookWindow::insertDateAndTime);
    keepCopyInStep(
        this, m_app.budget, [this] { StoreText(); }, [this] { refreshFromRecord(); });
}

void NotebookWindow::OpenNotebook()
{
    // Filled before it is shown, so a large text never leaves an empty window standing; the page
    // that asked for it is busy meanwhile.
    {
        std::optional<ProgressShown> busy;
        if (m_app.budget.data().notes.size() >= LargeText)
            busy.emplace(m_app.progress, parentWidget(),
                         QStringLiteral("Открытие записной книжки..."));
        refreshFromRecord();
    }
    bringForward(this);
}

void NotebookWindow::refreshFromRecord()
{
    // Filling the box from the record is no edit of the user's.
    m_filling = true;
    // The editor takes CR LF, a lone CR and a lone LF each as one line break, so the record's text
    // goes in as it is, without a converted copy of it alive beside the editor's.
    m_text->setPlainText(m_app.budget.data().notes);
    m_filling = false;
    m_text->document()->setModified(false);
}

void NotebookWindow::StoreText()
{
    // An untouched text is the record's already; reading a large one out again would cost as
    // much as the editor's whole close.
    if (!m_text->document()->isModified())
        return;
    // The record lets its old text go before the new one is read out, so a large text is held
    // twice at most meanwhile (the editor's and the new one), not three times.
    m_app.budget.storeNotes(QString());
    QString notes = toRecordNotes(m_text->toPlainText());
    const bool held = CodePageHolds(notes);
    m_app.budget.storeNotes(held ? std::move(notes) : NearestInCodePage(std::move(notes)));
    m_text->document()->setModified(false);
    if (held)
        return;
    const QString told =
        QStringLiteral("Файл Kvora хранит не все знаки: в записной книжке они заменены ") +
        QStringLiteral(
            "ближайшими (ü → u, ½ → 1/2, ₽ → р.) или убраны.");
    m_dialogs.message(told, MsgIcon::Information);
    // A window still open shows what the file keeps.
    if (isVisible())
        refreshFromRecord();
}

void NotebookWindow::closeEvent(QCloseEvent* event)
{
    // The window goes at once, the user's sign that the close was taken; an edited text is read out
    // into the record only then, while the window beneath (or, without one, this) waits busy.
    hide();
    {
        std::optional<ProgressShown> busy;
        if (m_text->document()->isModified() && m_text->document()->characterCount() >= LargeText) {
            QWidget* beneath = parentWidget() ? parentWidget() : this;
            busy.emplace(m_app.progress, beneath, QStringLiteral("Сохранение записной книжки..."));
        }
        StoreText();
    }
    QMainWindow::closeEvent(event);
}

void NotebookWindow::clearNotebook()
{
    if (m_dialogs.question(QStringLiteral("Вы уверены, что хотите очистить весь текст?"),
                           MsgIcon::Information, DefaultButton::No))
        m_text->clear();
}

void NotebookWindow::printNotebook()
{
    QString text = m_text->toPlainText();
    if (text.isEmpty())
        return;
    if (!m_dialogs.question(
            QStringLiteral("Вы уверены, что хотите распечатать текст Записной книжки?"),
            MsgIcon::Information))
        return;
    PrintText(withCrLf(std::move(text)), m_printer, m_dialogs);
}

void NotebookWindow::insertDateAndTime()
{
    const QDateTime now = m_app.now();
    const QLocale locale;
    // Always at the end on a line of its own, wherever the caret stands.
    QTextCursor end(m_text->document());
    end.movePosition(QTextCursor::End);
    end.insertText(QLatin1Char('\n') + locale.toString(now.date(), QLocale::ShortFormat) +
                   QLatin1Char(' ') + locale.toString(now.time(), QLocale::ShortFormat));
}

} // namespace kvora
