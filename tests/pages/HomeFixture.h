#pragma once

#include "WindowFixture.h"
#include "pages/HomePage.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace kvora::test {

// The home page loaded in a scratch program folder, shown, with the navigator returning to it.
struct HomeFixture : WindowFixture
{
    HomePage home{app, navigator};

    HomeFixture()
    {
        navigator.home = &home;
        app.now = [] { return QDateTime(QDate(2024, 3, 5), QTime(10, 30)); };
        home.show();
    }

    // Opens a page with its button on the home page, as the user does.
    PageFrame* open(const QString& buttonName)
    {
        auto* button = home.findChild<QPushButton*>(buttonName);
        if (!button)
            return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        return visiblePage();
    }

    // The one page window on screen, if any.
    static PageFrame* visiblePage()
    {
        PageFrame* shown = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* page = qobject_cast<PageFrame*>(w);
            if (page && page->isVisible()) {
                if (shown)
                    return nullptr;
                shown = page;
            }
        }
        return shown;
    }
};

} // namespace kvora::test
