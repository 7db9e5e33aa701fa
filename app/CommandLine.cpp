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
        if (info.isDir())
            continue;
        if (!info.exists() && !path.endsWith(QLatin1String(".kv6"), Qt::CaseInsensitive) &&
            QFileInfo(path + QStringLiteral(".kv6")).isFile()) {
            path += QStringLiteral(".kv6");
            info.setFile(path);
        }
        if (!info.exists())
            return {CommandLineFile::Kind::Missing, path};
        return {isPlainDataFile(path) ? CommandLineFile::Kind::PlainData
                                      : CommandLineFile::Kind::OtherFile,
                path};
    }
    return {};
}

} // namespace kvora
