#pragma once

namespace kvora {

struct AppContext;

// Writes the record to CurrentFile, enciphered from memory when the file is protected (the new
// file then readable by its owner only) in the format FileFormat names. Reports its failures
// itself; true and DataChanged false only on success. The data file is replaced only by a complete
// new version, so after any failure it is byte for byte as it was, and no plain copy of a protected
// file is ever written.
bool SaveDataFile(AppContext& app);

} // namespace kvora
