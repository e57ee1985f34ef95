// Orders the page's entries by a key in which every letter counts as its
// plain small letter, so that Č sorts among the C names, Ľ among the L
// names, and "adam" before "Zeman"; and in which a name ends before any
// character, so that "Eva" sorts before "Eva Nováková".
#pragma once

#include "entry_table.h"

namespace dialsheet {

// A sort key has one unit per character of the entry, and the end of the
// key sorts first. The entry's first "=" is kNameEnd, below every
// character; a byte's unit is kByteKey plus its folded byte; a reference's
// is kReferenceKey plus its code point, so references sort after every
// other character, by code point.
constexpr char32_t kKeyEnd = 0;
constexpr char32_t kNameEnd = 1;
constexpr char32_t kByteKey = 2;
constexpr char32_t kReferenceKey = kByteKey + 0x100;

// Walks an entry's text, unit by unit.
struct KeyCursor {
  const char* at;
  bool in_name = true;  // no "=" passed yet
};

// The unit at the cursor, which moves past it; kKeyEnd at the text's NUL.
char32_t next_key_unit(KeyCursor& cursor);

// Negative, zero or positive as the key of a sorts before, with or after
// that of b.
int compare_entries(const char* a, const char* b);

// The byte a Windows-1250 byte sorts as: a letter's plain small letter, any
// other byte itself.
unsigned char fold_byte(unsigned char byte);

// Words of a key's head: eight units of the key to a word.
constexpr int kHeadWords = 2;

// An entry as the sort moves it: the first units of its key packed into
// kHeadWords numbers (see folded_sort.cpp), and its index.
struct SortItem {
  std::uint64_t head[kHeadWords];
  EntryIndex index;
};

// Scratch space of one sort: the items, and the room a merge writes to.
struct SortWork {
  SortItem items[kMaxEntries];
  SortItem merged[kMaxEntries];
};

// Fills order with the indices of the table's entries in ascending order of
// their keys; entries with equal keys keep their list order.
void sort_entries(const EntryTable& table, EntryIndex* order, SortWork& work);

}  // namespace dialsheet
