/*
 * Writes entries to the phone list and keeps the sink's counts. write_entry composes an entry
 * directly in the writer's buffer when there is room, and otherwise hands it over piece by piece.
 */
#include "list_entry.h"

namespace dialsheet {

void write_entry_through(TextWriter& list, const char* name, std::size_t name_size, const char* number,
                         std::size_t number_size) {
  write_bytes(list, name, name_size);
  write_literal(list, "=");
  write_bytes(list, number, number_size);
  write_literal(list, "\n");
}

void write_entry(EntrySink& sink, const char* name, std::size_t name_size, const char* number,
                 std::size_t number_size) {
  TextWriter& list = *sink.list;
  // Nearly always the entry fits the buffer and goes in with one check.
  char* const room = take_room(list, name_size + number_size + 2);
  // The room asked for includes 2 bytes for "=" and LF: a 3-byte name and a 9-byte number need 14.
  if (room != nullptr) {
    put_entry(room, name, name_size, number, number_size);
  } else {
    write_entry_through(list, name, name_size, number, number_size);
  }
  count_entries(sink, 1, name_size);
}

void count_entries(EntrySink& sink, std::size_t count, std::size_t name_size) {
  sink.entries += static_cast<long>(count);
  if (name_size == 0) {
    sink.empty_names += static_cast<long>(count);
  }
}

}  // namespace dialsheet
