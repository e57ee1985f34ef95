// The phone list's entries, "name=number" and a line end each, and their
// counts.
#pragma once

#include <cstddef>

#include "short_copy.h"
#include "text_file.h"

namespace dialsheet {

// Where the cards' entries go: the list's writer, and the counts of what
// went there.
struct EntrySink {
  TextWriter* list = nullptr;
  long entries = 0;      // entries written
  long empty_names = 0;  // of them, entries with an empty name
};

// Puts the entry into room taken for it from the list's writer, LF ending
// it, and returns the end of it.
inline char* put_entry(char* room, const char* name, std::size_t name_size, const char* number,
                       std::size_t number_size) {
  copy_short(room, name, name_size);
  room[name_size] = '=';
  copy_short(room + name_size + 1, number, number_size);
  room[name_size + number_size + 1] = '\n';
  return room + name_size + number_size + 2;
}

// Writes the entry through the writer's own way, which also turns LF into
// the platform's line end; not counted.
void write_entry_through(TextWriter& list, const char* name, std::size_t name_size, const char* number,
                         std::size_t number_size);

// Writes the entry, both parts already converted, and counts it.
void write_entry(EntrySink& sink, const char* name, std::size_t name_size, const char* number,
                 std::size_t number_size);

// Counts count entries put under a name of name_size bytes.
void count_entries(EntrySink& sink, std::size_t count, std::size_t name_size);

}  // namespace dialsheet
