#pragma once

#include "core/UserData.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class QIODevice;

namespace kvora {

struct UserData;
class HistoryList;

// Tags of the type line: a plain data file, and the text a protected file is enciphered from.
inline const QString TypeTagPlain = QStringLiteral("Kvora60st");
inline const QString TypeTagCrypted = QStringLiteral("Kvora60cr");
// The owner's name of a new budget, and of one whose file names none.
inline const QString DefaultOwnerName = QStringLiteral("Пользователь");

// Text of the program's files in Windows-1251.
QString DecodeText(QByteArrayView bytes);
// The rest of device, read to its end and decoded like DecodeText. The bytes are read into the
// memory the text then takes and decoded where they lie, so the file is held only once, as its
// text. Empty when reading fails.
std::optional<QString> ReadText(QIODevice& device);
// Whether a file starting with start is a plain data file: it starts with "type=", letter case
// ignored. A protected file starts otherwise.
bool BeginsAsPlainData(QByteArrayView start);
// Every character the code page cannot hold becomes one "?".
QByteArray EncodeText(QStringView text);
// text as the program's files give it back: each character the code page lacks is a "?".
QString StoredText(QStringView text);
// EncodeText(text) appended to bytes.
void AppendEncoded(QByteArray& bytes, QStringView text);

// A history list of the record with the section and the key prefix the data file keeps it under.
struct ListSection
{
    QLatin1StringView section;
    QLatin1StringView keyPrefix;
    HistoryList UserData::*list;
};
// The five histories, then the phone book, in the order the writer puts them into the file.
const std::array<ListSection, 6>& ListSections();

// The section of the regular payments, after the phone book, and the prefix of its numbered keys.
inline constexpr QLatin1StringView RegularSection("regular");
inline constexpr QLatin1StringView RegularKeyPrefix("rg");

// The section and key prefix of the rows imported from bank statements: "[imported]", then
// "row1=", "row2=" ... each with the row's digest, a blank and the entry's digest.
inline constexpr QLatin1StringView ImportedSection("imported");
inline constexpr QLatin1StringView ImportedKeyPrefix("row");
// The imported rows of the values of that section's lines; a line without its two digests is
// left out.
QList<ImportedRow> ImportedRowsOf(const QStringList& values);

// The data file's bytes for the record, every line ended by CR LF: the type line, the user
// section with password as its "pass" value, the six lists with their non-empty slots only,
// each followed by its archive numbered on from 51, the regular payments and the imported rows
// when there are any, the notes and one empty line after them. A record without an archive,
// regular payments or imported rows gives the lines of the original format and nothing else.
QByteArray DataFileBytes(const UserData& data, const QString& password, bool crypted);
// The same bytes written to out, the notes encoded a piece at a time on the way. False when
// writing fails; out's errorString() then says why.
bool WriteDataFileBytes(QIODevice& out, const UserData& data, const QString& password,
                        bool crypted);

// Whether text, a data file's bytes, is a budget whose type line holds type (TypeTagPlain or
// TypeTagCrypted) and whose "pass" value is password, as the loader checks them.
bool IsBudgetText(QByteArrayView text, const QString& type, const QString& password);
// The text a protected file is enciphered from, made from plain, the bytes of a plain data file
// (or, with former given, the text of a budget protected with former): its type line says
// protected and the "pass" line of its user section holds password; every other byte stays as it
// was. Empty unless plain opens as a plain budget without a password (or as one protected with
// former) and the result as one protected with password (a password the code page cannot hold
// never does).
std::optional<QByteArray> ProtectedText(QByteArrayView plain, const QString& password,
                                        const QString& former = QString());

} // namespace kvora
