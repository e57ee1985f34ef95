// One entry of the phone list: "name=number" and a line end.
#pragma once

#include <cstddef>

#include "short_copy.h"

namespace dialsheet {

struct ImportRun;

// Writes the entry, both parts already converted, and counts it.
void write_entry(ImportRun& run, const char* name, std::size_t name_size, const char* number,
                 std::size_t number_size);

// Puts the entry into room taken for it from the list's writer, LF ending
// it, and returns the end of it; count_entries counts it.
inline char* put_entry(char* room, const char* name, std::size_t name_size, const char* number,
                       std::size_t number_size) {
  copy_short(room, name, name_size);
  room[name_size] = '=';
  copy_short(room + name_size + 1, number, number_size);
  room[name_size + number_size + 1] = '\n';
  return room + name_size + number_size + 2;
}

// The same where name and number are runs for copy_run, and the room has
// kRunRoom bytes more after the entry.
inline char* put_entry_of_runs(char* room, const char* name, std::size_t name_size, const char* number,
                               std::size_t number_size) {
  copy_run(room, name);
  room[name_size] = '=';
  copy_run(room + name_size + 1, number);
  room[name_size + number_size + 1] = '\n';
  return room + name_size + number_size + 2;
}

// Counts count entries put under a name of name_size bytes.
void count_entries(ImportRun& run, std::size_t count, std::size_t name_size);

}  // namespace dialsheet
