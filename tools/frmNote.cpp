/*
 * Shows the application's notes in an editable window and writes them back into the record when
 * the window closes, including closing through the save-and-close menu item. Update loads the
 * record into the box, turning CR LF breaks into line feeds, and StoreText turns them back on the
 * way out. Any edit, clearing or inserted timestamp sets the shared DataChanged flag through the
 * box's textChanged signal, while loading from the record does not.
 */
#include "frmNote.h"

#include "AppContext.h"
#include "Controls.h"
#include "Printer.h"

#include <QAction>
#include <QCloseEvent>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace kvora {

namespace {

// The record keeps CR LF line breaks; the text box works with bare line feeds.
QString toBoxText(QString text)
{
    text.replace(CrLf, QStringLiteral("\n"));
    return text;
}

// Each bare line feed becomes CR LF, so "a\nb" comes out as "a", CR LF, "b"; both the record and
// printing receive text in this form.
QString toRecordText(QString text)
{
    text.replace(QLatin1Char('\n'), CrLf);
    return text;
}

} // namespace

frmNote::frmNote(AppContext& app, Printer& printer, QWidget* parent)
    : QMainWindow(parent), m_app(app), m_printer(printer)
{
    setObjectName(QStringLiteral("frmNote"));
    setWindowTitle(QStringLiteral("Записная книжка"));
    setFont(uiFont());

    mnuFile = makeMenu(menuBar(), QStringLiteral("mnuFile"), QStringLiteral("Файл"));
    mnuItemNew =
        makeMenuItem(mnuFile, QStringLiteral("mnuItemNew"), QStringLiteral("Очистить все"));
    mnuItemPrint = makeMenuItem(mnuFile, QStringLiteral("mnuItemPrint"), QStringLiteral("Печать"));
    line20 = mnuFile->addSeparator();
    line20->setObjectName(QStringLiteral("line20"));
    mnuItemSaveAndClose = makeMenuItem(mnuFile, QStringLiteral("mnuItemSaveAndClose"),
                                       QStringLiteral("Сохранить и выйти"));
    mnuIns = makeMenu(menuBar(), QStringLiteral("mnuIns"), QStringLiteral("Вставить"));
    mnuItemDT = makeMenuItem(mnuIns, QStringLiteral("mnuItemDT"), QStringLiteral("дата + время"));

    txtNote = new QPlainTextEdit(this);
    txtNote->setObjectName(QStringLiteral("txtNote"));
    txtNote->setAccessibleName(QStringLiteral("Записная книжка"));
    txtNote->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtNote->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setCentralWidget(txtNote);
    // The menu bar's height is added so the text area itself gets the full 4290 twips.
    resize(twipsToPixels(6300), twipsToPixels(4290) + menuBar()->sizeHint().height());

    // Fires on every change, including setPlainText and clear, which is why Update has to restore
    // the flag.
    connect(txtNote, &QPlainTextEdit::textChanged, this,
            [this] { m_app.state.DataChanged = true; });
    connect(mnuItemNew, &QAction::triggered, this, &frmNote::mnuItemNew_Click);
    connect(mnuItemPrint, &QAction::triggered, this, &frmNote::mnuItemPrint_Click);
    // Closing runs closeEvent, which stores the text; the menu item needs no save of its own.
    connect(mnuItemSaveAndClose, &QAction::triggered, this, &QWidget::close);
    connect(mnuItemDT, &QAction::triggered, this, &frmNote::mnuItemDT_Click);
}

void frmNote::OpenNotebook()
{
    show();
    raise();
    activateWindow();
    // Reloads on every opening, replacing whatever the box held with the record's current notes.
    Update();
}

void frmNote::Update()
{
    // setPlainText below raises textChanged and so sets DataChanged; the flag is put back to false
    // only if it was false before, so loading never counts as an edit but an earlier unsaved
    // change is kept.
    const bool wasChanged = m_app.state.DataChanged;
    txtNote->setPlainText(toBoxText(m_app.data.notes));
    if (!wasChanged)
        m_app.state.DataChanged = false;
}

void frmNote::StoreText()
{
    // Every '[' in the text is stored as '{'.
    m_app.data.notes =
        toRecordText(txtNote->toPlainText()).replace(QLatin1Char('['), QLatin1Char('{'));
}

void frmNote::closeEvent(QCloseEvent* event)
{
    StoreText();
    QMainWindow::closeEvent(event);
}

void frmNote::mnuItemNew_Click()
{
    if (m_app.dialogs.question(QStringLiteral("Вы уверены, что хотите очистить весь текст?"),
                               MsgIcon::Information))
        txtNote->clear();
}

void frmNote::mnuItemPrint_Click()
{
    const QString text = txtNote->toPlainText();
    // An empty box ends here without asking.
    if (text.isEmpty())
        return;
    if (!m_app.dialogs.question(
            QStringLiteral("Вы уверены, что хотите распечатать текст Записной книжки?"),
            MsgIcon::Information))
        return;
    PrintText(toRecordText(text), m_printer, m_app.dialogs);
}

void frmNote::mnuItemDT_Click()
{
    const QDateTime now = m_app.now();
    const QLocale locale;
    // Always at the end on a line of its own, wherever the caret stands.
    QTextCursor end(txtNote->document());
    end.movePosition(QTextCursor::End);
    // A line break, then the locale's short date and short time joined by one space, inserted
    // through a cursor of its own on the document.
    end.insertText(QLatin1Char('\n') + locale.toString(now.date(), QLocale::ShortFormat) +
                   QLatin1Char(' ') + locale.toString(now.time(), QLocale::ShortFormat));
}

} // namespace kvora
