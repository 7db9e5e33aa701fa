#pragma once

#include "core/Dialogs.h"

#include <QString>
#include <memory>

class QMessageBox;
class QTranslator;
class QWidget;

namespace kvora {

// The program's message boxes, input box and file dialogs, drawn by Qt. Every box is modal to
// the window its request names, or to the active window, and carries the application title
// unless a title is given.
class QtDialogs : public Dialogs
{
public:
    BoxAnswer ask(const BoxRequest& request) override;
    QString chooseFile(const FileRequest& request) override;
    void setBusyPointer(bool busy) override;

    // The box message, question and retryCancel show: caption, icon, text and buttons, the
    // first button the default unless a question's default is No. Escape answers No or Cancel.
    // It stands over parent, or over the active window without one.
    enum class Buttons
    {
        Ok,
        YesNo,
        RetryCancel
    };
    static std::unique_ptr<QMessageBox> makeBox(const QString& text, MsgIcon icon,
                                                const QString& title, Buttons buttons,
                                                DefaultButton defaultButton = DefaultButton::Yes,
                                                QWidget* parent = nullptr);

private:
    // The save dialog starts where the open dialog last started, as they share one history.
    QString m_lastFolder;
    int m_busyDepth = 0;
};

// Installs Qt's own Russian texts (standard buttons, file dialogs) through translator, which
// must outlive their use; false when they are not installed on this system.
bool LoadQtTranslations(QTranslator& translator);

} // namespace kvora
