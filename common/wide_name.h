// A file's name as Windows takes it: the programs' UTF-8 name in UTF-16,
// for the wide calls of the two files that call the system with names
// (file_open.cpp, file_place.cpp). Windows only.
#pragma once

#ifdef _WIN32

#include "file_names.h"

namespace dialsheet {

// Empty, with errno set, when the name does not fit.
struct WideName {
  wchar_t text[kPathSize];
  explicit WideName(const char* name);  // in file_open.cpp
};

}  // namespace dialsheet

#endif
