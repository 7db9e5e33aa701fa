#pragma once

class QObject;

namespace kvora {

struct AppContext;

// Writes the record to CurrentFile, through the work file and the cipher when the file is
// protected. Reports its failures itself; DataChanged becomes false only on success.
void SaveDataFile(AppContext& app);
// The "Сохранить" command; owner is the window the progress window disables.
void SaveCurrentFile(AppContext& app, QObject* owner);
// Offers to save when something changed.
void AskSaveChanges(AppContext& app, QObject* owner);
// The "Сохранить как..." command: asks for a path, makes it the open file and saves.
void SaveDataFileAs(AppContext& app, QObject* owner);

} // namespace kvora
