#include "io_error.h"

#include <cerrno>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace dialsheet {

void clear_io_error() {
  errno = 0;
#ifdef _WIN32
  SetLastError(ERROR_SUCCESS);
#endif
}

int read_error() {
  const int error = errno;
#ifdef _WIN32
  if (error == 0 || error == EINVAL) {
    switch (GetLastError()) {
      case ERROR_NOT_READY:
      case ERROR_CRC:
      case ERROR_SEEK:
      case ERROR_SECTOR_NOT_FOUND:
      case ERROR_READ_FAULT:
      case ERROR_GEN_FAILURE:
      case ERROR_IO_DEVICE:
        return EIO;
      case ERROR_ACCESS_DENIED:
        return EACCES;
      case ERROR_SHARING_VIOLATION:
      case ERROR_LOCK_VIOLATION:
        return EBUSY;
      case ERROR_NOT_ENOUGH_MEMORY:
      case ERROR_OUTOFMEMORY:
        return ENOMEM;
      default:
        break;
    }
  }
#endif
  return error;
}

}  // namespace dialsheet
