#pragma once

// What the fuzz targets share: seams that stay silent, the program's locale, and a stop that
// libFuzzer reports as a finding.

#include "AppContext.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace kvora::fuzz {

// Takes every message and answers every question with No, as a user who reads nothing would.
class QuietDialogs : public Dialogs
{
public:
    void message(const QString&, MsgIcon, const QString&) override {}
    bool question(const QString&, MsgIcon, DefaultButton) override { return false; }
    bool retryCancel(const QString&, MsgIcon) override { return false; }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    QString openFileDialog(QObject*, const QString&, const QString&, const QString&,
                           const QString&) override
    {
        return {};
    }
    QString saveFileDialog(QObject*, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    void setBusyPointer(bool) override {}
};

class NoProgress : public Progress
{
public:
    void ShowProgress(QObject*, const QString&) override {}
    void SetProgress(int, int) override {}
    void HideProgress(QObject*) override {}
};

// A record and program state around the quiet seams.
struct Context
{
    QuietDialogs dialogs;
    NoProgress progress;
    AppContext app{dialogs, progress};
};

// The locale the program's users have: a decimal comma in every number it writes.
inline void UseProgramLocale()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

// A broken property: said on stderr, then the process aborts, which libFuzzer and the corpus
// replay both report with the input that led to it.
[[noreturn]] inline void Fail(const char* what)
{
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

inline void Check(bool holds, const char* what)
{
    if (!holds)
        Fail(what);
}

inline QByteArray Bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

} // namespace kvora::fuzz
