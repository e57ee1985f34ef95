#include "file_open.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace dialsheet {

namespace {

#ifdef _WIN32
bool is_folder_name(const char* name) {
  struct _stat info {};
  return _stat(name, &info) == 0 && (info.st_mode & _S_IFMT) == _S_IFDIR;
}
#else
bool is_folder_name(const char* name) {
  struct stat info {};
  return stat(name, &info) == 0 && S_ISDIR(info.st_mode);
}
#endif

bool is_folder(std::FILE* file) {
  struct stat info {};
  return fstat(fileno(file), &info) == 0 && (info.st_mode & S_IFMT) == S_IFDIR;
}

// Windows refuses to open a folder as "access denied" where Linux says "is a
// folder"; both are told the same, so that the message is the same.
void note_if_folder(const char* name) {
  const int error = errno;
  errno = is_folder_name(name) ? EISDIR : error;
}

}  // namespace

std::FILE* open_for_reading(const char* name) {
  std::FILE* file = std::fopen(name, "rb");
  if (file == nullptr) {
    note_if_folder(name);
  } else if (is_folder(file)) {
    std::fclose(file);
    errno = EISDIR;
    return nullptr;
  }
  return file;
}

}  // namespace dialsheet
