#pragma once

#include "core/Dialogs.h"

#include <functional>

namespace kvora {

// Hands every box to the dialogs it wraps, first running beforeBox when one is set: the program
// uses it to bring up the window a box belongs over only when a box actually comes.
class WindowFirstDialogs : public Dialogs
{
public:
    explicit WindowFirstDialogs(Dialogs& wrapped) : m_wrapped(wrapped) {}

    std::function<void()> beforeBox;

    BoxAnswer ask(const BoxRequest& request) override;
    QString chooseFile(const FileRequest& request) override;
    void setBusyPointer(bool busy) override;

private:
    Dialogs& prepared();

    Dialogs& m_wrapped;
};

} // namespace kvora
