#pragma once

#include "core/AppState.h"

#include <QString>
#include <ctime>
#include <functional>
#include <optional>
#include <sys/types.h>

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
// The stamp of a file about to be read, taken in two halves, so that reading the whole file
// again waits until the window is drawn: its size, identity and times of change before the read,
// and the hash of its bytes when taken. The hash stands for the bytes read only while the file
// keeps what was noted before; else the stamp is one no file has, and the next save asks before
// it writes over what another program wrote meanwhile.
class StampAfterRead
{
public:
    explicit StampAfterRead(const QString& path);

    std::optional<FileStamp> take() const;

private:
    struct Facts
    {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        timespec changed{};
    };
    static Facts factsOf(const QString& path);

    QString m_path;
    Facts m_before;
};

// How the stamp of a file opened is taken: over the whole file before it is read, or by the
// caller through a StampAfterRead made before the open; the open then leaves the stamp empty.
enum class Stamping
{
    BeforeRead,
    ByCaller
};

// Opens the data file name, which exists, with password, the progress window over owner while it
// loads; then it is the open file and the home page shows it. False after a failure the open
// reported.
bool OpenOntoHome(AppContext& app, Navigator& navigator, QWidget* owner, const QString& name,
                  const QString& password, Stamping stamping = Stamping::BeforeRead);
// Creates the empty data file name, the progress window over owner meanwhile; then it is the open
// file and the home page shows it. False after a failure the create reported.
bool CreateOntoHome(AppContext& app, Navigator& navigator, QWidget* owner, const QString& name);
// name, just opened or created, is the file offered first from now on, by its absolute path.
void RememberLastFile(AppContext& app, const QString& name);

} // namespace kvora
