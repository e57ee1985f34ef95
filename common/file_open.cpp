#include "file_open.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace dialsheet {

namespace {

#ifdef _WIN32
constexpr int kCreateFlags = _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY;
constexpr int kCreateMode = _S_IREAD | _S_IWRITE;
int open_file(const char* name, int flags, int mode) { return _open(name, flags, mode); }
int close_file(int fd) { return _close(fd); }
bool name_taken(const char* name) {
  struct _stat info {};
  return _stat(name, &info) == 0;
}
bool is_folder_name(const char* name) {
  struct _stat info {};
  return _stat(name, &info) == 0 && (info.st_mode & _S_IFMT) == _S_IFDIR;
}
#else
constexpr int kCreateFlags = O_WRONLY | O_CREAT | O_EXCL;
constexpr int kCreateMode = 0666;
int open_file(const char* name, int flags, int mode) { return open(name, flags, mode); }
int close_file(int fd) { return close(fd); }
bool name_taken(const char* name) {
  struct stat info {};
  return lstat(name, &info) == 0;
}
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

std::FILE* open_for_writing(const char* name) {
  std::FILE* file = std::fopen(name, "wb");
  if (file == nullptr) {
    note_if_folder(name);
  }
  return file;
}

CreateOutcome create_new_file(const char* name, std::FILE*& file) {
  file = nullptr;
  const int fd = open_file(name, kCreateFlags, kCreateMode);
  if (fd < 0) {
    // Some systems report a folder of that name as "access denied" rather
    // than "exists"; either way the name is taken and must be left alone.
    const int error = errno;
    if (error == EEXIST || name_taken(name)) {
      return CreateOutcome::kExists;
    }
    errno = error;
    return CreateOutcome::kFailed;
  }
  file = fdopen(fd, "wb");
  if (file == nullptr) {
    const int error = errno;
    close_file(fd);
    std::remove(name);
    errno = error;
    return CreateOutcome::kFailed;
  }
  return CreateOutcome::kCreated;
}

}  // namespace dialsheet
