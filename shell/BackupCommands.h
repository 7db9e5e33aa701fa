#pragma once

#include "storage/Backups.h"

#include <QList>

class QString;
class QWidget;

namespace kvora {

struct AppContext;

// What the restore list shows of each of copies. The copies of a protected budget are opened
// with its password, their owner and balance shown where it opens them; the keys are derived
// aside while the progress window shows over owner.
QList<BackupSummary> SummariesOf(AppContext& app, QWidget* owner, const QList<BackupCopy>& copies);

// Opens the backup copy at copyPath in place of the open file (the caller has offered to save the
// changes first): the record becomes the copy's, CurrentFile keeps naming the open file, so the
// next save writes the copy's contents there, and the data counts as changed. The file keeps its
// protection: a protected copy is deciphered with the open file's password, or, when that does
// not open it, with the copy's own password asked for in a masked box (Отмена ends the restore);
// whatever the copy was, the next save writes the file as protected as it is now. The copy is not
// changed. False after a failure the loader reported, or when the user gave no password for the
// copy; the record is then as it was.
bool RestoreBackup(AppContext& app, QWidget* owner, const QString& copyPath);

} // namespace kvora
