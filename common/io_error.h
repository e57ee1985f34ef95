// Why a read of a file failed, told the same on every platform.
#pragma once

namespace dialsheet {

// Clears what the last failure left, before a call that may fail.
void clear_io_error();

// The errno value that says why the read just made failed. Windows' C
// library tells every system error it has no errno for as EINVAL (a disk
// or device fault among them), so there the system's own code is asked.
int read_error();

}  // namespace dialsheet
