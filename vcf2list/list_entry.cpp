#include "list_entry.h"

#include "import_run.h"
#include "short_copy.h"

namespace dialsheet {

void write_entry(ImportRun& run, const char* name, std::size_t name_size, const char* number,
                 std::size_t number_size) {
  TextWriter& list = *run.list;
  const std::size_t size = name_size + number_size + 2;
  // Nearly always the entry fits the buffer and goes in with one check;
  // else the writer's own way, which also turns LF into the line end.
  char* const room = take_room(list, size);
  if (room != nullptr) {
    copy_short(room, name, name_size);
    room[name_size] = '=';
    copy_short(room + name_size + 1, number, number_size);
    room[size - 1] = '\n';
  } else {
    write_bytes(list, name, name_size);
    write_literal(list, "=");
    write_bytes(list, number, number_size);
    write_literal(list, "\n");
  }
  ++run.entries;
  if (name_size == 0) {
    ++run.empty_names;
  }
}

}  // namespace dialsheet
