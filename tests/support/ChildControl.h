#pragma once

// Header only, for the window tests (see FakeNavigator.h).

#include <QObject>
#include <QTest>
#include <QWidget>

namespace kvora::test {

// The control of window named name (its objectName) and of type T, as a test reaches a window's
// controls; fails the running test when there is none.
template <typename T = QWidget> T* child(const QObject* window, const QString& name)
{
    T* found = window ? window->findChild<T*>(name) : nullptr;
    if (!found) {
        QTest::qFail(qPrintable(QStringLiteral("no control \"%1\" of type %2 in %3")
                                    .arg(name, QLatin1String(T::staticMetaObject.className()),
                                         window ? window->objectName() : QStringLiteral("null"))),
                     __FILE__, __LINE__);
    }
    return found;
}

} // namespace kvora::test
