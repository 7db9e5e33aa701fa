#pragma once

// Header only, for the tests that link storage: the record of tests/data/record-full.kv6, a small
// plain budget's bytes, the password a budget is protected with, and what a fresh run of the
// program reads back from a data file.

#include "FakeDialogs.h"
#include "core/AppContext.h"
#include "storage/DataFile.h"
#include "storage/DataFileFormat.h"

#include <QDir>
#include <QTemporaryDir>

namespace kvora::test {

// The record that tests/data/record-full.kv6 holds: every field set, gaps in the lists, a
// two-digit slot, "=" and "[" inside values and empty lines in the notes.
inline UserData FullRecord()
{
    UserData data;
    data.name = QStringLiteral("Иван Петров ");
    data.bal = 1500.5;
    data.iecap = QStringLiteral("рубли");
    data.ieshort = QStringLiteral("р.");
    data.notes = QStringLiteral("Первая строка\r\n\r\nтретья [скобка] строка");
    data.oldbal.setSlot(1, QStringLiteral("1000\t01.02.2001"));
    data.oldbal.setSlot(2, QStringLiteral("0\t31.01.2001"));
    data.oldzan.setSlot(1, QStringLiteral("500\t03.02.2001\tА=Б\tна ремонт"));
    data.oldodol.setSlot(1, QStringLiteral("200\t04.02.2001\tПётр\t"));
    data.rashod.setSlot(1, QStringLiteral("99,9\t05.02.2001\tхлеб"));
    data.rashod.setSlot(2, QStringLiteral("-1,5E+20\t06.02.2001\t"));
    data.rashod.setSlot(5, QStringLiteral("1\t07.02.2001\t[скобка] и €"));
    data.dohod.setSlot(10, QStringLiteral("3000\t01.02.2001\tзарплата"));
    data.phones.setSlot(1, QStringLiteral("Мама\t+7 123"));
    data.phones.setSlot(50, QStringLiteral("Ёлка\t8-800"));
    return data;
}

// The bytes of a plain budget of Анна's with balance and nothing else in it, as the program
// saves it.
inline QByteArray PlainBudgetBytes(double balance)
{
    UserData data;
    data.name = QStringLiteral("Анна");
    data.bal = balance;
    data.iecap = QStringLiteral("рубли");
    data.ieshort = QStringLiteral("р.");
    return DataFileBytes(data, QString(), false);
}

// The record a fresh run of the program opens from the data file at path, protected with
// password when one is given. An empty record when the open fails, says anything, or leaves a
// file in the program's folder.
inline UserData Reopen(const QString& path, const QString& password)
{
    QTemporaryDir programFolder;
    FakeDialogs dialogs;
    FakeProgress progress;
    AppContext app(dialogs, progress);
    app.budget.setAppDir(programFolder.path() + QLatin1Char('/'));
    if (!OpenDataFile(app, path, password) || !dialogs.shown().isEmpty() ||
        !QDir(programFolder.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        return {};
    return app.budget.data();
}

} // namespace kvora::test
