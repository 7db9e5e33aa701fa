#pragma once

// Header only, for the window tests (see FakeNavigator.h).

#include <QObject>
#include <QTest>
#include <QWidget>
#include <source_location>
#include <stdexcept>

namespace kvora::test {

// Thrown once a test has failed for a control its window lacks, since going on would reach
// through a null pointer. KVORA_TEST_MAIN ends the run on it with the failure reported.
struct MissingControl : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// The control of window named name (its objectName) and of type T, as a test reaches a window's
// controls. When there is none, the running test fails at the caller's line and stops
// (MissingControl).
template <typename T = QWidget>
T* child(const QObject* window, const QString& name,
         const std::source_location& caller = std::source_location::current())
{
    if (T* found = window ? window->findChild<T*>(name) : nullptr)
        return found;
    const QString failure = QStringLiteral("no control \"%1\" of type %2 in %3")
                                .arg(name, QLatin1String(T::staticMetaObject.className()),
                                     window ? window->objectName() : QStringLiteral("null"));
    QTest::qFail(qPrintable(failure), caller.file_name(), int(caller.line()));
    throw MissingControl(failure.toStdString());
}

} // namespace kvora::test
