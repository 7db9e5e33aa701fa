#pragma once

class QObject;

namespace kvora {

struct AppContext;

// Writes the record to CurrentFile, enciphered from memory when the file is protected (the new
// file then readable by its owner only). Reports its failures itself; DataChanged becomes false
// only on success. The data file is replaced only by a complete new version, so after any
// failure it is byte for byte as it was, and no plain copy of a protected file is ever written.
void SaveDataFile(AppContext& app);
// The "Сохранить" command; owner is the window the progress window disables. The open tool
// windows hand their edits to the record first (hooks.storeToolWindowEdits); the notebook is
// closed afterwards (hooks.closeNotebook).
void SaveCurrentFile(AppContext& app, QObject* owner);
// Offers to save when something changed; on Yes the tool windows' edits are taken first.
void AskSaveChanges(AppContext& app, QObject* owner);
// The "Сохранить как..." command: asks for a path, makes it the open file and saves, taking the
// tool windows' edits first; then sets owner's "windowTitle" to the file name, " - " and
// AppTitle. The file keeps its password.
void SaveDataFileAs(AppContext& app, QObject* owner);

} // namespace kvora
