#include "folded_sort.h"

#include <algorithm>
#include <array>
#include <cstring>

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

// Negative, zero or positive as a sorts before, with or after b.
int compare_keys(const SortKey& a, const SortKey& b) {
  std::size_t i = 0;
  while (a[i] == b[i] && a[i] != 0) {
    ++i;
  }
  return a[i] < b[i] ? -1 : a[i] > b[i] ? 1 : 0;
}

}  // namespace

unsigned char fold_byte(unsigned char byte) { return kFold[byte]; }

void make_sort_key(const char* text, SortKey& key) {
  std::size_t units = 0;
  while (*text != '\0' && units < kMaxEntryChars) {
    char32_t code_point = 0;
    // The text's NUL ends a reference's digits as well as any other byte.
    const std::size_t reference = *text == '&' ? reference_size(text, kMaxReferenceSize, code_point) : 0;
    if (reference != 0) {
      key[units++] = kReferenceKey + code_point;
      text += reference;
    } else {
      key[units++] = fold_byte(static_cast<unsigned char>(*text++));
    }
  }
  key[units] = 0;
}

void sort_entries(Slot* slots, int count, SortWork& work) {
  if (count < 2) {
    return;
  }
  for (int i = 0; i < count; ++i) {
    make_sort_key(slots[i], work.keys[i]);
    work.order[i] = static_cast<unsigned char>(i);
  }
  // Bottom-up merge sort of the order. A merge takes from the left run
  // unless the right key is strictly smaller, so equal keys keep their list
  // order.
  unsigned char* from = work.order;
  unsigned char* to = work.merged;
  for (int width = 1; width < count; width *= 2) {
    for (int left = 0; left < count; left += 2 * width) {
      const int middle = std::min(left + width, count);
      const int right_end = std::min(left + 2 * width, count);
      int i = left;
      int j = middle;
      for (int out = left; out < right_end; ++out) {
        const bool take_right =
            i == middle || (j < right_end && compare_keys(work.keys[from[j]], work.keys[from[i]]) < 0);
        to[out] = take_right ? from[j++] : from[i++];
      }
    }
    std::swap(from, to);
  }
  for (int i = 0; i < count; ++i) {
    const char* entry = slots[from[i]];
    std::memcpy(work.moved[i], entry, std::strlen(entry) + 1);
  }
  for (int i = 0; i < count; ++i) {
    std::memcpy(slots[i], work.moved[i], std::strlen(work.moved[i]) + 1);
  }
}

}  // namespace dialsheet
