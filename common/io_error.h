// Why a call on a file failed, told the same on every platform.
#pragma once

namespace dialsheet {

// Clears what the last failure left, before a call that may fail.
void clear_io_error();

// The errno value that says why the read just made failed. Windows' C
// library tells every system error it has no errno for as EINVAL (a disk
// or device fault among them), so there the system's own code is asked.
int read_error();

#ifdef _WIN32
// The errno value that tells the same as a Windows system error code, for
// the messages; 0 for a code that has none.
int errno_of_system_error(unsigned long code);
#endif

}  // namespace dialsheet
