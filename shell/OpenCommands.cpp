#include "shell/OpenCommands.h"

#include "core/AppContext.h"
#include "shell/Navigator.h"
#include "shell/ProgressShown.h"
#include "storage/DataFile.h"
#include "storage/FileStamp.h"
#include "storage/Files.h"
#include "storage/Settings.h"

#include <QWidget>
#include <exception>

namespace kvora {

namespace {

void showHomeFor(Navigator& navigator, const QString& name)
{
    navigator.showHome(nullptr);
    navigator.setHomeCaption(CaptionFor(name));
}

} // namespace

QString CaptionFor(const QString& file)
{
    return FileNamePart(file) + QStringLiteral(" - ") + AppTitle;
}

void RunReportingFailures(AppContext& app, const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::exception& failure) {
        app.dialogs.message(QStringLiteral("Неожиданная ошибка: ") +
                                QString::fromLocal8Bit(failure.what()),
                            MsgIcon::Exclamation);
    }
}

bool OpenOntoHome(AppContext& app, Navigator& navigator, QWidget* owner, const QString& name,
                  const QString& password)
{
    AppState& state = app.state;
    state.FilePassword = password;
    state.FileCrypted = !password.isEmpty();
    // Taken before the reading, so that a write meanwhile is noticed at the next save rather
    // than missed.
    const std::optional<FileStamp> stamp = StampOf(name);
    {
        const ProgressShown shown(app.progress, owner,
                                  state.FileCrypted ? QStringLiteral("Декодирование файла...")
                                                    : QStringLiteral("Открытие файла..."));
        if (!OpenDataFile(app, name))
            return false;
    }
    state.CurrentFile = name;
    state.CurrentFileStamp = stamp;
    showHomeFor(navigator, name);
    return true;
}

bool CreateOntoHome(AppContext& app, Navigator& navigator, QWidget* owner, const QString& name)
{
    {
        const ProgressShown shown(app.progress, owner, QStringLiteral("Создание файла..."));
        if (!CreateDataFile(app, name))
            return false;
    }
    app.state.CurrentFile = name;
    app.state.CurrentFileStamp = StampOf(name);
    showHomeFor(navigator, name);
    return true;
}

void RememberLastFile(AppContext& app, const QString& name)
{
    app.state.LastFile = name;
    WriteSettings(app.state, app.dialogs);
}

} // namespace kvora
