#pragma once

#include "core/Dialogs.h"

#include <QPointer>
#include <QString>
#include <memory>

class QMessageBox;
class QTranslator;
class QWidget;

namespace kvora {

// The program's message boxes, input box and file dialogs, drawn by Qt. Every box is modal to
// the active window and carries the application title unless a title is given.
class QtDialogs : public Dialogs
{
public:
    void message(const QString& text, MsgIcon icon, const QString& title = QString()) override;
    bool question(const QString& text, MsgIcon icon = MsgIcon::Information,
                  DefaultButton defaultButton = DefaultButton::Yes) override;
    bool retryCancel(const QString& text, MsgIcon icon) override;
    QString inputBox(const QString& prompt, const QString& title,
                     const QString& defaultText) override;
    QString passwordBox(const QString& prompt, const QString& title) override;
    QString openFileDialog(QObject* owner, const QString& title, const QString& filter,
                           const QString& defaultExtension, const QString& initialFolder) override;
    QString saveFileDialog(QObject* owner, const QString& title, const QString& filter,
                           const QString& defaultExtension,
                           const QString& defaultName = QString()) override;
    void setBusyPointer(bool busy) override;
    void setBoxOwner(QObject* owner) override;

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
    // The box owner when one is set, otherwise the active window.
    QWidget* boxParent() const;
    // A file dialog's owner when it is a window, otherwise the box parent.
    QWidget* ownerWidget(QObject* owner) const;

    // The save dialog starts where the open dialog last started, as they share one history.
    QString m_lastFolder;
    int m_busyDepth = 0;
    QPointer<QWidget> m_boxOwner;
};

// Installs Qt's own Russian texts (standard buttons, file dialogs) through translator, which
// must outlive their use; false when they are not installed on this system.
bool LoadQtTranslations(QTranslator& translator);

} // namespace kvora
