#pragma once

#include "core/Dialogs.h"

#include <QList>
#include <QStringList>
#include <functional>

namespace kvora::test {

// One box, dialog or busy-pointer change as the program asked for it.
struct ShownDialog
{
    enum class Kind
    {
        Message,
        Question,
        RetryCancel,
        Input,
        Password,
        OpenFile,
        SaveFile
    };
    Kind kind;
    QString text; // message text, prompt, or dialog title
    MsgIcon icon = MsgIcon::None;
    QString title;
    QStringList buttons;
    QString defaultButton;    // the one Enter presses, "" for input boxes and file dialogs
    QObject* owner = nullptr; // the window it stands over; null: the active window
};

// Scripted stand-in for the program's dialogs. Every box is recorded; questions, retry boxes,
// input boxes and file dialogs take their answers from a queue. The running test fails, instead
// of blocking or going on with a guess, on a box the script did not expect, on an answer of
// another kind than the box takes (a text for a question, a Yes for an input box), and, when
// the fake goes at the end of the test, on answers that no box took.
class FakeDialogs : public Dialogs
{
public:
    FakeDialogs() = default;
    ~FakeDialogs() override;
    FakeDialogs(const FakeDialogs&) = delete;
    FakeDialogs& operator=(const FakeDialogs&) = delete;

    // Answers, in the order the boxes will appear: Yes and No for questions, Retry and Cancel
    // for retry boxes, a text for input boxes and file dialogs ("" cancels them).
    void answerYes() { m_answers.append({Answer::Kind::YesNo, true, {}}); }
    void answerNo() { m_answers.append({Answer::Kind::YesNo, false, {}}); }
    void answerRetry() { m_answers.append({Answer::Kind::RetryCancel, true, {}}); }
    void answerCancel() { m_answers.append({Answer::Kind::RetryCancel, false, {}}); }
    void answerText(const QString& text) { m_answers.append({Answer::Kind::Text, false, text}); }
    // Runs when the next message box appears, e.g. to look at the screen behind it.
    std::function<void(const ShownDialog&)> onShown;

    qsizetype unusedAnswers() const { return m_answers.size(); }
    const QList<ShownDialog>& shown() const { return m_shown; }
    // Texts of everything shown, in order.
    QStringList texts() const;
    const ShownDialog& last() const { return m_shown.constLast(); }
    void clearShown() { m_shown.clear(); }
    bool busy() const { return m_busy; }
    const QList<bool>& busyChanges() const { return m_busyChanges; }

    // Records the box and, but for a message, answers it from the queue. An input box takes a
    // text answer, and so does a password box.
    BoxAnswer ask(const BoxRequest& request) override;
    // Records the filter, the extension and the initial folder of an open dialog, or the default
    // name of a save dialog when there is one, and takes a text answer.
    QString chooseFile(const FileRequest& request) override;
    void setBusyPointer(bool busy) override;

private:
    struct Answer
    {
        enum class Kind
        {
            YesNo,
            RetryCancel,
            Text
        };
        Kind kind;
        bool button; // Yes or Retry
        QString text;
    };

    static QString kindName(Answer::Kind kind);
    static QString describe(const Answer& answer);
    void record(const ShownDialog& dialog);
    // A text answer: what an input or password box holds, "" when cancelled.
    BoxAnswer textAnswer(const ShownDialog& dialog);
    // The next answer, which must be of the kind the dialog takes.
    Answer takeAnswer(const ShownDialog& dialog, Answer::Kind kind);

    QList<ShownDialog> m_shown;
    QList<Answer> m_answers;
    bool m_busy = false;
    QList<bool> m_busyChanges;
};

// Records the progress window's calls as "show:<status>", "set:<max>:<value>", "hide", and
// runs the work handed aside on a worker thread, as the program does, counting it.
class FakeProgress : public Progress
{
public:
    QStringList calls;
    QList<QObject*> owners;
    int asideRuns = 0;

    void ShowProgress(QObject* owner, const QString& status) override;
    void SetProgress(int maximum, int value) override;
    void HideProgress(QObject* owner) override;
    void RunAside(const std::function<void()>& work) override;
};

} // namespace kvora::test
