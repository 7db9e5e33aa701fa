#include "app/WindowFirstDialogs.h"

namespace kvora {

Dialogs& WindowFirstDialogs::prepared()
{
    if (beforeBox)
        beforeBox();
    return m_wrapped;
}

BoxAnswer WindowFirstDialogs::ask(const BoxRequest& request)
{
    return prepared().ask(request);
}

QString WindowFirstDialogs::chooseFile(const FileRequest& request)
{
    return prepared().chooseFile(request);
}

void WindowFirstDialogs::setBusyPointer(bool busy)
{
    // A pointer is no box: it needs no window brought up.
    m_wrapped.setBusyPointer(busy);
}

} // namespace kvora
