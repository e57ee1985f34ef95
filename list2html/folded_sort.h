// Orders the page's entries by a key in which every letter counts as its
// plain small letter, so that Č sorts among the C names, Ľ among the L
// names, and "adam" before "Zeman".
#pragma once

#include "limits.h"

namespace dialsheet {

using Slot = char[kSlotSize];

// A sort key: one unit per character of the entry, ended by 0. A byte's unit
// is its folded byte; a reference's is kReferenceKey plus its code point, so
// references sort after every other character, by code point.
constexpr char32_t kReferenceKey = 0x100;
using SortKey = char32_t[kMaxEntryChars + 1];

// Scratch space of one sort: the keys and the order being built.
struct SortWork {
  SortKey keys[kMaxEntries];
  unsigned char order[kMaxEntries];
  unsigned char merged[kMaxEntries];
  Slot moved[kMaxEntries];
};

// The byte a Windows-1250 byte sorts as: a letter's plain small letter, any
// other byte itself.
unsigned char fold_byte(unsigned char byte);

// Writes the key of an entry's text (at most kMaxEntryChars characters).
void make_sort_key(const char* text, SortKey& key);

// Puts slots 0 to count - 1 into ascending order of their keys; entries with
// equal keys keep their order.
void sort_entries(Slot* slots, int count, SortWork& work);

}  // namespace dialsheet
