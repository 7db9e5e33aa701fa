#pragma once

#include "Dialogs.h"

#include <QString>

class QWidget;

namespace kvora {

// The program's message boxes, input box and file dialogs, drawn by Qt. Every box is modal to
// the active window and carries the application title unless a title is given.
class QtDialogs : public Dialogs
{
public:
    void message(const QString& text, MsgIcon icon, const QString& title = QString()) override;
    bool question(const QString& text, MsgIcon icon = MsgIcon::Information) override;
    bool retryCancel(const QString& text, MsgIcon icon) override;
    QString inputBox(const QString& prompt, const QString& title,
                     const QString& defaultText) override;
    QString openFileDialog(QObject* owner, const QString& title, const QString& filter,
                           const QString& defaultExtension, const QString& initialFolder) override;
    QString saveFileDialog(QObject* owner, const QString& title, const QString& filter,
                           const QString& defaultExtension) override;
    void setBusyPointer(bool busy) override;

private:
    // The save dialog starts where the open dialog last started, as they share one history.
    QString m_lastFolder;
    int m_busyDepth = 0;
};

} // namespace kvora
