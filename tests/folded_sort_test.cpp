/*
 * Checks the sort of list entries in three layers: the folding of one byte, the key units made
 * from a text, and the order of whole tables. Entries are bytes of Windows-1250, while the notes
 * shown on failure are UTF-8. The helpers turn the cursor and table interface into strings;
 * sorted() fills one static table, sorts an index over it and reads the entries back through that
 * index, so its calls share state and begin by emptying the table.
 */
#include "folded_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace dialsheet {
namespace {

std::string folded(const std::string& text) {
  std::string out;
  for (const char c : text) {
    // Goes through unsigned char, since a plain char may be signed and \xC1 would then arrive as a
    // negative number.
    out += static_cast<char>(fold_byte(static_cast<unsigned char>(c)));
  }
  return out;
}

// The units of the text's key, its end left off.
std::u32string key_of(const std::string& text) {
  KeyCursor cursor{text.c_str()};
  std::u32string key;
  for (char32_t unit = next_key_unit(cursor); unit != kKeyEnd; unit = next_key_unit(cursor)) {
    key += unit;
  }
  return key;
}

// Keys as their bytes: each unit of a byte shown as that byte, the name's end
// as "=".
std::string key_bytes(const std::string& text) {
  std::string bytes;
  for (const char32_t unit : key_of(text)) {
    // The name's end and a later = both come out as '=' here, and a reference unit would not fit a
    // char, so the checks that depend on either use key_of.
    bytes += unit == kNameEnd ? '=' : static_cast<char>(unit - kByteKey);
  }
  return bytes;
}

std::vector<std::string> sorted(const std::vector<std::string>& entries) {
  // Static storage keeps the tables off the stack but also keeps their contents between calls, so
  // count and used must both go back to zero before entries are added.
  static EntryTable table;
  static EntryIndex order[kMaxEntries];
  static SortWork work;
  table.count = 0;
  table.used = 0;
  for (const std::string& entry : entries) {
    EXPECT_TRUE(add_entry(table, entry.data(), entry.size()));
  }
  sort_entries(table, order, work);
  std::vector<std::string> out;
  for (int i = 0; i < table.count; ++i) {
    out.emplace_back(entry_text(table, order[i]));
  }
  return out;
}

TEST(FoldByte, EveryLetterToItsPlainSmallLetter) {
  // want has one letter for each byte of text, so even the sharp s, \xDF, gives a single s.
  struct Case {
    std::string text;
    std::string want;
    const char* note;
  } cases[] = {
      {"ABCXYZabcxyz", "abcxyzabcxyz", "ASCII capitals to small letters"},
      {"\xC1\xC4\xC2\xC3\xA5\xE1\xE4\xE2\xE3\xB9", "aaaaaaaaaa",
       "\xC3\x81 \xC3\x84 \xC3\x82 \xC4\x82 \xC4\x84 and their small letters"},
      {"\xC8\xC6\xC7\xE8\xE6\xE7", "cccccc", "\xC4\x8C \xC4\x86 \xC3\x87"},
      {"\xCF\xD0\xEF\xF0", "dddd", "\xC4\x8E \xC4\x90 \xC4\x8F \xC4\x91"},
      {"\xC5\xBC\xA3\xE5\xBE\xB3", "llllll", "\xC4\xB9 \xC4\xBD \xC5\x81 \xC4\xBA \xC4\xBE \xC5\x82"},
      {"\xD4\xD3\xD6\xD5\xF4", "ooooo", "\xC3\x94 \xC3\x93 \xC3\x96 \xC5\x90 \xC3\xB4"},
      {"\xC0\xD8\xE0\xF8", "rrrr", "\xC5\x94 \xC5\x98 \xC5\x95 \xC5\x99"},
      {"\x8A\x8C\xAA\xDF\x9A\x9C\xBA", "sssssss", "\xC5\xA0 \xC5\x9A \xC5\x9E \xC3\x9F"},
      {"\xD9\xDA\xDC\xDB\xF9", "uuuuu", "\xC5\xAE \xC3\x9A \xC3\x9C \xC5\xB0 \xC5\xAF"},
      {"\x8E\x8F\xAF\x9E\x9F\xBF", "zzzzzz", "\xC5\xBD \xC5\xB9 \xC5\xBB"},
      {"09=\n \x80\x84\x93\xA0\xA7\xB5\xD7\xF7\xFF\xA1", "09=\n \x80\x84\x93\xA0\xA7\xB5\xD7\xF7\xFF\xA1",
       "digits, =, line end, \xE2\x82\xAC, quotes, no-break space and signs keep their byte"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(folded(c.text), c.want);
  }
}

TEST(SortKey, TheNameEndsFirstAndAReferenceIsOneUnitAfterEveryByte) {
  // The literal is split because a hex escape takes in the hex digits that follow it: written in
  // one piece, the a would join the number after \xC8.
  EXPECT_EQ(key_bytes("\xC8"
                      "a=1=2\n"),
            "ca=1=2\n");
  // Shows what key_bytes hides: the first = becomes kNameEnd and the second stays an ordinary byte
  // unit.
  EXPECT_EQ(key_of("a=1=2"),
            (std::u32string{kByteKey + 'a', kNameEnd, kByteKey + '1', kByteKey + '=', kByteKey + '2'}));
  // 1054 is 0x41E, so the decimal and the hexadecimal form give the same unit.
  EXPECT_EQ(key_of("&#1054;&#x41E;="),
            (std::u32string{kReferenceKey + 0x41E, kReferenceKey + 0x41E, kNameEnd}));
  EXPECT_EQ(key_of("&#1;"), std::u32string{kReferenceKey + 1});
  EXPECT_EQ(key_bytes("&#;&amp;"), "&#;&amp;");
  const std::string references_only = [] {
    std::string all;
    for (std::size_t i = 0; i < kMaxEntryChars; ++i) {
      // 1114111 is 0x10FFFF, the highest code point, and takes ten characters as a reference. The
      // text is therefore ten times kMaxEntryChars long but yields kMaxEntryChars units.
      all += "&#1114111;";
    }
    return all;
  }();
  EXPECT_EQ(key_of(references_only).size(), kMaxEntryChars);
}

TEST(SortEntries, OrdersByFoldedKeys) {
  struct Case {
    // The line end is part of the key. After a and the name's end, the entries a=, a==1, a=b and
    // a=b=2 go on with a line end (0x0A), an = (0x3D) and twice a b; the last two are then parted
    // by a line end against an =.
    std::vector<std::string> entries;
    std::vector<std::string> want;
    const char* note;
  } cases[] = {
      {{"Zeman=1\n", "\xBCubo=2\n",
        "\xC8"
        "apek=3\n",
        "adam=4\n"},
       {"adam=4\n",
        "\xC8"
        "apek=3\n",
        "\xBCubo=2\n", "Zeman=1\n"},
       "small letters, \xC4\x8C and \xC4\xBD among the rest"},
      {{"\xFCgyf\xE9lszolg\xE1lat=1\n", "Zeman=2\n", "Varga=3\n"},
       {"\xFCgyf\xE9lszolg\xE1lat=1\n", "Varga=3\n", "Zeman=2\n"},
       "a name typed in small letters"},
      {{"\xD9lehlov\xE1=1\n", "Vesel\xFD=2\n", "Urban=3\n", "\xDAlehla=4\n"},
       {"\xDAlehla=4\n", "\xD9lehlov\xE1=1\n", "Urban=3\n", "Vesel\xFD=2\n"},
       "\xC5\xAE and \xC3\x9A among the U names"},
      {{"\xC4rger=1\n", "Bauer=2\n", "Adler=3\n",
        "\xD4"
        "do=4\n",
        "Otto=5\n",
        "\xC0"
        "ehor=6\n",
        "Roth=7\n"},
       {"Adler=3\n", "\xC4rger=1\n", "Bauer=2\n",
        "\xD4"
        "do=4\n",
        "Otto=5\n",
        "\xC0"
        "ehor=6\n",
        "Roth=7\n"},
       "\xC3\x84, \xC3\x94 and \xC5\x94 sort as their plain letters"},
      {{"\xA3ukasz=1\n", "Lukas=2\n", "Mach=3\n", "Kr\xF3l=4\n"},
       {"Kr\xF3l=4\n", "Lukas=2\n", "\xA3ukasz=1\n", "Mach=3\n"},
       "\xC5\x81 sorts as L"},
      {{"&#1054;lga=1\n",
        "\xBE"
        "ubo=2\n",
        "Zuzana=3\n", "\x80uro=4\n", "&#937;mega=5\n"},
       {"\xBE"
        "ubo=2\n",
        "Zuzana=3\n", "\x80uro=4\n", "&#937;mega=5\n", "&#1054;lga=1\n"},
       "references after every other character, among themselves by code point"},
      {{"Ana &#1054;=1\n", "Ana \xFF=2\n", "Ana z=3\n"},
       {"Ana z=3\n", "Ana \xFF=2\n", "Ana &#1054;=1\n"},
       "a reference after the highest byte"},
      {{"adam=1\n", "Adam=1\n",
        "\xC1"
        "dam=1\n",
        "adam=1\n"},
       {"adam=1\n", "Adam=1\n",
        "\xC1"
        "dam=1\n",
        "adam=1\n"},
       "equal keys keep their list order"},
      {{"Sova=2\n", "\x8Aimek=1\n"}, {"\x8Aimek=1\n", "Sova=2\n"}, "\xC5\xA0 folds to S"},
      {{"Jan=2\n", "Jan=10\n"}, {"Jan=10\n", "Jan=2\n"}, "numbers compare as text"},
      {{"Jana=1\n", "Jan=2\n", "Jan Novak=3\n", "Jan2=4\n"},
       {"Jan=2\n", "Jan Novak=3\n", "Jan2=4\n", "Jana=1\n"},
       "the name's end below every character"},
      {{"Eva Nov\xE1kov\xE1=1\n", "Eva=2\n", "Jan Nov\xE1k ml.=3\n", "Jan Nov\xE1k=4\n"},
       {"Eva=2\n", "Eva Nov\xE1kov\xE1=1\n", "Jan Nov\xE1k=4\n", "Jan Nov\xE1k ml.=3\n"},
       "a name before the longer names it begins"},
      {{"a=b=2\n", "a==1\n", "a=b\n", "a=\n"},
       {"a=\n", "a==1\n", "a=b\n", "a=b=2\n"},
       "only the first = ends the name; a later one is a byte below the letters"},
      {{"Jan 555\n", "Jan=1\n", "Jan\n"},
       {"Jan=1\n", "Jan\n", "Jan 555\n"},
       "a line without = is keyed by its whole text, its line end a byte like any other"},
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

TEST(SortEntries, OrdersAFullTableStably) {
  // 10,000 ASCII entries whose keys tie in many ways (n and N fold alike),
  // against a stable sort of their keys made the plainest way: small
  // letters, and the first "=" as the lowest byte.
  std::vector<std::string> entries;
  for (int i = 0; i < kMaxEntries; ++i) {
    // i = 0 gives "n0 x=0" and i = 1 gives "N919=1", each with a line end. The multiplier scatters
    // the numbers, so the input does not start out ordered, and the largest product, about 79
    // million, fits an int.
    entries.push_back((i % 2 == 0 ? "n" : "N") + std::to_string(i * 7919 % 1000) + (i % 5 == 0 ? " x" : "") +
                      "=" + std::to_string(i % 3) + "\n");
  }
  const auto plain_key = [](std::string entry) {
    std::transform(entry.begin(), entry.end(), entry.begin(), [](char c) { return std::tolower(c); });
    // 0x01 is below the other bytes used here, line end and space included. Each entry has an =,
    // so find cannot fail.
    entry[entry.find('=')] = '\x01';
    return entry;
  };
  std::vector<std::string> want = entries;
  std::stable_sort(want.begin(), want.end(),
                   [&](const std::string& a, const std::string& b) { return plain_key(a) < plain_key(b); });
  EXPECT_EQ(sorted(entries), want);
}

TEST(SortEntries, KeepsEntriesFullOfReferencesIntact) {
  std::vector<std::string> entries;
  // Counting down puts the input in exactly the reverse of the wanted order, since the first
  // reference grows with i and decides each comparison.
  for (int i = kSheetEntries; i > 0; --i) {
    std::string entry = "&#" + std::to_string(1000000 + i) + ";";
    // Adds references of ten characters until one more would pass kSlotSize - 1, so the entries
    // end within ten bytes of that limit.
    while (entry.size() + 10 <= kSlotSize - 1) {
      entry += "&#1114111;";
    }
    entries.push_back(entry);
  }
  std::vector<std::string> want(entries.rbegin(), entries.rend());
  EXPECT_EQ(sorted(entries), want);
}

}  // namespace
}  // namespace dialsheet
