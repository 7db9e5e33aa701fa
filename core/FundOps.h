#pragma once

#include <QString>

namespace kvora {

struct AppContext;

// The four operations that move funds. Each checks the typed texts, asks the user to confirm,
// records the entries, changes the balance and sets DataChanged. The texts are recorded in the
// nearest form the data file holds, and the confirmation names them so. False when a text was
// refused or the user answered No; nothing has changed then.
bool AddIncome(AppContext& app, const QString& dateText, const QString& sumText,
               const QString& source);
bool BorrowFunds(AppContext& app, const QString& dateText, const QString& sumText,
                 const QString& person, const QString& reason, bool recordOldBalance);
bool SpendFunds(AppContext& app, const QString& dateText, const QString& sumText,
                const QString& purpose, bool recordOldBalance);
bool LendFunds(AppContext& app, const QString& dateText, const QString& sumText,
               const QString& person, const QString& reason, bool recordOldBalance);

// The rules of spending and lending beyond the balance: false, after the page's message, when
// sum is more than balance. sumText is the sum as the user gave it.
bool CanSpend(AppContext& app, double sum, const QString& sumText, double balance);
bool CanLend(AppContext& app, double sum, double balance);

} // namespace kvora
