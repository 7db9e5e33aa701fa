#pragma once

// Header only: typing as a user types.

#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace kvora::test {

// Types text into widget key by key: an ASCII character as its key, any other as a key event
// that carries it, since QTest::keyClicks takes Latin-1 only and users type Russian.
inline void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Replaces the text of box by typing: all of it selected and deleted, then text typed.
inline void retype(QLineEdit* box, const QString& text)
{
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    typeText(box, text);
}

} // namespace kvora::test
