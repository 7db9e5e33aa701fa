#pragma once

// Header only, for the window tests (see FakeNavigator.h).

#include "CheapSealCosts.h"
#include "FakeDialogs.h"
#include "FakeNavigator.h"
#include "Typing.h"
#include "core/AppContext.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace kvora::test {

// What a window under test needs: its own record and state with scripted dialogs, a recording
// progress window and navigator, and a scratch folder as the program's folder (AppDir). Sealed
// files are sealed at the cheapest costs.
struct WindowFixture
{
    QTemporaryDir dir;
    FakeDialogs dialogs;
    FakeProgress progress;
    AppContext app{dialogs, progress};
    FakeNavigator navigator;

    WindowFixture()
    {
        app.budget.setAppDir(QDir::toNativeSeparators(dir.path()) + QDir::separator());
        app.sealCosts = CheapSealCosts;
    }
    // A path in the scratch folder.
    QString path(const QString& name) const { return app.budget.state().AppDir + name; }
};

// Makes folder the program folder of a portable copy, which keeps its settings and data in it,
// by putting an empty settings file there; returns folder. A window that chooses AppDir from a
// scratch program folder then stays in it.
inline QString portableProgramFolder(const QString& folder)
{
    QFile settings(QDir(folder).filePath(SettingsFileName));
    if (!settings.exists() && !settings.open(QIODevice::WriteOnly))
        qFatal("cannot make %s", qPrintable(settings.fileName()));
    return folder;
}

// Lets a test give window any size, as a window manager sizes a maximised page on a screen of
// that size; the program holds a restored page at its design size.
inline void sizeFreely(QWidget* window)
{
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

// Clicks an option or check box on its text, where a user would, not in the middle of a wide
// control.
inline void clickOption(QWidget* option)
{
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

} // namespace kvora::test
