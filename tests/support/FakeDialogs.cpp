#include "FakeDialogs.h"

#include <QTest>
#include <thread>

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
    m_shown.last().owner = m_boxOwner;
    if (onShown)
        onShown(m_shown.constLast());
}

QString FakeDialogs::kindName(Answer::Kind kind)
{
    switch (kind) {
    case Answer::Kind::YesNo:
        return QStringLiteral("Yes/No");
    case Answer::Kind::RetryCancel:
        return QStringLiteral("Retry/Cancel");
    case Answer::Kind::Text:
        return QStringLiteral("text");
    }
    return {};
}

QString FakeDialogs::describe(const Answer& answer)
{
    switch (answer.kind) {
    case Answer::Kind::YesNo:
        return answer.button ? QStringLiteral("Yes") : QStringLiteral("No");
    case Answer::Kind::RetryCancel:
        return answer.button ? QStringLiteral("Retry") : QStringLiteral("Cancel");
    case Answer::Kind::Text:
        return QLatin1Char('"') + answer.text + QLatin1Char('"');
    }
    return {};
}

FakeDialogs::~FakeDialogs()
{
    // After a failure the test stopped early, and the answers left say nothing new.
    if (m_answers.isEmpty() || QTest::currentTestFailed())
        return;
    QStringList left;
    for (const Answer& answer : std::as_const(m_answers))
        left.append(describe(answer));
    const QString failure =
        QStringLiteral("answers no box took: ") + left.join(QStringLiteral(", "));
    if (QTest::currentTestFunction())
        QTest::qFail(qPrintable(failure), __FILE__, __LINE__);
    else
        qCritical("%s", qPrintable(failure));
}

FakeDialogs::Answer FakeDialogs::takeAnswer(const ShownDialog& dialog, Answer::Kind kind)
{
    record(dialog);
    if (m_answers.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected dialog: ") + dialog.text), __FILE__,
                     __LINE__);
        return {kind, false, {}};
    }
    const Answer answer = m_answers.takeFirst();
    if (answer.kind != kind) {
        QTest::qFail(qPrintable(QStringLiteral("the answer %1 for a %2 box: \"%3\"")
                                    .arg(describe(answer), kindName(kind), dialog.text)),
                     __FILE__, __LINE__);
        return {kind, false, {}};
    }
    return answer;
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
                defaultButton == DefaultButton::No ? QStringLiteral("No") : QStringLiteral("Yes")},
               Answer::Kind::YesNo)
        .button;
}

bool FakeDialogs::retryCancel(const QString& text, MsgIcon icon)
{
    return takeAnswer({ShownDialog::Kind::RetryCancel,
                       text,
                       icon,
                       QString(),
                       {QStringLiteral("Retry"), QStringLiteral("Cancel")},
                       QStringLiteral("Retry")},
                      Answer::Kind::RetryCancel)
        .button;
}

QString FakeDialogs::inputBox(const QString& prompt, const QString& title,
                              const QString& defaultText)
{
    return takeAnswer(
               {ShownDialog::Kind::Input, prompt, MsgIcon::None, title, {defaultText}, QString()},
               Answer::Kind::Text)
        .text;
}

QString FakeDialogs::passwordBox(const QString& prompt, const QString& title)
{
    return takeAnswer({ShownDialog::Kind::Password, prompt, MsgIcon::None, title, {}, QString()},
                      Answer::Kind::Text)
        .text;
}

QString FakeDialogs::openFileDialog(QObject*, const QString& title, const QString& filter,
                                    const QString& defaultExtension, const QString& initialFolder)
{
    return takeAnswer({ShownDialog::Kind::OpenFile,
                       title,
                       MsgIcon::None,
                       title,
                       {filter, defaultExtension, initialFolder},
                       QString()},
                      Answer::Kind::Text)
        .text;
}

QString FakeDialogs::saveFileDialog(QObject*, const QString& title, const QString& filter,
                                    const QString& defaultExtension, const QString& defaultName)
{
    QStringList details{filter, defaultExtension};
    if (!defaultName.isEmpty())
        details.append(defaultName);
    return takeAnswer(
               {ShownDialog::Kind::SaveFile, title, MsgIcon::None, title, details, QString()},
               Answer::Kind::Text)
        .text;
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

void FakeProgress::RunAside(const std::function<void()>& work)
{
    ++asideRuns;
    std::thread worker(work);
    worker.join();
}

void FakeProgress::HideProgress(QObject* owner)
{
    owners.append(owner);
    calls.append(QStringLiteral("hide"));
}

} // namespace kvora::test
