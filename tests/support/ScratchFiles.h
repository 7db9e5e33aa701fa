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
#include <sys/stat.h>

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

// Places a file holding "old" at path with the rights given, or none when rights is -1; false
// on failure.
inline bool PlaceOldFile(const QString& path, int rights)
{
    return rights < 0 || (WriteBytes(path, "old") &&
                          ::chmod(QFile::encodeName(path).constData(), mode_t(rights)) == 0);
}

// The rights of the file at path itself (a link is not followed), or -1 when there is none.
inline int RightsOf(const QString& path)
{
    struct stat info
    {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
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
