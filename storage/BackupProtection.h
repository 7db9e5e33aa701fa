#pragma once

#include "core/SealCosts.h"
#include "storage/SealedFile.h"

#include <QString>

namespace kvora {

struct AppState;

// What bringing a budget's copies up to its protection came to.
struct CopiesProtection
{
    // The budget's own weaker copies left as they were because they do not open with its
    // password: made before the password changed, or damaged.
    int unreadable = 0;
    // Copies under a former password (FormerPasswords) given the present one.
    int rekeyed = 0;
    // Weaker copies that could not be written, and the reason the last of them gave.
    int unwritten = 0;
    QString error;
};

// Run before a save replaces the budget: every copy in the backup folder that is protected less
// strongly than the budget is to be, a plain copy of a protected budget or a copy in the original
// cipher of a sealed one, and that opens with FilePassword takes the budget's protection with it,
// so that no copy gives away what the budget keeps. That covers the copies made while the budget
// had another path (the file or its folder renamed or moved); another budget's copy under the
// same password only becomes stronger. Each is rewritten in place the way a save writes (a
// complete new version replaces it, for its owner alone), sealed at costs with the key derived
// through run. Copies as strong as the budget stay as they are, whatever password they have; a
// plain budget leaves every copy as it is, so removing the password never weakens one. Only the
// budget's own copies (BackupsOf) that do not open are counted. After a password change, every
// copy that opens with one of the FormerPasswords takes the present one and at least the budget's
// protection (a sealed copy of a budget in the original cipher stays sealed); trying a sealed one
// costs a key derivation, so only the budget's own sealed copies are tried.
CopiesProtection ProtectCopiesLikeBudget(const AppState& state, SealCosts costs,
                                         const KeyRunner& run = {},
                                         DiskAccess& disk = SystemDisk());
// The same for the one copy at path, a copy of the budget's.
CopiesProtection ProtectCopyLikeBudget(const AppState& state, const QString& path, SealCosts costs,
                                       const KeyRunner& run = {}, DiskAccess& disk = SystemDisk());

} // namespace kvora
