#pragma once

class QString;
class QWidget;

namespace kvora {

struct AppContext;

// Opens the backup copy at copyPath in place of the open file, after the offer to save the
// changes: the record becomes the copy's, CurrentFile keeps naming the open file, so the next
// save writes the copy's contents there, and the data counts as changed. The file keeps its
// protection: a protected copy is deciphered with the open file's password, and whatever the
// copy was, the next save writes the file as protected as it is now. The copy is not changed.
// False after a failure the loader reported; the record is then as it was.
bool RestoreBackup(AppContext& app, QWidget* owner, const QString& copyPath);

} // namespace kvora
