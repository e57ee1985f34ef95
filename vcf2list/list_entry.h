// One entry of the phone list: "name=number" and a line end.
#pragma once

#include <cstddef>

namespace dialsheet {

struct ImportRun;

// Writes the entry, both parts already converted, and counts it.
void write_entry(ImportRun& run, const char* name, std::size_t name_size, const char* number,
                 std::size_t number_size);

}  // namespace dialsheet
