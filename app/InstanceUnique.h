#pragma once
// One running copy per user: the first start takes a lock file in the user's
// runtime folder (XDG_RUNTIME_DIR when it is this user's), else in the
// temporary folder (TMPDIR, then /tmp); a second start finds it held by a
// live process and ends without any window. A lock left by a copy that
// crashed is taken over. A place where no lock can be made is never taken
// for another copy: the next one is tried, and with none the program starts
// without a lock.
#include <QLockFile>
#include <memory>

namespace gv {

// The lock of this copy (not locked when no place could hold one), or
// nullptr when another copy already runs.
std::unique_ptr<QLockFile> verrouInstance();

// The path of the lock file at the first place tried.
QString cheminVerrouInstance();

} // namespace gv
