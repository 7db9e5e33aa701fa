#pragma once

#include "storage/Files.h"

#include <QStringList>

class QObject;

namespace kvora {

struct AppContext;

// Writes the record to CurrentFile, enciphered from memory when the file is protected (the new
// file then readable by its owner only) in the format FileFormat names. Reports its failures
// itself; true and DataChanged false only on success. The data file is replaced only by a complete
// new version, so after any failure it is byte for byte as it was, and no plain copy of a protected
// file is ever written. When how's beforeReplace stops the write, nothing is reported.
bool SaveDataFile(AppContext& app, const SafeWriting& how = {});

// What a whole save of the budget came to.
struct SaveReport
{
    // The user kept another program's version of the file: nothing was written.
    bool declined = false;
    // The file now holds the record.
    bool saved = false;
    // What the status line says of the backup copies, one sentence each.
    QStringList notes;
};

// Saves the budget as every save command does, with the progress window over owner while it
// writes: asks first when the file on disk is no longer what the program last read or wrote (Нет
// leaves it as the other program wrote it), keeps a backup copy when backups are on, brings the
// copies that are weaker than the budget up to its protection before the file is replaced, writes
// the file (SaveDataFile) and remembers whether it is sealed. Every file goes through disk.
SaveReport SaveBudget(AppContext& app, QObject* owner, DiskAccess& disk = SystemDisk());

} // namespace kvora
