#pragma once

#include "storage/Backups.h"

#include <QDialog>

class QListWidget;

namespace kvora {

struct AppContext;

// Lists the backup copies of the open file, newest first, with the moment each was made, its
// number and size, and the owner's name and balance it holds, and hands the chosen one to the page
// that opened it (copyChosen). It waits over that page and goes away once closed.
class RestoreDialog : public QDialog
{
    Q_OBJECT

public:
    RestoreDialog(AppContext& app, const QList<BackupCopy>& copies, QWidget* page);

Q_SIGNALS:
    // The user chose the copy at path; the dialog has closed already, so the questions and
    // messages of the restore stand over the page.
    void copyChosen(const QString& path);

private:
    void openChosenCopy();

    QList<BackupCopy> m_copies;
    QListWidget* m_list;
};

// One line of the list: the date and time the copy was made, its number among the file's copies,
// its size, and the owner's name and balance it holds, or that it is enciphered.
QString DescribeBackup(const BackupCopy& copy, const BackupSummary& summary);

} // namespace kvora
