/*
 * Stamps what is at a path now and compares two paths: StampOf notes a link's target, then hashes
 * the regular file there with SHA-256, read through OpenRegularFile.
 */
#include "storage/FileStamp.h"

#include "storage/Files.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace kvora {

std::optional<FileStamp> StampOf(const QString& path)
{
    const QFileInfo entry(path);
    FileStamp stamp;
    // A link to nothing still gets a stamp: its target, with size -1 once opening fails.
    if (entry.isSymLink())
        stamp.link = entry.symLinkTarget();
    else if (!entry.exists())
        return std::nullopt;
    QFile file(path);
    QString ignored;
    // Read in pieces, so a large budget is never held twice in memory.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!OpenRegularFile(file, ignored) || !hash.addData(&file) ||
        file.error() != QFileDevice::NoError) {
        // Size -1 marks something there that could not be read whole; the hash stays empty.
        stamp.size = -1;
        return stamp;
    }
    stamp.size = file.size();
    stamp.hash = hash.result();
    return stamp;
}

bool SameFile(const QString& first, const QString& second)
{
    const QFileInfo a(first);
    const QFileInfo b(second);
    if (a.exists() && b.exists())
        return a.canonicalFilePath() == b.canonicalFilePath();
    // Unless both exist, the paths are compared as absolute paths, links left unresolved.
    return a.absoluteFilePath() == b.absoluteFilePath();
}

} // namespace kvora
