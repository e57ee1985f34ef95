// A file's name as Windows takes it: the programs' UTF-8 name in UTF-16,
// for the wide calls of the two files that call the system with names
// (file_open.cpp, file_place.cpp). Windows only.
#pragma once

#ifdef _WIN32

#include <cerrno>

#include "file_names.h"
#include "wide_text.h"

namespace dialsheet {

// Empty, with errno set, when the name does not fit.
struct WideName {
  wchar_t text[kPathSize];
  explicit WideName(const char* name) {
    if (!utf8_text_to_wide(name, text, kPathSize)) {
      errno = ENAMETOOLONG;
    }
  }
};

}  // namespace dialsheet

#endif
