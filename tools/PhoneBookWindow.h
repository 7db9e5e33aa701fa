#pragma once

#include "tools/ToolWindowBoxes.h"

#include <QWidget>

class QListWidget;

namespace kvora {

struct AppContext;

// The phone book: names and numbers in two lists kept row by row together. While the window is
// open its lists are the working copy: the record takes them when the window closes or a save
// is about to write it, and another file's record replaces them.
class PhoneBookWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int MaxEntries = 50;

    explicit PhoneBookWindow(AppContext& app, QWidget* parent = nullptr);

    // Refills both lists from the record.
    void refreshFromRecord();
    // Stores both lists into the record's phone slots.
    void SaveIt();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void addEntry();
    void changeEntry();
    void removeChosenEntry();
    void clearPhoneBook();
    int selectedRow() const;
    void insertEntry(int row, const QString& name, const QString& phone);
    void removeEntry(int row);

    AppContext& m_app;
    ToolWindowBoxes m_dialogs;
    // Row by row together: the names, and beside them the numbers.
    QListWidget* m_names;
    QListWidget* m_phones;
};

} // namespace kvora
