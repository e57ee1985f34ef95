#include "folded_sort.h"

#include <algorithm>
#include <array>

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
    while (*ka.at == *kb.at && *ka.at != '\0' && *ka.at != '&' && *ka.at != '=') {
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
    order[i] = static_cast<EntryIndex>(i);
  }
  // Bottom-up merge sort of the order. A merge takes from the left run
  // unless the right key is strictly smaller, so equal keys keep their list
  // order.
  EntryIndex* from = order;
  EntryIndex* to = work.merged;
  for (int width = 1; width < count; width *= 2) {
    for (int left = 0; left < count; left += 2 * width) {
      const int middle = std::min(left + width, count);
      const int right_end = std::min(left + 2 * width, count);
      int i = left;
      int j = middle;
      for (int out = left; out < right_end; ++out) {
        const bool take_right =
            i == middle ||
            (j < right_end && compare_entries(entry_text(table, from[j]), entry_text(table, from[i])) < 0);
        to[out] = take_right ? from[j++] : from[i++];
      }
    }
    std::swap(from, to);
  }
  if (from != order) {
    std::copy(from, from + count, order);
  }
}

}  // namespace dialsheet
