/*
 * Scripted dialogs and progress for tests. ask and chooseFile turn each request into a ShownDialog
 * and record it, which also fires onShown. For every box but a message they then take the next
 * queued answer through takeAnswer. takeAnswer fails the running test on an empty queue or an
 * answer of the wrong kind, then returns a cancelling answer of the box's kind. The destructor
 * fails the test for answers still queued. FakeProgress logs its calls as strings and runs
 * handed-aside work on a thread it joins.
 */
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
    // The callback gets the stored entry after the append, so shown() already includes this box
    // while it runs.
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
    // Outside a test function there is no test to fail, so the leftover answers are only logged.
    if (QTest::currentTestFunction())
        QTest::qFail(qPrintable(failure), __FILE__, __LINE__);
    else
        qCritical("%s", qPrintable(failure));
}

FakeDialogs::Answer FakeDialogs::takeAnswer(const ShownDialog& dialog, Answer::Kind kind)
{
    // Recording comes first, so an unexpected or mismatched box still appears in shown() and
    // texts().
    record(dialog);
    if (m_answers.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected dialog: ") + dialog.text), __FILE__,
                     __LINE__);
        // No, Cancel or an empty text, so the program goes on down its cancelling path.
        return {kind, false, {}};
    }
    // The answer is consumed even when its kind is wrong, so later boxes take the answers after
    // it.
    const Answer answer = m_answers.takeFirst();
    if (answer.kind != kind) {
        QTest::qFail(qPrintable(QStringLiteral("the answer %1 for a %2 box: \"%3\"")
                                    .arg(describe(answer), kindName(kind), dialog.text)),
                     __FILE__, __LINE__);
        return {kind, false, {}};
    }
    return answer;
}

BoxAnswer FakeDialogs::ask(const BoxRequest& request)
{
    const auto shown = [&request](ShownDialog::Kind kind, const QStringList& buttons,
                                  const QString& defaultButton) {
        return ShownDialog{kind,    request.text,  request.icon, request.title,
                           buttons, defaultButton, request.owner};
    };
    const QStringList yesNo{QStringLiteral("Yes"), QStringLiteral("No")};
    const QStringList retryCancel{QStringLiteral("Retry"), QStringLiteral("Cancel")};
    switch (request.kind) {
    case BoxRequest::Kind::Message:
        record(shown(ShownDialog::Kind::Message, {QStringLiteral("OK")}, QStringLiteral("OK")));
        return {true, {}};
    case BoxRequest::Kind::Question:
        return {
            takeAnswer(shown(ShownDialog::Kind::Question, yesNo,
                             request.defaultButton == DefaultButton::No ? QStringLiteral("No")
                                                                        : QStringLiteral("Yes")),
                       Answer::Kind::YesNo)
                .button,
            {}};
    case BoxRequest::Kind::RetryCancel:
        return {
            takeAnswer(shown(ShownDialog::Kind::RetryCancel, retryCancel, QStringLiteral("Retry")),
                       Answer::Kind::RetryCancel)
                .button,
            {}};
    case BoxRequest::Kind::Input:
        // An input box records its default text as its only button entry. A password box records
        // none.
        return textAnswer(shown(ShownDialog::Kind::Input, {request.defaultText}, QString()));
    case BoxRequest::Kind::Password:
        return textAnswer(shown(ShownDialog::Kind::Password, {}, QString()));
    }
    return {};
}

BoxAnswer FakeDialogs::textAnswer(const ShownDialog& dialog)
{
    const QString text = takeAnswer(dialog, Answer::Kind::Text).text;
    // An empty text counts as cancelled: answerText("") yields {false, ""}, and answerText("5")
    // yields {true, "5"}.
    return {!text.isEmpty(), text};
}

QString FakeDialogs::chooseFile(const FileRequest& request)
{
    const bool opening = request.purpose == FileRequest::Purpose::Open;
    // For example, an open dialog yields {filter, extension, folder}. A save dialog with no
    // default name yields just {filter, extension}.
    QStringList details{request.filter, request.defaultExtension};
    if (opening)
        details.append(request.initialFolder);
    else if (!request.defaultName.isEmpty())
        details.append(request.defaultName);
    // The title fills both the text and the title fields. A missing answer returns "", which reads
    // as a cancelled dialog.
    return takeAnswer({opening ? ShownDialog::Kind::OpenFile : ShownDialog::Kind::SaveFile,
                       request.title, MsgIcon::None, request.title, details, QString(),
                       request.owner},
                      Answer::Kind::Text)
        .text;
}

void FakeDialogs::setBusyPointer(bool busy)
{
    m_busy = busy;
    // Every call is kept, repeats included, so a test can check that each busy-pointer call is
    // paired with a reset.
    m_busyChanges.append(busy);
}

void FakeProgress::ShowProgress(QObject* owner, const QString& status)
{
    // Show and hide both add to owners, but SetProgress does not, so owners does not line up with
    // calls.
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
    // The work runs on another thread yet has always finished by the time RunAside returns.
    std::thread worker(work);
    worker.join();
}

void FakeProgress::HideProgress(QObject* owner)
{
    owners.append(owner);
    calls.append(QStringLiteral("hide"));
}

} // namespace kvora::test
