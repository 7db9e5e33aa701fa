#pragma once

#include "storage/Backups.h"

#include <QDialog>

class QListWidget;

namespace kvora {

struct AppContext;

// Lists the backup copies of the open file, newest first, with the moment each was made and the
// owner's name and balance it holds, and opens the chosen one in place of the open file
// (RestoreBackup). It waits over the page that opened it and goes away once closed.
class RestoreDialog : public QDialog
{
    Q_OBJECT

public:
    RestoreDialog(AppContext& app, const QList<BackupCopy>& copies, QWidget* page);

private:
    void openChosenCopy();

    AppContext& m_app;
    QWidget* m_page;
    QList<BackupCopy> m_copies;
    QListWidget* m_list;
};

// One line of the list: the date and time the copy was made, and the owner's name and balance it
// holds, or that it is enciphered.
QString DescribeBackup(const BackupCopy& copy, const BackupSummary& summary);

} // namespace kvora
