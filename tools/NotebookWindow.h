#pragma once

#include "tools/ToolWindowBoxes.h"

#include <QMainWindow>

class QPlainTextEdit;

namespace kvora {

struct AppContext;
class Printer;

// The notebook: a free text kept in the record's notes. While the window is open it edits its
// own copy, which goes back into the record, when it was edited, as the window closes or a save is
// about to write the record; another file's record replaces it.
class NotebookWindow : public QMainWindow
{
    Q_OBJECT

public:
    NotebookWindow(AppContext& app, Printer& printer, QWidget* parent = nullptr);

    // Shows the window and fills it from the record, leaving the unsaved-changes flag as it was.
    void OpenNotebook();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Fills the window from the record, leaving the unsaved-changes flag as it was.
    void refreshFromRecord();
    // Hands the text to the record when it was edited since the record last had it.
    void StoreText();
    void clearNotebook();
    void printNotebook();
    void insertDateAndTime();

    AppContext& m_app;
    ToolWindowBoxes m_dialogs;
    Printer& m_printer;
    QPlainTextEdit* m_text;
    // While the box is filled from the record, its changes are no edits of the user's.
    bool m_filling = false;
};

} // namespace kvora
