#include "storage/SealedBudgets.h"

#include "core/Budget.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace kvora {

namespace {

bool IsSealedNow(const AppState& state)
{
    return state.FileCrypted && state.FileFormat == CipherFormat::Sealed;
}

} // namespace

QString SealedBudgetMark(const QString& path)
{
    // The same budget by whatever path it was named.
    const QFileInfo file(path);
    const QString full =
        file.canonicalFilePath().isEmpty() ? file.absoluteFilePath() : file.canonicalFilePath();
    // A digest keeps the list of budgets out of the settings, and 128 bits of it never collide
    // by chance.
    return QString::fromLatin1(
        QCryptographicHash::hash(full.toUtf8(), QCryptographicHash::Sha256).left(16).toHex());
}

bool RememberSealing(Budget& budget)
{
    const AppState& state = budget.state();
    if (state.CurrentFile.isEmpty())
        return false;
    const QString mark = SealedBudgetMark(state.CurrentFile);
    QStringList marks = state.SealedBudgets;
    const bool remembered = marks.contains(mark);
    if (IsSealedNow(state) == remembered)
        return false;
    if (remembered)
        marks.removeAll(mark);
    else
        marks.append(mark);
    budget.setSealedBudgets(marks);
    return true;
}

bool WasSealedBefore(const AppState& state)
{
    return !IsSealedNow(state) && !state.CurrentFile.isEmpty() &&
           state.SealedBudgets.contains(SealedBudgetMark(state.CurrentFile));
}

} // namespace kvora
