// One entry of the phone list: "name=number" and a line end.
#pragma once

namespace dialsheet {

struct ImportRun;

// Writes the entry, both parts already converted, and counts it.
void write_entry(ImportRun& run, const char* name, const char* number);

}  // namespace dialsheet
