#pragma once

#include <QTest>
#include <QWidget>

namespace kvora::test {

// Types a text key by key; QTest::keyClicks takes Latin-1 only, and users type Russian.
inline void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace kvora::test
