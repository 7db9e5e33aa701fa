#pragma once

#include "core/Dialogs.h"

#include <QByteArrayView>
#include <QString>

namespace kvora {

struct AppContext;

// Whether the file at path can be opened for reading. When it cannot, says why through dialogs:
// a missing file with missing and missingIcon, any other with the system's reason or what the
// thing at path is (a folder, a FIFO, a device).
bool CanOpenFile(Dialogs& dialogs, const QString& path, const QString& missing,
                 MsgIcon missingIcon);
// Reads the plain data file at path into the record, moving the progress bar from 2 to 100.
// Reports its failures itself; on success every field of the record is replaced and the budget
// announces it (notifyReplaced). Leaves CurrentFile, FilePassword and DataChanged alone. With
// FileCrypted true it expects the type of a protected file's text.
bool LoadDataFile(AppContext& app, const QString& path, const QString& password);
// The same load from the bytes of a file held in memory: the text a protected file deciphers
// to (FileCrypted true), which so never reaches the disk.
bool LoadDataBytes(AppContext& app, QByteArrayView bytes, const QString& password);
// Opens the data file at path as FileCrypted says it is, with FilePassword: a protected file is
// deciphered into memory and loaded from there, a plain one read in place. A protected file in
// the sealed format is opened as such, and FileFormat says which format it was in, so that saves
// keep it. Reports its failures itself and returns whether the record now holds the file.
bool OpenDataFile(AppContext& app, const QString& path);
// Writes a new budget (one empty line) to path and puts its values into the record, which the
// budget announces; DataChanged becomes true and FilePassword empty. On failure the record, the
// state and a file that stood at path stay as they were.
bool CreateDataFile(AppContext& app, const QString& path);

} // namespace kvora
