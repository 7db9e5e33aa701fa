#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace kvora {

// Runs work once, as soon as window has been painted for the first time and the picture sent to
// the screen: what the window does not need to be drawn waits for it. Should the user press a key
// or a button, or close a window, before that, work runs first, so that what the user does finds
// it done.
class AfterFirstPaint : public QObject
{
public:
    AfterFirstPaint(QWidget& window, std::function<void()> work);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stopWatching();

    QWidget& m_window;
    std::function<void()> m_work;
};

} // namespace kvora
