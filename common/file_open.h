// Opening the programs' files: the only place that knows the platform.
#pragma once

#include <cstdio>

namespace dialsheet {

// An existing regular file (or device) opened for binary reading; null when
// it cannot be opened or is a folder. On failure errno says why, EISDIR
// for a folder on every platform.
std::FILE* open_for_reading(const char* name);

}  // namespace dialsheet
