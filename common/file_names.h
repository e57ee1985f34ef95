// Names of files as the programs handle them: UTF-8 texts, split into a
// folder part and a name, compared as Windows compares them where the
// programs must agree with it.
#pragma once

#include <cstddef>

namespace dialsheet {

// A path as UTF-8, and its NUL: Linux's longest, and more than Windows'
// 260 units take even where each becomes three bytes.
constexpr std::size_t kPathSize = 4096;

// One name within a folder: 255 UTF-16 units of Windows at most, each at
// most three bytes of UTF-8, and the NUL.
constexpr std::size_t kFileNameSize = 768;

#ifdef _WIN32
constexpr bool kWindowsNames = true;
constexpr char kFolderSeparator = '\\';
#else
constexpr bool kWindowsNames = false;
constexpr char kFolderSeparator = '/';
#endif

// Bytes of path up to and including its last folder separator ("/", and on
// Windows also "\" and the ":" of a drive); 0 for a bare name.
std::size_t folder_part_length(const char* path, bool windows = kWindowsNames);

// What follows the folder part.
inline const char* base_name(const char* path, bool windows = kWindowsNames) {
  return path + folder_part_length(path, windows);
}

// The folder part of beside followed by name: the file called name in the
// folder that holds beside. False, with out empty, when it does not fit.
bool name_beside(const char* beside, const char* name, char* out, std::size_t room,
                 bool windows = kWindowsNames);

// Appends text to the path in buffer, of which used bytes are taken;
// false when it does not fit.
bool append_to_path(char (&buffer)[kPathSize], std::size_t& used, const char* text);

// folder, a separator unless it ends with one, and name.
bool join_path(const char* folder, const char* name, char* out, std::size_t room,
               char separator = kFolderSeparator);

// The name of the page made from a list: the list's name with its ending (a
// dot and what follows, in the name, not the folder) replaced by ".html",
// or ".html" added where it has none. False when it does not fit.
bool page_name_for(const char* list, char* out, std::size_t room, bool windows = kWindowsNames);

// Equal but for the letter case of ASCII letters, as Windows sees names.
bool same_name(const char* a, const char* b);

bool ends_with_ignoring_case(const char* name, const char* ending);

}  // namespace dialsheet
