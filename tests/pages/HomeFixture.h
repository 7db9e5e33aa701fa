#pragma once

#include "WindowFixture.h"
#include "frmMain.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace kvora::test {

// The home page loaded in a scratch program folder, shown, with the navigator returning to it.
struct HomeFixture : WindowFixture
{
    frmMain home{app, navigator};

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

// Types text into a widget key by key; QTest's own typing knows only ASCII, so the other
// characters arrive as key events that carry their text.
inline void type(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Replaces a text box's text by typing, as the user does.
inline void retype(QLineEdit* box, const QString& text)
{
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    type(box, text);
}

} // namespace kvora::test
