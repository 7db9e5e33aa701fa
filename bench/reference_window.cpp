// The floors of the benchmarks that watch the real program: the least a Qt Widgets program does
// for the same thing.
//   reference_window bare            an empty main window (start-up)
//   reference_window label           one holding a line of text, which also loads the fonts
//   reference_window sealed FILE     a password box; Enter opens the sealed FILE with the typed
//                                    password, at the program's costs, and shows a window for it
//   reference_window notes TEXTFILE  a button that opens a QPlainTextEdit with the UTF-8 text of
//                                    TEXTFILE, filled before it shows and deleted when closed;
//                                    closing the main window with the text edited asks whether to
//                                    save, writes the text back, then asks whether to leave

#include "storage/SealedFile.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QString>
#include <cstring>

namespace {

// Captions end as the program's do, so the benchmark knows the windows by the same names.
const QString HomeCaption = QStringLiteral("reference - Talvenor Kvora");
const QString NotebookCaption = QStringLiteral("Записная книжка");

// Reads an edited text out once as it closes, as any editor hands its text on.
class NotesEditor : public QPlainTextEdit
{
public:
    explicit NotesEditor(QString& text) : m_text(text)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(NotebookCaption);
        setLineWrapMode(QPlainTextEdit::NoWrap);
        setPlainText(text);
        resize(420, 300);
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (document()->isModified())
            m_text = toPlainText();
        QPlainTextEdit::closeEvent(event);
    }

private:
    QString& m_text;
};

class NotesWindow : public QMainWindow
{
public:
    explicit NotesWindow(const QString& path) : m_path(path)
    {
        setWindowTitle(HomeCaption);
        auto* open = new QPushButton(NotebookCaption, this);
        setCentralWidget(open);
        open->setFocus();
        // As large as the program's home page, so its button is where the page has its own.
        resize(582, 534);
        connect(open, &QPushButton::clicked, this, &NotesWindow::openNotes);
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (m_changed && QMessageBox::question(this, QStringLiteral("reference"),
                                               QStringLiteral("Сохранить?")) == QMessageBox::Yes) {
            QSaveFile out(m_path);
            if (out.open(QIODevice::WriteOnly)) {
                out.write(m_text.toUtf8());
                out.commit();
            }
        }
        if (QMessageBox::question(this, QStringLiteral("reference"), QStringLiteral("Выйти?")) !=
            QMessageBox::Yes)
            event->ignore();
    }

private:
    void openNotes()
    {
        if (m_text.isNull()) {
            QFile in(m_path);
            if (in.open(QIODevice::ReadOnly))
                m_text = QString::fromUtf8(in.readAll());
        }
        auto* editor = new NotesEditor(m_text);
        connect(editor, &QPlainTextEdit::textChanged, this, [this] { m_changed = true; });
        editor->show();
    }

    QString m_path;
    QString m_text;
    bool m_changed = false;
};

class PasswordWindow : public QMainWindow
{
public:
    explicit PasswordWindow(const QString& path) : m_path(path)
    {
        setWindowTitle(QStringLiteral("reference"));
        auto* password = new QLineEdit(this);
        setCentralWidget(password);
        password->setFocus();
        connect(password, &QLineEdit::returnPressed, this, [this, password] {
            QFile in(m_path);
            if (!in.open(QIODevice::ReadOnly))
                return;
            const kvora::Unsealed opened = kvora::Unseal(in.readAll(), password->text());
            auto* home = new QLabel(QString::number(opened.plain.size()));
            home->setAttribute(Qt::WA_DeleteOnClose);
            home->setWindowTitle(HomeCaption);
            home->resize(480, 360);
            home->show();
            hide();
        });
    }

private:
    QString m_path;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const char* mode = argc > 1 ? argv[1] : "bare";
    const QString file = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (std::strcmp(mode, "sealed") == 0) {
        PasswordWindow window(file);
        window.show();
        return application.exec();
    }
    if (std::strcmp(mode, "notes") == 0) {
        NotesWindow window(file);
        window.show();
        return application.exec();
    }
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("reference"));
    if (std::strcmp(mode, "label") == 0)
        window.setCentralWidget(new QLabel(QStringLiteral("Ведение домашнего бюджета")));
    window.show();
    return application.exec();
}
