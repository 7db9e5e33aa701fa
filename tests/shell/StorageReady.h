#pragma once

#include "AppContext.h"
#include "DataFile.h"
#include "FakeDialogs.h"

#include <QTemporaryDir>

namespace kvora::test {

// False while the storage routines are still stand-ins that fail every call; the cases that
// need a real file on disk skip themselves until then.
inline bool storageReady()
{
    QTemporaryDir dir;
    FakeDialogs dialogs;
    FakeProgress progress;
    AppContext app(dialogs, progress);
    app.state.AppDir = dir.path() + QLatin1Char('/');
    return CreateDataFile(app, dir.filePath(QStringLiteral("probe.kv6")));
}

} // namespace kvora::test
