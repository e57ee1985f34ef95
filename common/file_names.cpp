/*
 * Builds and compares paths as NUL-terminated bytes in buffers the caller owns. Each builder
 * measures the whole result before it copies, so a path that does not fit is refused, not cut
 * short.
 */
#include "file_names.h"

#include <algorithm>
#include <cstring>

namespace dialsheet {

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool is_separator(char c, bool windows) { return c == '/' || (windows && c == '\\'); }

// size leaves out the NUL, so it must stay below room: 4095 bytes fit in 4096.
bool fits(std::size_t size, std::size_t room, char* out) {
  if (size < room) {
    return true;
  }
  if (room > 0) {
    out[0] = '\0';
  }
  return false;
}

}  // namespace

std::size_t folder_part_length(const char* path, bool windows) {
  std::size_t part = 0;
  for (std::size_t i = 0; path[i] != '\0'; ++i) {
    // "C:name" is name in the current folder of drive C.
    if (is_separator(path[i], windows) || (windows && i == 1 && path[i] == ':')) {
      part = i + 1;
    }
  }
  return part;
}

bool name_beside(const char* beside, const char* name, char* out, std::size_t room, bool windows) {
  const std::size_t part = folder_part_length(beside, windows);
  const std::size_t size = std::strlen(name);
  if (!fits(part + size, room, out)) {
    return false;
  }
  std::copy(beside, beside + part, out);
  std::copy(name, name + size + 1, out + part);
  return true;
}

bool append_to_path(char (&buffer)[kPathSize], std::size_t& used, const char* text) {
  const std::size_t size = std::strlen(text);
  // used must not exceed kPathSize, or the subtraction wraps round. On failure buffer and used
  // stay as they were.
  if (size >= kPathSize - used) {
    return false;
  }
  std::memcpy(buffer + used, text, size + 1);
  used += size;
  return true;
}

bool join_path(const char* folder, const char* name, char* out, std::size_t room, char separator) {
  const std::size_t folder_size = std::strlen(folder);
  const bool ends_with_separator = folder_size > 0 && folder[folder_size - 1] == separator;
  const std::size_t middle = ends_with_separator ? 0 : 1;
  const std::size_t size = std::strlen(name);
  if (!fits(folder_size + middle + size, room, out)) {
    return false;
  }
  std::copy(folder, folder + folder_size, out);
  // Written in either case: when folder already ends with a separator, middle is 0 and the name or
  // its NUL overwrites this byte. An empty folder gives "/name".
  out[folder_size] = separator;
  std::copy(name, name + size + 1, out + folder_size + middle);
  return true;
}

bool page_name_for(const char* list, char* out, std::size_t room, bool windows) {
  constexpr char kEnding[] = ".html";
  const std::size_t name_start = folder_part_length(list, windows);
  std::size_t stem = std::strlen(list);
  // A dot that starts the name (".txt") begins no ending.
  for (std::size_t i = stem; i > name_start + 1; --i) {
    // For "d.x/list.txt" name_start is 4 and the last dot is at 8, so stem becomes 8; for
    // "d.x/list" the search stops before the folder's dot.
    if (list[i - 1] == '.') {
      stem = i - 1;
      break;
    }
  }
  if (!fits(stem + sizeof kEnding - 1, room, out)) {
    return false;
  }
  std::copy(list, list + stem, out);
  std::copy(kEnding, kEnding + sizeof kEnding, out + stem);
  return true;
}

bool same_name(const char* a, const char* b) {
  // The end of b needs no test of its own, since its NUL differs from any byte of a still to
  // compare.
  for (; *a != '\0' && lower(*a) == lower(*b); ++a, ++b) {
  }
  return lower(*a) == lower(*b);
}

bool ends_with_ignoring_case(const char* name, const char* ending) {
  const std::size_t size = std::strlen(name);
  const std::size_t ending_size = std::strlen(ending);
  // The size test comes first because a shorter name would put the pointer before its start.
  return size >= ending_size && same_name(name + size - ending_size, ending);
}

}  // namespace dialsheet
