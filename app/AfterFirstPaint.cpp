/*
 * Runs the given work once, after the window's first paint, or at once on the first key press,
 * mouse press or close that the application filter sees; both filters come off before the work
 * runs.
 */
#include "app/AfterFirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace kvora {

// Parented to the window, so this object is deleted with it.
AfterFirstPaint::AfterFirstPaint(QWidget& window, std::function<void()> work)
    : QObject(&window), m_window(window), m_work(std::move(work))
{
    window.installEventFilter(this);
    QCoreApplication::instance()->installEventFilter(this);
}

void AfterFirstPaint::stopWatching()
{
    m_window.removeEventFilter(this);
    QCoreApplication::instance()->removeEventFilter(this);
}

bool AfterFirstPaint::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Paint:
        // The application filter also passes every other widget's paint; only this window's
        // counts.
        if (watched != &m_window)
            break;
        stopWatching();
        // Queued, so that it runs once the painting that has begun is on the screen.
        QMetaObject::invokeMethod(this, m_work, Qt::QueuedConnection);
        break;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::Close:
        stopWatching();
        // Called directly, so it is done before the input reaches its target.
        m_work();
        break;
    default:
        break;
    }
    // The event is never swallowed: it goes on to its receiver.
    return QObject::eventFilter(watched, event);
}

} // namespace kvora
