#pragma once

#include "CheapSealCosts.h"
#include "FakeDialogs.h"
#include "FileFaults.h"
#include "RecordFiles.h"
#include "ScratchFiles.h"
#include "core/AppContext.h"
#include "storage/DataFileFormat.h"

#include <QTemporaryDir>
#include <QTest>

namespace kvora::test {

// A record, program state and scripted dialogs around a scratch folder that serves as AppDir;
// sealed files are sealed at the cheapest costs.
struct StorageFixture
{
    QTemporaryDir dir;
    FakeDialogs dialogs;
    FakeProgress progress;
    AppContext app{dialogs, progress};
    int refreshes = 0; // changes the budget announced

    StorageFixture()
    {
        app.budget.setAppDir(dir.path() + QLatin1Char('/'));
        app.sealCosts = CheapSealCosts;
        QObject::connect(&app.budget, &Budget::changed, [this] { ++refreshes; });
    }

    QString path(const QString& name) const { return dir.filePath(name); }
    // The names in the scratch folder (EntriesOf).
    QStringList entries() const { return EntriesOf(dir.path()); }
};

// Every slot of every list full and notes of several paragraphs, together holding every
// character of the code page (a CR only as part of the notes' line breaks).
inline UserData MaximalRecord()
{
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte) {
        if (byte != '\r')
            all.append(char(byte));
    }
    const QString every = DecodeText(all);
    UserData data;
    data.name = QStringLiteral("Имя ") + every;
    data.bal = -1234567.25;
    data.iecap = QStringLiteral("доллары");
    data.ieshort = QStringLiteral("$");
    data.notes = QStringLiteral("\r\nАбзац первый.\r\n\r\n") + every + QStringLiteral("\r\n\r\n");
    for (HistoryList UserData::*list : {&UserData::oldbal, &UserData::oldzan, &UserData::oldodol,
                                        &UserData::rashod, &UserData::dohod, &UserData::phones}) {
        for (int i = 1; i <= HistoryList::Size; ++i)
            (data.*list)
                .setSlot(i,
                         QStringLiteral("%1\t%2.01.2001\t").arg(i * 7.5).arg(i) + every.mid(i, 60));
    }
    return data;
}

// The two budgets the crash test's saver writes in turn (version 0 and 1): different throughout,
// with archived entries in two histories and notes long enough that a save takes a few
// milliseconds.
inline UserData SaverVersion(int version)
{
    UserData data = version == 0 ? FullRecord() : MaximalRecord();
    data.notes += QString(version == 0 ? 300000 : 100000, version == 0 ? QChar(u'а') : QChar(u'b'));
    QStringList archive;
    for (int i = 0; i < 400 + 100 * version; ++i)
        archive << QStringLiteral("%1\t%2.03.2020\tархив %3")
                       .arg(i * 3 + version)
                       .arg(1 + i % 28)
                       .arg(i);
    data.rashod.setArchive(archive);
    data.dohod.setArchive(archive.mid(7));
    return data;
}

// The three ways a budget is kept, as columns password and format: plain, in the original cipher
// and sealed, the last two protected with password.
inline void addProtectionRows(const QString& password)
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<CipherFormat>("format");
    QTest::newRow("plain") << QString() << CipherFormat::Original;
    QTest::newRow("original cipher") << password << CipherFormat::Original;
    QTest::newRow("sealed") << password << CipherFormat::Sealed;
}

} // namespace kvora::test

Q_DECLARE_METATYPE(kvora::CipherFormat)
