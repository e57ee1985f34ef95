#include "folded_sort.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace dialsheet {

namespace {

// Windows-1250 letters and, at the same position, the letters they sort as.
// The table is deliberately lopsided (no Ä, Ô, Ů, Ľ, ĺ, Ŕ, ŕ): those keep
// their own bytes and sort after the ASCII letters.
constexpr char kAccented[] =
    "\xC1\xC8\xCF\xC9\xCC\xCD\xC5\xD2\xD3\xD6\xD5\xD8\x8A\x8D\xDA\xDC\xDB\xDD\x8E"  // ÁČĎÉĚÍĹŇÓÖŐŘŠŤÚÜŰÝŽ
    "\xE1\xE4\xE8\xEF\xE9\xEC\xED\xBE\xF2\xF3\xF6\xF4\xF5\xF8\x9A\x9D\xFA\xF9\xFC\xFB\xFD\x9E";  // áäčďéěíľňóöôőřšťúůüűýž
constexpr char kPlain[] =
    "ACDEEILNOOORSTUUUYZ"
    "aacdeeilnoooorstuuuuyz";
static_assert(sizeof kAccented == 42 && sizeof kPlain == 42, "41 letters on each side");

constexpr std::array<unsigned char, 256> make_fold_table() {
  std::array<unsigned char, 256> table{};
  for (int byte = 0; byte < 256; ++byte) {
    table[byte] = static_cast<unsigned char>(byte);
  }
  // Walk backwards so that the first position of a byte wins.
  for (int i = static_cast<int>(sizeof kAccented) - 2; i >= 0; --i) {
    table[static_cast<unsigned char>(kAccented[i])] = static_cast<unsigned char>(kPlain[i]);
  }
  return table;
}

constexpr std::array<unsigned char, 256> kFold = make_fold_table();

}  // namespace

void fold_key(char* text) {
  for (; *text != '\0'; ++text) {
    *text = static_cast<char>(kFold[static_cast<unsigned char>(*text)]);
  }
}

void sort_entries(Slot* slots, int count, SortWork& work) {
  if (count < 2) {
    return;
  }
  for (int i = 0; i < count; ++i) {
    std::memcpy(work.keys[i], slots[i], std::strlen(slots[i]) + 1);
    fold_key(work.keys[i]);
    work.order[i] = static_cast<unsigned char>(i);
  }
  // Bottom-up merge sort of the order. A merge takes from the left run
  // unless the right key is strictly smaller, so equal keys keep their list
  // order. strcmp compares bytes as unsigned, as the order requires.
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
            i == middle || (j < right_end && std::strcmp(work.keys[from[j]], work.keys[from[i]]) < 0);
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
