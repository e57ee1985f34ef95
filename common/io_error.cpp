/*
 * Reports file failures as errno values, on Windows by also looking the system's last error up in
 * a table. clear_io_error belongs before the call and read_error straight after its failure, as
 * both work on state that other calls may overwrite.
 */
#include "io_error.h"

#include <cerrno>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace dialsheet {

#ifdef _WIN32
namespace {

struct ErrorPair {
  DWORD system;
  int error;
};

constexpr ErrorPair kErrors[] = {
    {ERROR_FILE_NOT_FOUND, ENOENT},
    {ERROR_PATH_NOT_FOUND, ENOENT},
    {ERROR_ACCESS_DENIED, EACCES},
    {ERROR_SHARING_VIOLATION, EBUSY},
    {ERROR_LOCK_VIOLATION, EBUSY},
    {ERROR_FILE_EXISTS, EEXIST},
    {ERROR_ALREADY_EXISTS, EEXIST},
    {ERROR_DISK_FULL, ENOSPC},
    {ERROR_HANDLE_DISK_FULL, ENOSPC},
    {ERROR_WRITE_PROTECT, EROFS},
    {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
    {ERROR_OUTOFMEMORY, ENOMEM},
    // Faults of the disk or device
    {ERROR_NOT_READY, EIO},
    {ERROR_CRC, EIO},
    {ERROR_SEEK, EIO},
    {ERROR_SECTOR_NOT_FOUND, EIO},
    {ERROR_READ_FAULT, EIO},
    {ERROR_GEN_FAILURE, EIO},
    {ERROR_IO_DEVICE, EIO},
};

}  // namespace

int errno_of_system_error(unsigned long code) {
  for (const ErrorPair& pair : kErrors) {
    if (pair.system == code) {
      return pair.error;
    }
  }
  return 0;
}
#endif

void clear_io_error() {
  errno = 0;
#ifdef _WIN32
  // An old code left here could be taken by read_error for the cause of a later failure.
  SetLastError(ERROR_SUCCESS);
#endif
}

int read_error() {
  const int error = errno;
#ifdef _WIN32
  // With errno at EINVAL and the system at ERROR_CRC the answer is EIO; a code the table lacks
  // gives 0, and errno's own value is returned.
  if (error == 0 || error == EINVAL) {
    if (const int system = errno_of_system_error(GetLastError())) {
      return system;
    }
  }
#endif
  return error;
}

}  // namespace dialsheet
