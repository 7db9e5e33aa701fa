#pragma once

// Header only, with nothing but core's seams, for the programs that run the routines without a
// user or a test's script: the benchmarks, the fuzz targets, the screenshot maker and the crash
// test's saver.

#include "core/Dialogs.h"

#include <QStringList>

namespace kvora::test {

// Shows nothing and keeps the text of every message and retry box, the boxes that report a
// failure, in order. Questions take the answer given at construction (No unless told), retry
// boxes Cancel, and input boxes and file dialogs are cancelled.
class SilentDialogs : public Dialogs
{
public:
    explicit SilentDialogs(bool answerYes = false) : m_answerYes(answerYes) {}

    QStringList messages;

    BoxAnswer ask(const BoxRequest& request) override
    {
        switch (request.kind) {
        case BoxRequest::Kind::Message:
            messages.append(request.text);
            return {true, {}};
        case BoxRequest::Kind::Question:
            return {m_answerYes, {}};
        case BoxRequest::Kind::RetryCancel:
            messages.append(request.text);
            return {};
        case BoxRequest::Kind::Input:
        case BoxRequest::Kind::Password:
            break;
        }
        return {};
    }
    QString chooseFile(const FileRequest&) override { return {}; }
    void setBusyPointer(bool) override {}

private:
    bool m_answerYes;
};

// A progress window that shows nothing.
class NoProgress : public Progress
{
public:
    void ShowProgress(QObject*, const QString&) override {}
    void SetProgress(int, int) override {}
    void HideProgress(QObject*) override {}
};

} // namespace kvora::test
