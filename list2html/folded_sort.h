// Orders the page's entries by a key in which accented letters count as
// their plain ones, so that Č sorts among the C names and not after Z.
#pragma once

#include "limits.h"

namespace dialsheet {

using Slot = char[kSlotSize];

// Scratch space of one sort: the folded keys and the order being built.
struct SortWork {
  Slot keys[kMaxEntries];
  unsigned char order[kMaxEntries];
  unsigned char merged[kMaxEntries];
  Slot moved[kMaxEntries];
};

// Replaces each accented letter of the fold table by its plain letter, in place.
void fold_key(char* text);

// Puts slots 0 to count - 1 into ascending byte order (unsigned) of their
// folded texts; entries with equal keys keep their order.
void sort_entries(Slot* slots, int count, SortWork& work);

}  // namespace dialsheet
