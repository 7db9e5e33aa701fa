#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace kvora {

struct AppContext;
class Navigator;

// The steps of the open/create screen's command that need none of its controls, so a data file
// named on the command line opens onto the home page without the screen being built.

// The caption of a window showing file: its name, " - " and AppTitle.
QString CaptionFor(const QString& file);
// Runs command; an exception no routine reported becomes a message, after the progress window
// it had shown is gone, so no window stays disabled behind it.
void RunReportingFailures(AppContext& app, const std::function<void()>& command);
// Opens the data file name, which exists, with password, the progress window over owner while it
// loads; then it is the open file and the home page shows it. False after a failure the open
// reported.
bool OpenOntoHome(AppContext& app, Navigator& navigator, QWidget* owner, const QString& name,
                  const QString& password);
// Creates the empty data file name, the progress window over owner meanwhile; then it is the open
// file and the home page shows it. False after a failure the create reported.
bool CreateOntoHome(AppContext& app, Navigator& navigator, QWidget* owner, const QString& name);
// name, just opened or created, is the file offered first from now on, by its absolute path.
void RememberLastFile(AppContext& app, const QString& name);

} // namespace kvora
