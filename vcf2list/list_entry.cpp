#include "list_entry.h"

#include "import_run.h"

namespace dialsheet {

void write_entry(ImportRun& run, const char* name, std::size_t name_size, const char* number,
                 std::size_t number_size) {
  TextWriter& list = *run.list;
  // Nearly always the entry fits the buffer and goes in with one check;
  // else the writer's own way, which also turns LF into the line end.
  char* const room = take_room(list, name_size + number_size + 2);
  if (room != nullptr) {
    put_entry(room, name, name_size, number, number_size);
  } else {
    write_bytes(list, name, name_size);
    write_literal(list, "=");
    write_bytes(list, number, number_size);
    write_literal(list, "\n");
  }
  count_entries(run, 1, name_size);
}

void count_entries(ImportRun& run, std::size_t count, std::size_t name_size) {
  run.entries += static_cast<long>(count);
  if (name_size == 0) {
    run.empty_names += static_cast<long>(count);
  }
}

}  // namespace dialsheet
