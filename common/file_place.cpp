#include "file_place.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "file_names.h"
#include "file_open.h"
#include "io_error.h"
#include "report.h"
#include "wide_name.h"

#ifdef _WIN32
#include <io.h>
#include <process.h>
#include <windows.h>
#else
#include <signal.h>
#include <unistd.h>
#endif

namespace dialsheet {

namespace {

#ifdef _WIN32
constexpr bool kIsWindows = true;
#else
constexpr bool kIsWindows = false;
#endif
// Whether a file can be made without a name and linked in once whole.
constexpr bool kNamelessFiles = !kIsWindows;

// The folder part of path, in buffer; false when it does not fit.
bool copy_folder(char (&buffer)[kPathSize], const char* path, std::size_t& used) {
  used = folder_part_length(path);
  if (used >= kPathSize) {
    return false;
  }
  std::memcpy(buffer, path, used);
  buffer[used] = '\0';
  return true;
}

// Process numbers that a name may carry: those of both systems fit.
constexpr long kMaxProcessNumber = 2147483647;

// The process number a temporary name of final_base carries, or 0 when the
// name is not one: "BASE.DIGITS.unfinished", nothing more or less.
long writer_of(const char* entry, const char* final_base) {
  const std::size_t base = std::strlen(final_base);
  const std::size_t size = std::strlen(entry);
  const std::size_t ending = sizeof kUnfinishedEnding - 1;
  if (size <= base + 1 + ending || std::strncmp(entry, final_base, base) != 0 || entry[base] != '.' ||
      std::strcmp(entry + size - ending, kUnfinishedEnding) != 0) {
    return 0;
  }
  long number = 0;
  for (std::size_t at = base + 1; at < size - ending; ++at) {
    const char c = entry[at];
    if (c < '0' || c > '9' || number > (kMaxProcessNumber - (c - '0')) / 10) {
      return 0;
    }
    number = number * 10 + (c - '0');
  }
  return number;
}

#ifdef _WIN32

// Another program may hold the page open for a moment (a browser reading
// it, a virus scanner): a move is tried this many times, this far apart.
constexpr int kMoveTries = 3;
constexpr DWORD kMoveWaitMs = 100;

long own_process() { return static_cast<long>(_getpid()); }

bool process_running(long number) {
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(number));
  if (process == nullptr) {
    // It exists when only the right to look at it is missing.
    return GetLastError() == ERROR_ACCESS_DENIED;
  }
  const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  CloseHandle(process);
  return running;
}

int create_exclusive(const char* name) {
  return _wopen(WideName(name).text, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}

// Windows has no file without a name.
int create_nameless(const char* /*folder*/) { return -1; }
bool link_nameless(int /*kept*/, const char* /*final_name*/) { return false; }

int duplicate(int fd) { return _dup(fd); }
bool commit(int fd) { return _commit(fd) == 0; }
void close_descriptor(int fd) { _close(fd); }
bool remove_name(const char* name) { return _wremove(WideName(name).text) == 0; }

// The folder's entry is looked up, not what it leads to: a link that leads
// nowhere is there too.
bool name_exists(const char* name) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(WideName(name).text, &found);
  if (search == INVALID_HANDLE_VALUE) {
    return false;
  }
  FindClose(search);
  return true;
}

// A move that never replaces: a second name for the file, then the
// temporary one dropped, as one step that fails when to exists; where the
// file system has no links, a move that fails when to exists.
bool move_new(const char* from, const char* to) {
  const WideName wide_from(from);
  const WideName wide_to(to);
  if (CreateHardLinkW(wide_to.text, wide_from.text, nullptr) != 0) {
    _wremove(wide_from.text);
    return true;
  }
  DWORD error = GetLastError();
  if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) {
    if (MoveFileExW(wide_from.text, wide_to.text, 0) != 0) {
      return true;
    }
    error = GetLastError();
  }
  errno = errno_of_system_error(error);
  return false;
}

bool move_over(const char* from, const char* to) {
  const WideName wide_from(from);
  const WideName wide_to(to);
  for (int attempt = 1;; ++attempt) {
    if (MoveFileExW(wide_from.text, wide_to.text, MOVEFILE_REPLACE_EXISTING) != 0) {
      return true;
    }
    const DWORD error = GetLastError();
    const bool in_use = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
                        (error == ERROR_ACCESS_DENIED && !is_folder_name(to));
    if (!in_use || attempt == kMoveTries) {
      // Windows refuses to move a file over a folder as "access denied";
      // Linux says "is a folder", and so does the message on both.
      errno = is_folder_name(to) ? EISDIR : errno_of_system_error(error);
      return false;
    }
    Sleep(kMoveWaitMs);
  }
}

#else

long own_process() { return static_cast<long>(getpid()); }

bool process_running(long number) {
  // A process of another user is running too, though it may not be sent
  // anything.
  return kill(static_cast<pid_t>(number), 0) == 0 || errno == EPERM;
}

int create_exclusive(const char* name) { return open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); }

// A file in the folder that has no name until it is linked; none where
// the file system cannot make one, or where no /proc lets it be linked.
int create_nameless(const char* folder) {
#ifdef O_TMPFILE
  if (access("/proc/self/fd", X_OK) == 0) {
    return open(*folder == '\0' ? "." : folder, O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  }
#else
  static_cast<void>(folder);
#endif
  return -1;
}

bool link_nameless(int kept, const char* final_name) {
  char path[kPathSize];
  char digits[kCountSize];
  std::size_t used = 0;
  return append_to_path(path, used, "/proc/self/fd/") &&
         append_to_path(path, used, count_text(kept, digits)) &&
         linkat(AT_FDCWD, path, AT_FDCWD, final_name, AT_SYMLINK_FOLLOW) == 0;
}

int duplicate(int fd) { return fcntl(fd, F_DUPFD_CLOEXEC, 0); }
bool commit(int fd) { return fsync(fd) == 0; }
void close_descriptor(int fd) { close(fd); }
bool remove_name(const char* name) { return unlink(name) == 0; }
bool name_exists(const char* name) {
  struct stat info {};
  return lstat(name, &info) == 0;
}

// A move that never replaces: a second name for the file, then the
// temporary one dropped; where the file system has no links, a rename that
// refuses to replace.
bool move_new(const char* from, const char* to) {
  if (link(from, to) == 0) {
    unlink(from);
    return true;
  }
  if (errno == EEXIST) {
    return false;
  }
  if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) {
    return true;
  }
  if (errno != EINVAL && errno != ENOSYS) {
    return false;
  }
  // A system that has neither: a look first leaves only a moment in which
  // another run's list could be replaced.
  if (name_exists(to)) {
    errno = EEXIST;
    return false;
  }
  return rename(from, to) == 0;
}

bool move_over(const char* from, const char* to) { return rename(from, to) == 0; }

#endif

// The temporary name for final_name of this process.
bool make_unfinished_name(const char* final_name, char (&name)[kPathSize]) {
  char digits[kCountSize];
  std::size_t used = 0;
  name[0] = '\0';
  if (append_to_path(name, used, final_name) && append_to_path(name, used, ".") &&
      append_to_path(name, used, count_text(own_process(), digits)) &&
      append_to_path(name, used, kUnfinishedEnding)) {
    return true;
  }
  errno = ENAMETOOLONG;
  name[0] = '\0';
  return false;
}

// Closes the file's last descriptor; errno stays, as closing a file whose
// data is already out changes it only on a failure that makes no
// difference here.
void close_kept(UnfinishedFile& unfinished) {
  close_descriptor(unfinished.kept);
  unfinished.kept = -1;
}

void remove_unfinished_name(UnfinishedFile& unfinished) {
  if (unfinished.name[0] != '\0') {
    const int error = errno;
    remove_name(unfinished.name);
    unfinished.name[0] = '\0';
    errno = error;
  }
}

// What tells the abandoned temporary files of a final name from others.
struct Abandoned {
  const char* folder;  // the final name's folder part
  const char* base;    // the final name without its folder
  long own;            // this process's number
};

void remove_if_abandoned(void* context, const char* entry) {
  const Abandoned& abandoned = *static_cast<const Abandoned*>(context);
  const long writer = writer_of(entry, abandoned.base);
  // A name of this process's own number is left from an earlier process
  // that had the same number: this one has made nothing yet.
  if (writer == 0 || (writer != abandoned.own && process_running(writer))) {
    return;
  }
  char path[kPathSize];
  std::size_t used = 0;
  if (append_to_path(path, used, abandoned.folder) && append_to_path(path, used, entry)) {
    remove_name(path);
  }
}

}  // namespace

bool name_taken(const char* name) { return name_exists(name); }

void remove_abandoned(const char* final_name) {
  char folder[kPathSize];
  std::size_t folder_size = 0;
  if (!copy_folder(folder, final_name, folder_size)) {
    return;
  }
  Abandoned abandoned{folder, final_name + folder_size, own_process()};
  list_folder(folder, abandoned.base, Listed::kEverything, remove_if_abandoned, &abandoned);
}

bool open_unfinished(const char* final_name, Naming naming, UnfinishedFile& unfinished) {
  unfinished.file = nullptr;
  unfinished.kept = -1;
  unfinished.name[0] = '\0';
  int fd = -1;
  if (kNamelessFiles && naming == Naming::kNamelessOk) {
    char folder[kPathSize];
    std::size_t used = 0;
    if (copy_folder(folder, final_name, used)) {
      fd = create_nameless(folder);
    }
  }
  if (fd < 0) {
    if (!make_unfinished_name(final_name, unfinished.name)) {
      return false;
    }
    fd = create_exclusive(unfinished.name);
    if (fd < 0) {
      unfinished.name[0] = '\0';
      return false;
    }
  }
  unfinished.kept = duplicate(fd);
  unfinished.file = unfinished.kept < 0 ? nullptr : fdopen(fd, "wb");
  if (unfinished.file == nullptr) {
    const int error = errno;
    close_descriptor(fd);
    discard_unfinished(unfinished);
    errno = error;
    return false;
  }
  return true;
}

PlaceOutcome place_new(UnfinishedFile& unfinished, const char* final_name) {
  errno = 0;
  if (!commit(unfinished.kept)) {
    discard_unfinished(unfinished);
    return PlaceOutcome::kWriteFailed;
  }
  bool placed = false;
  if (kNamelessFiles && unfinished.name[0] == '\0') {
    // A file without a name is reached through a descriptor still open.
    placed = link_nameless(unfinished.kept, final_name);
    close_kept(unfinished);
  } else {
    // Windows moves only a file that nothing holds open.
    close_kept(unfinished);
    placed = move_new(unfinished.name, final_name);
    if (placed) {
      unfinished.name[0] = '\0';
    }
  }
  if (placed) {
    return PlaceOutcome::kPlaced;
  }
  const bool exists = errno == EEXIST;
  remove_unfinished_name(unfinished);
  return exists ? PlaceOutcome::kExists : PlaceOutcome::kPlaceFailed;
}

PlaceOutcome place_over(UnfinishedFile& unfinished, const char* final_name) {
  errno = 0;
  close_kept(unfinished);
  if (move_over(unfinished.name, final_name)) {
    unfinished.name[0] = '\0';
    return PlaceOutcome::kPlaced;
  }
  remove_unfinished_name(unfinished);
  return PlaceOutcome::kPlaceFailed;
}

void discard_unfinished(UnfinishedFile& unfinished) {
  if (unfinished.kept >= 0) {
    close_kept(unfinished);
  }
  remove_unfinished_name(unfinished);
}

}  // namespace dialsheet
