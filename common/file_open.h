// Opening, looking for and locating the programs' input files. With
// file_place.h, the only place that knows the platform. Every name is UTF-8
// on every platform; on Windows it becomes UTF-16 at the call into the
// system, so that any name opens, whatever the system's ANSI code page can
// spell.
#pragma once

#include <cstddef>
#include <cstdio>

namespace dialsheet {

// An existing regular file (or device) opened for binary reading; null when
// it cannot be opened or is a folder. On failure errno says why, EISDIR
// for a folder on every platform.
std::FILE* open_for_reading(const char* name);

// True when the name leads to a folder.
bool is_folder_name(const char* name);

// Called with each name a folder's listing finds, in the order the system
// lists them.
using NameVisit = void (*)(void* context, const char* name);

enum class Listed {
  kEverything,  // files, folders and links alike, dangling ones too
  kFiles,       // not folders, nor links that lead to one
};

// Visits the names in folder ("" for the current one, else a path that
// ends in its separator) that begin with prefix. False when the folder
// cannot be listed.
bool list_folder(const char* folder, const char* prefix, Listed listed, NameVisit visit, void* context);

// Visits the names of the files in the current folder.
inline bool list_current_folder(NameVisit visit, void* context) {
  return list_folder("", "", Listed::kFiles, visit, context);
}

// The full path of the folder that holds name (the current folder for a
// bare name), as the system spells it, into out. False when the system
// cannot tell; out then holds the folder as named ("." for a bare name).
bool folder_full_path(const char* name, char* out, std::size_t room);

}  // namespace dialsheet
