#include "folded_sort.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "cp1250.h"

namespace dialsheet {

namespace {

struct Fold {
  unsigned char byte;
  char plain;
};

constexpr Fold kFolds[] = {
#include "fold_table.inc"
};

constexpr std::array<unsigned char, 256> make_fold_table() {
  std::array<unsigned char, 256> table{};
  for (int byte = 0; byte < 256; ++byte) {
    table[byte] = static_cast<unsigned char>(byte);
  }
  for (const Fold& fold : kFolds) {
    table[fold.byte] = static_cast<unsigned char>(fold.plain);
  }
  return table;
}

constexpr std::array<unsigned char, 256> kFold = make_fold_table();

// The first units of a key, each as one byte, eight to a word, the first
// the highest: an entry's head sorts as its key does as far as the heads
// differ. A unit of kHeadUnitMax or more is not told apart from the others
// like it, so from there on the head holds only kHeadUnitMax: such heads
// may tie where the keys do not, never the other way round, and a tie is
// settled by the whole keys.
constexpr int kWordUnits = 8;
constexpr char32_t kHeadUnitMax = 0xFF;

void make_key_head(const char* text, std::uint64_t (&head)[kHeadWords]) {
  KeyCursor cursor{text};
  char32_t unit = next_key_unit(cursor);
  for (std::uint64_t& word : head) {
    word = 0;
    for (int i = 0; i < kWordUnits; ++i) {
      word = word << 8 | std::min(unit, kHeadUnitMax);
      // After the key's end every unit is kKeyEnd; after a unit past the
      // head's range, every one counts as kHeadUnitMax.
      if (unit != kKeyEnd && unit < kHeadUnitMax) {
        unit = next_key_unit(cursor);
      }
    }
  }
}

// The bytes where two keys may take other steps than one unit a byte: the
// text's end, a reference's start and a name's end.
constexpr std::array<bool, 256> make_key_stops() {
  std::array<bool, 256> stops{};
  stops['\0'] = true;
  stops['&'] = true;
  stops['='] = true;
  return stops;
}

constexpr std::array<bool, 256> kKeyStops = make_key_stops();

}  // namespace

unsigned char fold_byte(unsigned char byte) { return kFold[byte]; }

char32_t next_key_unit(KeyCursor& cursor) {
  const char byte = *cursor.at;
  if (byte == '\0') {
    return kKeyEnd;
  }
  if (byte == '&') {
    char32_t code_point = 0;
    // The text's NUL ends a reference's digits as well as any other byte.
    const std::size_t reference = reference_size(cursor.at, kMaxReferenceSize, code_point);
    if (reference != 0) {
      cursor.at += reference;
      return kReferenceKey + code_point;
    }
  }
  ++cursor.at;
  if (byte == '=' && cursor.in_name) {
    cursor.in_name = false;
    return kNameEnd;
  }
  return kByteKey + fold_byte(static_cast<unsigned char>(byte));
}

int compare_entries(const char* a, const char* b) {
  KeyCursor ka{a};
  KeyCursor kb{b};
  for (;;) {
    // Equal bytes that start no reference and end no name give equal units.
    while (*ka.at == *kb.at && !kKeyStops[static_cast<unsigned char>(*ka.at)]) {
      ++ka.at;
      ++kb.at;
    }
    const char32_t unit_a = next_key_unit(ka);
    const char32_t unit_b = next_key_unit(kb);
    if (unit_a != unit_b) {
      return unit_a < unit_b ? -1 : 1;
    }
    if (unit_a == kKeyEnd) {
      return 0;
    }
  }
}

void sort_entries(const EntryTable& table, EntryIndex* order, SortWork& work) {
  const int count = table.count;
  for (int i = 0; i < count; ++i) {
    SortItem& item = work.items[i];
    item.index = static_cast<EntryIndex>(i);
    make_key_head(entry_text(table, i), item.head);
  }
  // Most pairs differ in their heads, which then decide without a branch
  // that the data steers; only a pair with equal heads looks at the texts.
  const auto sorts_before = [&table](const SortItem& a, const SortItem& b) {
    // The first word that differs decides; from the last word to the first.
    bool before = false;
    bool tie = true;
    for (int word = kHeadWords - 1; word >= 0; --word) {
      const bool equal = a.head[word] == b.head[word];
      before = (a.head[word] < b.head[word]) | (equal & before);
      tie = tie & equal;
    }
    if (tie) {
      return compare_entries(entry_text(table, a.index), entry_text(table, b.index)) < 0;
    }
    return before;
  };
  // Bottom-up merge sort of the items. A merge takes from the left run
  // unless the right key is strictly smaller, so equal keys keep their list
  // order. Each step picks its item by a computed choice rather than a
  // jump, as the choice is as good as random.
  SortItem* from = work.items;
  SortItem* to = work.merged;
  for (int width = 1; width < count; width *= 2) {
    for (int left = 0; left < count; left += 2 * width) {
      const SortItem* a = from + left;
      const SortItem* const a_end = from + std::min(left + width, count);
      const SortItem* b = a_end;
      const SortItem* const b_end = from + std::min(left + 2 * width, count);
      SortItem* out = to + left;
      while (a != a_end && b != b_end) {
        const bool take_right = sorts_before(*b, *a);
        const SortItem* const next[2] = {a, b};
        *out++ = *next[static_cast<int>(take_right)];
        b += static_cast<int>(take_right);
        a += static_cast<int>(!take_right);
      }
      out = std::copy(a, a_end, out);
      std::copy(b, b_end, out);
    }
    std::swap(from, to);
  }
  for (int i = 0; i < count; ++i) {
    order[i] = from[i].index;
  }
}

}  // namespace dialsheet
