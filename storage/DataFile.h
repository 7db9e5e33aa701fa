#pragma once

#include <QString>

namespace kvora {

struct AppContext;

// Reads the data file (or the work file a protected file was deciphered into) into the record.
// Reports its failures itself; on success every field of the record is replaced and the home
// page's labels refreshed.
bool LoadDataFile(AppContext& app, const QString& path, const QString& password);
// Writes a new budget to path and puts its values into the record; DataChanged becomes true.
bool CreateDataFile(AppContext& app, const QString& path);

} // namespace kvora
