#pragma once

#include "core/Budget.h"

#include <functional>

namespace kvora::test {

// A test's own record for the budget, made from the one it holds: it takes the record's place as
// an opened file's would, so windows showing the budget follow it.
inline void EditRecord(Budget& budget, const std::function<void(UserData&)>& change)
{
    UserData record = budget.data();
    change(record);
    budget.replaceRecord(std::move(record));
}

} // namespace kvora::test
