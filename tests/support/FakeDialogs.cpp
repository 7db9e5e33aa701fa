#include "FakeDialogs.h"

#include <QTest>

namespace kvora::test {

QStringList FakeDialogs::texts() const
{
    QStringList result;
    for (const ShownDialog& dialog : m_shown)
        result.append(dialog.text);
    return result;
}

void FakeDialogs::record(const ShownDialog& dialog)
{
    m_shown.append(dialog);
    if (onShown)
        onShown(dialog);
}

QVariant FakeDialogs::takeAnswer(const ShownDialog& dialog)
{
    record(dialog);
    if (m_answers.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected dialog: ") + dialog.text), __FILE__,
                     __LINE__);
        return {};
    }
    return m_answers.takeFirst();
}

void FakeDialogs::message(const QString& text, MsgIcon icon, const QString& title)
{
    record({ShownDialog::Kind::Message,
            text,
            icon,
            title,
            {QStringLiteral("OK")},
            QStringLiteral("OK")});
}

bool FakeDialogs::question(const QString& text, MsgIcon icon, DefaultButton defaultButton)
{
    return takeAnswer(
               {ShownDialog::Kind::Question,
                text,
                icon,
                QString(),
                {QStringLiteral("Yes"), QStringLiteral("No")},
                defaultButton == DefaultButton::No ? QStringLiteral("No") : QStringLiteral("Yes")})
        .toBool();
}

bool FakeDialogs::retryCancel(const QString& text, MsgIcon icon)
{
    return takeAnswer({ShownDialog::Kind::RetryCancel,
                       text,
                       icon,
                       QString(),
                       {QStringLiteral("Retry"), QStringLiteral("Cancel")},
                       QStringLiteral("Retry")})
        .toBool();
}

QString FakeDialogs::inputBox(const QString& prompt, const QString& title,
                              const QString& defaultText)
{
    return takeAnswer(
               {ShownDialog::Kind::Input, prompt, MsgIcon::None, title, {defaultText}, QString()})
        .toString();
}

QString FakeDialogs::openFileDialog(QObject*, const QString& title, const QString& filter,
                                    const QString& defaultExtension, const QString& initialFolder)
{
    return takeAnswer({ShownDialog::Kind::OpenFile,
                       title,
                       MsgIcon::None,
                       title,
                       {filter, defaultExtension, initialFolder},
                       QString()})
        .toString();
}

QString FakeDialogs::saveFileDialog(QObject*, const QString& title, const QString& filter,
                                    const QString& defaultExtension)
{
    return takeAnswer({ShownDialog::Kind::SaveFile,
                       title,
                       MsgIcon::None,
                       title,
                       {filter, defaultExtension},
                       QString()})
        .toString();
}

void FakeDialogs::setBusyPointer(bool busy)
{
    m_busy = busy;
    m_busyChanges.append(busy);
}

void FakeProgress::ShowProgress(QObject* owner, const QString& status)
{
    owners.append(owner);
    calls.append(QStringLiteral("show:") + status);
}

void FakeProgress::SetProgress(int maximum, int value)
{
    calls.append(QStringLiteral("set:%1:%2").arg(maximum).arg(value));
}

void FakeProgress::HideProgress(QObject* owner)
{
    owners.append(owner);
    calls.append(QStringLiteral("hide"));
}

} // namespace kvora::test
