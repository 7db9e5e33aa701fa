#pragma once

#include <QString>

namespace kvora {

struct AppContext;

// Reads the data file (or the work file a protected file was deciphered into, FileCrypted then
// true) into the record, moving the progress bar from 2 to 100. Reports its failures itself; on
// success every field of the record is replaced and the home page's labels and the open tool
// windows refreshed. Leaves
// CurrentFile, FilePassword and DataChanged alone. When FileCrypted is true the work file is
// deleted whatever the outcome.
bool LoadDataFile(AppContext& app, const QString& path, const QString& password);
// Writes a new budget (one empty line) to path and puts its values into the record;
// DataChanged becomes true and FilePassword empty. On failure the record, the state and a file
// that stood at path stay as they were.
bool CreateDataFile(AppContext& app, const QString& path);

} // namespace kvora
