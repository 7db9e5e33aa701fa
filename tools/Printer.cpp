/*
 * Prints plain text through Qt's print system, either to the default printer or into a PDF file.
 * One document spans several calls: printText opens a painter on a new QPrinter and draws every
 * page, endDocument ends the painter to send the job, and abandonDocument aborts whatever is open.
 * Each failure stores a number and a description through fail. PrintText runs the steps as a small
 * state machine and shows that failure in a Retry/Cancel box, so a retry resumes at the failed
 * step.
 */
#include "tools/Printer.h"

#include "core/AppState.h"
#include "core/Dialogs.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTextLayout>

namespace kvora {

DefaultPrinter::DefaultPrinter(const QString& pdfFile) : m_pdfFile(pdfFile) {}

DefaultPrinter::~DefaultPrinter()
{
    abandonDocument();
}

// Returns false so that callers can write return fail(...) in one line.
bool DefaultPrinter::fail(FailureNumber number, const QString& description)
{
    m_failure = {number, description};
    return false;
}

void DefaultPrinter::abandonDocument()
{
    // The job is aborted before the painter ends, so a half-drawn job is dropped instead of sent.
    if (m_painter && m_painter->isActive()) {
        m_printer->abort();
        m_painter->end();
    }
    // The painter goes first because it was begun on this printer.
    m_painter.reset();
    m_printer.reset();
}

bool DefaultPrinter::setFontSize(int points)
{
    // A PDF file needs no printer, so the check applies only without one.
    if (m_pdfFile.isEmpty() && QPrinterInfo::defaultPrinter().isNull())
        return fail(NoDefaultPrinter, QStringLiteral("Принтер по умолчанию не установлен"));
    m_fontSize = points;
    return true;
}

bool DefaultPrinter::printText(const QString& text)
{
    // Each call starts a new document, so a retried printText drops any pages from the failed run.
    abandonDocument();
    // Kept so that endDocument can print the text again after its own document is gone.
    m_text = text;
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!m_pdfFile.isEmpty()) {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(m_pdfFile);
    }
    m_printer->setDocName(QStringLiteral("Записная книжка"));
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_printer.get())) {
        abandonDocument();
        return fail(CannotStartDocument, QStringLiteral("Не удалось начать печать"));
    }

    // Building the font for the printer device sizes it for the printer's resolution; a font size
    // of 0 keeps the default size.
    QFont font(m_painter->font(), m_printer.get());
    if (m_fontSize > 0)
        font.setPointSize(m_fontSize);
    m_painter->setFont(font);
    const QRectF page = m_printer->pageLayout().paintRectPixels(m_printer->resolution());
    const qreal lineSpacing = QFontMetricsF(font, m_printer.get()).lineSpacing();

    // "\r\n" comes first so it counts as one break: "a\r\nb" splits into two lines, not three with
    // an empty one between them.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    qreal y = 0;
    for (const QString& line : text.split(lineBreak)) {
        QTextLayout layout(line, font, m_printer.get());
        layout.beginLayout();
        for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine())
            row.setLineWidth(page.width());
        layout.endLayout();
        // A layout that gives no rows still counts as one blank row of lineSpacing height, so
        // empty lines take up space.
        const int rows = qMax(1, layout.lineCount());
        for (int i = 0; i < rows; ++i) {
            const QTextLine row = layout.lineCount() > 0 ? layout.lineAt(i) : QTextLine();
            const qreal height = row.isValid() ? row.height() : lineSpacing;
            // Requiring y > 0 means a row taller than the page is drawn at the top of a page
            // instead of forcing new pages forever. With a 1000-high page, y at 980 and a 40-high
            // row, 1020 exceeds 1000, so a new page starts at y 0.
            if (y > 0 && y + height > page.height()) {
                if (!m_printer->newPage()) {
                    abandonDocument();
                    return fail(CannotStartPage,
                                QStringLiteral("Не удалось начать новую страницу"));
                }
                y = 0;
            }
            if (row.isValid())
                row.draw(m_painter.get(), QPointF(0, y - row.y()));
            y += height;
        }
    }
    return true;
}

bool DefaultPrinter::endDocument()
{
    // After a failed ending the document is gone; ending again sends the whole text anew.
    if (!m_painter || !m_painter->isActive()) {
        if (!printText(m_text))
            return false;
    }
    const bool ended = m_painter->end();
    // end can succeed while the printer still reports Error, so both are checked.
    const bool failed = !ended || m_printer->printerState() == QPrinter::Error;
    // Reset whether or not it failed, so a failed ending leaves no document and the retry prints
    // again.
    m_painter.reset();
    m_printer.reset();
    if (failed)
        return fail(CannotEndDocument, QStringLiteral("Не удалось отправить документ на принтер"));
    return true;
}

void PrintText(const QString& text, Printer& printer, Dialogs& dialogs)
{
    // Returns before any pointer change or box is shown.
    if (text.isEmpty())
        return;

    enum class Step
    {
        FontSize,
        BusyPointer,
        Print,
        EndDocument,
        NormalPointer,
        Done
    };
    Step step = Step::FontSize;
    while (step != Step::Done) {
        bool ok = true;
        switch (step) {
        case Step::FontSize:
            // The size is fixed at 8 points whatever the caller's text.
            ok = printer.setFontSize(8);
            break;
        case Step::BusyPointer:
            dialogs.setBusyPointer(true);
            break;
        case Step::Print:
            ok = printer.printText(text);
            break;
        case Step::EndDocument:
            ok = printer.endDocument();
            break;
        case Step::NormalPointer:
            dialogs.setBusyPointer(false);
            break;
        case Step::Done:
            break;
        }
        if (ok) {
            // Moving to the next step relies on the enumerators being listed in running order.
            step = static_cast<Step>(static_cast<int>(step) + 1);
            continue;
        }
        // The pointer is restored first so the box does not appear under the busy pointer.
        dialogs.setBusyPointer(false);
        const PrintFailure failure = printer.lastFailure();
        const QString message = QStringLiteral("Ошибка при попытке печати текста. ") + CrLf +
                                QStringLiteral("Устраните неполадку и нажмите 'Повтор'.") + CrLf2 +
                                QString::number(failure.number) + QStringLiteral(".  ") +
                                failure.description;
        // On Retry the step is left unchanged, so the loop runs the failed step again.
        if (!dialogs.retryCancel(message, MsgIcon::Exclamation))
            return;
        // The retried step runs under the busy pointer as it did the first time.
        if (step == Step::Print || step == Step::EndDocument)
            dialogs.setBusyPointer(true);
    }
}

} // namespace kvora
