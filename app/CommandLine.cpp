/*
 * Finds the first command-line argument that names a file rather than an option, a web address or
 * a folder. A missing name gets the data extension when that completed file exists. The file is
 * then sorted by whether it exists and by its first bytes.
 */
#include "app/CommandLine.h"

#include "storage/DataFileFormat.h"
#include "storage/Files.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace kvora {

namespace {

// The absolute path an argument names, or "" when it is no path.
QString pathOf(const QString& argument)
{
    if (argument.isEmpty() || argument.startsWith(QLatin1Char('-')))
        return {};
    // A "file:" address counts only when it names a local file; any other gives "".
    if (argument.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QUrl url(argument);
        return url.isLocalFile() ? QDir::cleanPath(url.toLocalFile()) : QString();
    }
    if (argument.contains(QLatin1String("://")))
        return {};
    return QDir::cleanPath(QFileInfo(argument).absoluteFilePath());
}

bool isPlainDataFile(const QString& path)
{
    // Reads at most five bytes; when ReadFileStart yields nothing, the file counts as not plain.
    const std::optional<QByteArray> start = ReadFileStart(path, 5);
    return start && BeginsAsPlainData(*start);
}

} // namespace

CommandLineFile ReadCommandLineFile(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        QString path = pathOf(argument);
        if (path.isEmpty())
            continue;
        QFileInfo info(path);
        // A folder is passed over, and the search goes on with the next argument.
        if (info.isDir())
            continue;
        // For example, "budget" with no such file but an existing "budget.kv6" becomes
        // "budget.kv6".
        if (!info.exists() && !HasDataExtension(path) && QFileInfo(path + DataExtension).isFile()) {
            path += DataExtension;
            info.setFile(path);
        }
        // The first path that isn't a folder ends the search, even when no file is there.
        if (!info.exists())
            return {CommandLineFile::Kind::Missing, path};
        return {isPlainDataFile(path) ? CommandLineFile::Kind::PlainData
                                      : CommandLineFile::Kind::OtherFile,
                path};
    }
    // No argument named a file: Kind None with an empty path.
    return {};
}

} // namespace kvora
