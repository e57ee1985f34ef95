#include "folded_sort.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace dialsheet {
namespace {

std::string folded(const char* text) {
  char buffer[kTextSize];
  std::strcpy(buffer, text);
  fold_key(buffer);
  return buffer;
}

std::vector<std::string> sorted(const std::vector<std::string>& entries) {
  static Slot slots[kSlotCount];
  static SortWork work;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    std::strcpy(slots[i], entries[i].c_str());
  }
  sort_entries(slots, static_cast<int>(entries.size()), work);
  return std::vector<std::string>(slots, slots + entries.size());
}

TEST(FoldKey, FoldsTheTableLettersOnly) {
  struct Case {
    const char* text;
    const char* want;
    const char* note;
  } cases[] = {
      {"\xC1\xC8\xCF\xC9\xCC\xCD\xC5\xD2\xD3\xD6\xD5\xD8\x8A\x8D\xDA\xDC\xDB\xDD\x8E", "ACDEEILNOOORSTUUUYZ",
       "every capital"},
      {"\xE1\xE4\xE8\xEF\xE9\xEC\xED\xBE\xF2\xF3\xF6\xF4\xF5\xF8\x9A\x9D\xFA\xF9\xFC\xFB\xFD\x9E",
       "aacdeeilnoooorstuuuuyz", "every small letter"},
      {"\xC4\xD4\xD9\xBC\xE5\xC0\xE0", "\xC4\xD4\xD9\xBC\xE5\xC0\xE0", "Ä Ô Ů Ľ ĺ Ŕ ŕ keep their bytes"},
      {"Jan Nov\xE1k=+420 1\n", "Jan Novak=+420 1\n", "ASCII, digits and line end stay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(folded(c.text), c.want);
  }
}

TEST(SortEntries, OrdersByFoldedUnsignedBytes) {
  struct Case {
    std::vector<std::string> entries;
    std::vector<std::string> want;
    const char* note;
  } cases[] = {
      {{"\xC8"
        "apek=1\n",
        "Cibulka=2\n", "Zeman=3\n", "Adam=4\n"},
       {"Adam=4\n",
        "\xC8"
        "apek=1\n",
        "Cibulka=2\n", "Zeman=3\n"},
       "Č sorts among the C names"},
      {{"Sova=2\n", "\x8Aimek=1\n"}, {"\x8Aimek=1\n", "Sova=2\n"}, "Š folds to S"},
      {{"\xBCubo=1\n", "Zeman=2\n", "adam=3\n"},
       {"Zeman=2\n", "adam=3\n", "\xBCubo=1\n"},
       "unfolded Ľ sorts after every ASCII letter"},
      {{"marek=3\n", "\xBEubo=1\n", "karel=2\n"},
       {"karel=2\n", "\xBEubo=1\n", "marek=3\n"},
       "small ľ folds to l"},
      {{"adam=1\n", "Zeman=2\n"}, {"Zeman=2\n", "adam=1\n"}, "capitals before small letters"},
      {{"Jan=2\n", "Jan=10\n"}, {"Jan=10\n", "Jan=2\n"}, "numbers compare as text"},
      {{"Jana=1\n", "Jan=2\n", "Jan Novak=3\n", "Jan2=4\n"},
       {"Jan Novak=3\n", "Jan2=4\n", "Jan=2\n", "Jana=1\n"},
       "space and digits below =, = below letters"},
      {{"\xC8"
        "apek=1\n",
        "Capek=1\n",
        "\xC8"
        "apek=1\n"},
       {"\xC8"
        "apek=1\n",
        "Capek=1\n",
        "\xC8"
        "apek=1\n"},
       "equal keys keep their order"},
      {{"b=1\n", "b=1\n", "a=1\n"}, {"a=1\n", "b=1\n", "b=1\n"}, "identical entries"},
      {{"Al", "Al=1\n"}, {"Al", "Al=1\n"}, "a prefix sorts first"},
      {{"\xFF=1\n", "\x7F=1\n"}, {"\x7F=1\n", "\xFF=1\n"}, "bytes compare unsigned"},
      {{"x=1\n"}, {"x=1\n"}, "one entry"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(sorted(c.entries), c.want);
  }
}

TEST(SortEntries, KeepsFullSlotsIntact) {
  std::vector<std::string> entries;
  for (int i = kMaxEntries; i > 0; --i) {
    std::string entry = "n" + std::to_string(1000 + i) + "=";
    entry.resize(kMaxEntryText, '9');
    entries.push_back(entry);
  }
  std::vector<std::string> want(entries.rbegin(), entries.rend());
  EXPECT_EQ(sorted(entries), want);
}

}  // namespace
}  // namespace dialsheet
