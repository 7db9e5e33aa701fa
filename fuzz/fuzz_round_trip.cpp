// Load, save and load again: a plain data file that loads saves as text that loads into the same
// record, but for what the file's text cannot hold (a balance kept to 15 significant digits, a
// character outside Windows-1251); and saving that record again gives the same bytes.

#include "FuzzSupport.h"
#include "core/Numbers.h"
#include "storage/DataFile.h"
#include "storage/DataFileFormat.h"

using namespace kvora;
using namespace kvora::fuzz;

namespace {

QString asStored(const QString& text)
{
    return DecodeText(EncodeText(text));
}

// The record as its saved text holds it.
UserData asSaved(UserData record)
{
    for (QString* field : {&record.name, &record.iecap, &record.ieshort, &record.notes})
        *field = asStored(*field);
    for (const ListSection& list : ListSections()) {
        HistoryList& slots = record.*list.list;
        for (int i = 1; i <= HistoryList::Size; ++i)
            slots.setSlot(i, asStored(slots.slot(i)));
    }
    const std::optional<double> balance = TextToNumber(NumberToText(record.bal));
    Check(balance.has_value(), "the balance written reads back");
    record.bal = *balance;
    return record;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Context first;
    if (!LoadDataBytes(first.app, Bytes(data, size), QString()))
        return 0;
    const QByteArray saved = DataFileBytes(first.app.budget.data(), QString(), false);

    Context second;
    Check(LoadDataBytes(second.app, saved, QString()), "a saved record loads");
    Check(second.app.budget.data() == asSaved(first.app.budget.data()),
          "load, save and load give the same record");
    Check(DataFileBytes(second.app.budget.data(), QString(), false) == saved, "saved twice alike");
    return 0;
}
