#include "folded_sort.h"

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
  // Insertion sort moves an entry only past keys strictly greater than its
  // own, so equal keys keep their list order. strcmp compares bytes as
  // unsigned, as the order requires.
  for (int i = 1; i < count; ++i) {
    const unsigned char current = work.order[i];
    int j = i;
    while (j > 0 && std::strcmp(work.keys[work.order[j - 1]], work.keys[current]) > 0) {
      work.order[j] = work.order[j - 1];
      --j;
    }
    work.order[j] = current;
  }
  for (int i = 0; i < count; ++i) {
    const char* entry = slots[work.order[i]];
    std::memcpy(work.moved[i], entry, std::strlen(entry) + 1);
  }
  for (int i = 0; i < count; ++i) {
    std::memcpy(slots[i], work.moved[i], std::strlen(work.moved[i]) + 1);
  }
}

}  // namespace dialsheet
