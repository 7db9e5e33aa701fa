#pragma once

#include <QLocale>
#include <QTest>

#ifdef QT_WIDGETS_LIB
#include <QApplication>
#define KVORA_TEST_APPLICATION QApplication
#else
#include <QCoreApplication>
#define KVORA_TEST_APPLICATION QCoreApplication
#endif

// QTEST_MAIN with the locale pinned to Russian, whose decimal separator is a comma, so every
// test sees the numbers and dates the program's users see.
#define KVORA_TEST_MAIN(TestClass)                                                                 \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));                           \
        KVORA_TEST_APPLICATION app(argc, argv);                                                    \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestClass test;                                                                            \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
