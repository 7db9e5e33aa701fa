#pragma once

// Header only, for the window tests (see FakeNavigator.h).

#include "AppContext.h"
#include "FakeDialogs.h"
#include "FakeNavigator.h"

#include <QDir>
#include <QTemporaryDir>

namespace kvora::test {

// What a window under test needs: its own record and state with scripted dialogs, a recording
// progress window and navigator, and a scratch folder as the program's folder (AppDir).
struct WindowFixture
{
    QTemporaryDir dir;
    FakeDialogs dialogs;
    FakeProgress progress;
    AppContext app{dialogs, progress};
    FakeNavigator navigator;

    WindowFixture() { app.state.AppDir = QDir::toNativeSeparators(dir.path()) + QDir::separator(); }
    // A path in the scratch folder.
    QString path(const QString& name) const { return app.state.AppDir + name; }
};

} // namespace kvora::test
