// The whole load of a plain data file from its bytes: whatever they are, the load ends, and a
// record it accepts holds only what a data file can carry.

#include "FuzzSupport.h"
#include "storage/DataFile.h"
#include "storage/DataFileFormat.h"

using namespace kvora;
using namespace kvora::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Context context;
    if (!LoadDataBytes(context.app, Bytes(data, size), QString()))
        return 0;
    const UserData& record = context.app.budget.data();
    Check(!record.name.isEmpty(), "a loaded record has a name");
    for (const QString* field : {&record.name, &record.iecap, &record.ieshort})
        Check(!field->contains(u'\r'), "single-line fields hold no CR");
    for (const ListSection& list : ListSections()) {
        for (int i = 1; i <= HistoryList::Size; ++i)
            Check(!(record.*list.list).slot(i).contains(u'\r'), "history entries hold no CR");
    }
    return 0;
}
