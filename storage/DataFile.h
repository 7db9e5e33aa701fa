#pragma once

#include "core/AppState.h"
#include "core/Dialogs.h"
#include "storage/SectionReader.h"

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace kvora {

struct AppContext;

// Whether the file at path can be opened for reading. When it cannot, says why through dialogs:
// a missing file with missing and missingIcon, any other with the system's reason or what the
// thing at path is (a folder, a FIFO, a device).
bool CanOpenFile(Dialogs& dialogs, const QString& path, const QString& missing,
                 MsgIcon missingIcon);
// The text of the data file at path, read whole, so the lookups of a load answer from memory and
// the reader is let go with the load; an empty text, in which every lookup gives "", once it has
// reported through dialogs that the file could not be read.
SectionReader ReadDataText(Dialogs& dialogs, const QString& path);
// Reads the data file at path into the record, moving the progress bar from 2 to 100: a plain file
// when password is empty, else the text a protected file deciphered to. Reports its failures
// itself; on success the file's record takes the place of the budget's (replaceRecord). Leaves the
// program state alone.
bool LoadDataFile(AppContext& app, const QString& path, const QString& password);
// The same load from the bytes of a file held in memory: the text a protected file deciphers
// to, which so never reaches the disk.
bool LoadDataBytes(AppContext& app, QByteArrayView bytes, const QString& password);
// Opens the data file at path with password, empty for a plain file: a protected file is
// deciphered into memory and loaded from there, a plain one read in place. Reports its failures
// itself; returns the format the file was in (Original for a plain one), or nothing when the
// record does not hold the file. The program state is left alone, so a failed open changes
// nothing of the file the program had; the caller takes the password and format on success.
std::optional<CipherFormat> OpenDataFile(AppContext& app, const QString& path,
                                         const QString& password);
// Writes a new budget (one empty line) to path and puts its values into the record, which the
// budget announces; DataChanged becomes true and FilePassword empty. On failure the record, the
// state and a file that stood at path stay as they were.
bool CreateDataFile(AppContext& app, const QString& path);

} // namespace kvora
