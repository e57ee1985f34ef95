// The list's entries, their texts packed one after another, each ended by
// its NUL, in the order of the list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "limits.h"

namespace dialsheet {

// An entry's number in the table; the sort orders these.
using EntryIndex = std::uint16_t;
static_assert(kMaxEntries <= 65536, "every entry has an index");

struct EntryTable {
  char text[kEntryTextSize];
  std::uint32_t start[kMaxEntries];  // where each entry's text begins in text
  std::size_t used = 0;              // bytes of text taken
  int count = 0;
};

// Adds the text (size bytes, no NUL among them); false when the table has no
// room for it, which then stays as it was.
inline bool add_entry(EntryTable& table, const char* text, std::size_t size) {
  if (table.count == kMaxEntries || size >= kEntryTextSize - table.used) {
    return false;
  }
  std::memcpy(table.text + table.used, text, size);
  table.text[table.used + size] = '\0';
  table.start[table.count++] = static_cast<std::uint32_t>(table.used);
  table.used += size + 1;
  return true;
}

inline const char* entry_text(const EntryTable& table, int index) { return table.text + table.start[index]; }

}  // namespace dialsheet
