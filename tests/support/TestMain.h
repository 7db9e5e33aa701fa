#pragma once

#include "core/ProgramLocale.h"

#include <QTest>
#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace kvora::test {

// A test meant for a locale the C library lacks would otherwise run quietly in "C".
inline bool systemLocaleIsAvailable()
{
    if (std::setlocale(LC_ALL, "") != nullptr)
        return true;
    const char* lang = std::getenv("LANG");
    std::fprintf(stderr,
                 "The C library cannot set the locale LANG=%s names; ./scripts/deps makes it.\n",
                 lang ? lang : "");
    return false;
}

} // namespace kvora::test

#ifdef QT_WIDGETS_LIB
#include <QApplication>
#define KVORA_TEST_APPLICATION QApplication
#else
#include <QCoreApplication>
#define KVORA_TEST_APPLICATION QCoreApplication
#endif

// QTEST_MAIN with the locale chosen as the program chooses it, from the system's: each test
// runs under the locale its ctest entry sets, as the program runs on a user's desktop. An
// exception a test lets through (such as MissingControl) ends the run with a failure: QtTest
// has reported it by then and passes it on, which would otherwise abort the process.
#define KVORA_TEST_MAIN(TestClass)                                                                 \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        KVORA_TEST_APPLICATION app(argc, argv);                                                    \
        if (!kvora::test::systemLocaleIsAvailable())                                               \
            return 1;                                                                              \
        kvora::UseProgramLocale();                                                                 \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestClass test;                                                                            \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        try {                                                                                      \
            return QTest::qExec(&test, argc, argv);                                                \
        } catch (...) {                                                                            \
            return 1;                                                                              \
        }                                                                                          \
    }
