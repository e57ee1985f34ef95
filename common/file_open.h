// Opening the programs' files: the only place that knows the platform.
#pragma once

#include <cstdio>

namespace dialsheet {

// An existing regular file (or device) opened for binary reading; null when
// it cannot be opened or is a folder. On failure errno says why, EISDIR
// for a folder on every platform.
std::FILE* open_for_reading(const char* name);

// A file created or replaced for binary writing; null on failure, with
// errno set as for open_for_reading.
std::FILE* open_for_writing(const char* name);

enum class CreateOutcome { kCreated, kExists, kFailed };

// Creates the file only if nothing of that name exists, in one step, so an
// existing file, folder or link (even a dangling one) is never written
// through. On kFailed errno says why.
CreateOutcome create_new_file(const char* name, std::FILE*& file);

}  // namespace dialsheet
