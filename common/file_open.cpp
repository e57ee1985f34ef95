#include "file_open.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "file_names.h"
#include "wide_name.h"
#include "wide_text.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <dirent.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#endif

namespace dialsheet {

#ifdef _WIN32
WideName::WideName(const char* name) {
  if (!utf8_text_to_wide(name, text, kPathSize)) {
    errno = ENAMETOOLONG;
  }
}
#endif

namespace {

#ifdef _WIN32
std::FILE* open_stream(const char* name) { return _wfopen(WideName(name).text, L"rb"); }
#else
std::FILE* open_stream(const char* name) { return std::fopen(name, "rb"); }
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

#ifdef _WIN32
bool is_folder_name(const char* name) {
  const DWORD attributes = GetFileAttributesW(WideName(name).text);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
#else
bool is_folder_name(const char* name) {
  struct stat info {};
  return stat(name, &info) == 0 && S_ISDIR(info.st_mode);
}
#endif

std::FILE* open_for_reading(const char* name) {
  std::FILE* file = open_stream(name);
  if (file == nullptr) {
    note_if_folder(name);
  } else if (is_folder(file)) {
    std::fclose(file);
    errno = EISDIR;
    return nullptr;
  }
  return file;
}

#ifdef _WIN32

bool list_folder(const char* folder, const char* prefix, Listed listed, NameVisit visit, void* context) {
  char pattern[kPathSize];
  std::size_t used = 0;
  if (!append_to_path(pattern, used, folder) || !append_to_path(pattern, used, prefix) ||
      !append_to_path(pattern, used, "*")) {
    return false;
  }
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(WideName(pattern).text, &found);
  if (search == INVALID_HANDLE_VALUE) {
    return GetLastError() == ERROR_FILE_NOT_FOUND;
  }
  char name[kFileNameSize];
  do {
    const bool is_folder_entry = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (!(listed == Listed::kFiles && is_folder_entry) && wide_to_utf8(found.cFileName, name, sizeof name)) {
      visit(context, name);
    }
  } while (FindNextFileW(search, &found) != 0);
  FindClose(search);
  return true;
}

namespace {

bool system_folder_path(const char* name, char* out, std::size_t room) {
  out[0] = '\0';
  wchar_t full[kPathSize];
  const DWORD size = GetFullPathNameW(WideName(name).text, kPathSize, full, nullptr);
  if (size == 0 || size >= kPathSize) {
    return false;
  }
  // The full path ends with the file's name; the folder is what comes
  // before its last separator, which stays after a drive ("C:\").
  DWORD cut = size;
  while (cut > 0 && full[cut - 1] != L'\\' && full[cut - 1] != L'/') {
    --cut;
  }
  if (cut > 1 && !(cut == 3 && full[1] == L':')) {
    --cut;
  }
  full[cut] = L'\0';
  return wide_to_utf8(full, out, room);
}

}  // namespace

#else

bool list_folder(const char* folder, const char* prefix, Listed listed, NameVisit visit, void* context) {
  DIR* listing = opendir(*folder == '\0' ? "." : folder);
  if (listing == nullptr) {
    return false;
  }
  const std::size_t prefix_size = std::strlen(prefix);
  while (const dirent* entry = readdir(listing)) {
    if (std::strncmp(entry->d_name, prefix, prefix_size) != 0) {
      continue;
    }
    if (listed == Listed::kFiles) {
      char path[kPathSize];
      std::size_t used = 0;
      struct stat info {};
      // A link counts as what it leads to.
      if (!append_to_path(path, used, folder) || !append_to_path(path, used, entry->d_name) ||
          stat(path, &info) != 0 || S_ISDIR(info.st_mode)) {
        continue;
      }
    }
    visit(context, entry->d_name);
  }
  closedir(listing);
  return true;
}

namespace {

bool copy_fitting(const char* text, char* out, std::size_t room) {
  const std::size_t size = std::strlen(text);
  if (size >= room) {
    out[0] = '\0';
    return false;
  }
  std::memcpy(out, text, size + 1);
  return true;
}

bool system_folder_path(const char* name, char* out, std::size_t room) {
  static_assert(kPathSize >= PATH_MAX, "realpath's answer fits a path");
  out[0] = '\0';
  char folder[kPathSize];
  std::size_t part = folder_part_length(name);
  if (part >= sizeof folder) {
    return false;
  }
  // "/" stays itself; any other folder part loses its last slash.
  if (part > 1) {
    --part;
  }
  std::memcpy(folder, name, part);
  folder[part] = '\0';
  if (part == 0) {
    std::memcpy(folder, ".", 2);
  }
  char resolved[kPathSize];
  if (realpath(folder, resolved) != nullptr) {
    return copy_fitting(resolved, out, room);
  }
  // A folder that is not there is shown as named, from the current one.
  if (folder[0] == '/') {
    return copy_fitting(folder, out, room);
  }
  char current[kPathSize];
  return getcwd(current, sizeof current) != nullptr && join_path(current, folder, out, room, '/');
}

}  // namespace

#endif

bool folder_full_path(const char* name, char* out, std::size_t room) {
  if (system_folder_path(name, out, room)) {
    return true;
  }
  // Where the system cannot tell (the current folder was removed), the
  // folder is shown as named.
  // (No formatted print here: on Windows it would bring in the C library's
  // whole number formatting.)
  std::size_t part = folder_part_length(name);
  const char* folder = name;
  if (part == 0 || part >= room) {
    folder = ".";
    part = 1;
  }
  std::memcpy(out, folder, part);
  out[part] = '\0';
  return false;
}

}  // namespace dialsheet
