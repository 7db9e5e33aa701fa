#pragma once

// What the fuzz targets share: seams that stay silent and a stop that libFuzzer reports as a
// finding. Every target starts in the program's locale (FuzzInitialize.cpp).

#include "SilentDialogs.h"
#include "core/AppContext.h"

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace kvora::fuzz {

// A record and program state around seams that stay silent and answer every question with No,
// as a user who reads nothing would.
struct Context
{
    test::SilentDialogs dialogs;
    test::NoProgress progress;
    AppContext app{dialogs, progress};
};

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
