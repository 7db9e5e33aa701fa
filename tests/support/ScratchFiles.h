#pragma once

// Header only, for the tests that link storage: the files of a test's scratch folder and the
// fixture files of tests/data.

#include "TestPaths.h"
#include "storage/DataFileFormat.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

namespace kvora::test {

// The bytes of the file at path; "<unreadable>" when it cannot be read, so a missing file never
// passes for an empty one.
inline QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<unreadable>");
    return file.readAll();
}

// Writes bytes as the whole file at path; false on failure.
inline bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// Writes a text given with CR LF line ends in the data file's code page; false on failure.
inline bool WriteText(const QString& path, const QString& text)
{
    return WriteBytes(path, EncodeText(text));
}

// The names in folder, sorted, hidden ones included so that a stray temporary file shows.
inline QStringList EntriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// The bytes of the fixture file name in tests/data.
inline QByteArray Fixture(const char* name)
{
    return ReadBytes(QStringLiteral(KVORA_TEST_DATA_DIR "/") + QLatin1String(name));
}

} // namespace kvora::test
