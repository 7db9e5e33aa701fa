#pragma once

#include "core/Dialogs.h"
#include "storage/StatementReader.h"

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace kvora {

// What the user chose for a statement's layout (encoding, delimiter, roles, date order) is kept in
// the settings file, in a group of its own, under a key made from the layout's header line, so
// the next statement of that layout reads the same way without a question:
//
//   [importlayouts]
//   <digest of the header line>=Windows-1251|59|date,none,amount,text|day
//
// The fields are the encoding's name, the delimiter's character code, the columns' roles and
// "day" or "month" first, each empty where the reader decides.

// The key of the statement's layout: its header line as the reader finds it with no choice, or
// its first line when it has none.
QString LayoutKey(QByteArrayView bytes);
// The choices remembered for key in the settings file at settingsPath; nothing when none are.
std::optional<StatementChoices> RememberedLayout(const QString& settingsPath, const QString& key);
// Keeps choices for key in the settings file, every other line of it as it was; false after a
// failure reported through dialogs.
bool RememberLayout(const QString& settingsPath, const QString& key,
                    const StatementChoices& choices, Dialogs& dialogs);

} // namespace kvora
