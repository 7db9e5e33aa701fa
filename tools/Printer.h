#pragma once

#include <QString>
#include <memory>

class QPainter;
class QPrinter;

namespace kvora {

class Dialogs;

// What went wrong at a printing step, as the retry message names it.
struct PrintFailure
{
    int number = 0;
    QString description;
};

// The steps of printing one text. Each returns false after a failure, which lastFailure()
// then describes; a failed step may be run again.
class Printer
{
public:
    virtual ~Printer() = default;

    virtual bool setFontSize(int points) = 0;
    // Lays the text out line by line from the top of the first page.
    virtual bool printText(const QString& text) = 0;
    // Sends the document to the printer.
    virtual bool endDocument() = 0;
    virtual PrintFailure lastFailure() const = 0;
};

// The system's default printer, in the printer's default font face. Text longer than a page
// goes on to further pages; lines wider than the page are wrapped.
class DefaultPrinter : public Printer
{
public:
    // With a file name the document goes into that PDF file instead of the default printer.
    explicit DefaultPrinter(const QString& pdfFile = QString());
    ~DefaultPrinter() override;

    bool setFontSize(int points) override;
    bool printText(const QString& text) override;
    bool endDocument() override;
    PrintFailure lastFailure() const override { return m_failure; }

    enum FailureNumber
    {
        NoDefaultPrinter = 1,
        CannotStartDocument = 2,
        CannotStartPage = 3,
        CannotEndDocument = 4
    };

private:
    bool fail(FailureNumber number, const QString& description);
    void abandonDocument();

    QString m_pdfFile;
    int m_fontSize = 0;
    QString m_text;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    PrintFailure m_failure;
};

// Prints a text in 8-point type under the busy pointer. A failed step is offered again with
// Retry and Cancel; Retry runs it again and goes on from there, Cancel ends the printing.
// Nothing happens for an empty text.
void PrintText(const QString& text, Printer& printer, Dialogs& dialogs);

} // namespace kvora
