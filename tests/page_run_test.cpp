/*
 * Runs read_entries and write_pair on text in memory and checks the entries kept, the counts of
 * what did not fit, and the HTML of one pair of cells. The helpers entries_of and counts_of open a
 * reader on the list, choose its encoding and hand it to a run; pair_of plants a single entry and
 * collects the page in a string. Their runs, readers and writer are static, so each call clears
 * the run and opens the others anew. Expected texts use one byte for a character the page's
 * encoding has and a numeric reference for others.
 */
#include "page_run.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "string_sink.h"
#include "text_chars.h"

namespace dialsheet {
namespace {

using namespace std::string_literals;

std::vector<std::string> entries_of(const std::string& list) {
  static TextReader reader;
  static PageRun run;
  run = PageRun{};
  open_reader(reader, list.data(), list.size());
  // Settles how the bytes of the list are read, so it comes after the text is opened and before
  // the first entry is taken.
  choose_encoding(reader);
  run.list = &reader;
  read_entries(run);
  // Slots past run.count hold no entry of this list, so the copy stops there.
  return std::vector<std::string>(run.slots, run.slots + run.count);
}

// An entry keeps 151 characters, its line end included: 150 letters and LF fit whole, while 151
// letters lose the LF. The rest of a long line is skipped, so the x after it is still an entry of
// its own. A reference such as &#1046; counts as one character although it takes 7 bytes, so an
// entry can need far more than 151 bytes.
TEST(ReadEntries, OneEntryPerLine) {
  const std::string line151 = std::string(150, 'a') + "\n";
  const std::string long_line = std::string(300, 'b') + "\n";
  std::string zh150;  // 150 times \xD0\x96, in the list as UTF-8 and as references
  std::string ref150;
  for (int i = 0; i < 150; ++i) {
    zh150 += "\xD0\x96";
    ref150 += "&#1046;";
  }
  struct Case {
    std::string list;
    std::vector<std::string> want;
    const char* note;
  } cases[] = {
      {"Jan=1\nEva=2\n", {"Jan=1\n", "Eva=2\n"}, "two lines"},
      {"Jan=1\r\nEva=2", {"Jan=1\n", "Eva=2"}, "CR LF read as LF; last line without line end"},
      {"\n", {"\n"}, "an empty line is an entry"},
      {"", {}, "empty list"},
      {line151 + "x\n", {line151, "x\n"}, "151 bytes with the line end fit"},
      {"a" + line151 + "x\n", {"a" + line151.substr(0, 150), "x\n"}, "152 bytes keep the first 151"},
      {long_line + "x\n",
       {long_line.substr(0, kMaxEntryChars), "x\n"},
       "the rest of a line over several pieces is skipped"},
      {"a\0b=1\nc\n"s, {"a", "c\n"}, "a NUL ends the entry's text"},
      {"\xEF\xBB\xBFJan=1\n", {"Jan=1\n"}, "the UTF-8 mark is no part of the first entry"},
      {zh150 + "\n" + "x\n", {ref150 + "\n", "x\n"}, "151 characters of UTF-8 fit"},
      {zh150 + "\xD0\x96\xD0\x96\nx\n", {ref150 + "&#1046;", "x\n"}, "a longer line keeps 151 characters"},
      {"\xC5\xBD" + ref150 + "&#1046;\nx\n",
       {"\x8E" + ref150, "x\n"},
       "references of the list count as one, and are not split"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(entries_of(c.list), c.want);
  }
}

TEST(ReadEntries, TakesAtMostTheFirst151) {
  std::string list;
  for (int i = 0; i < 200; ++i) {
    list += "n" + std::to_string(i) + "=1\n";
  }
  const std::vector<std::string> got = entries_of(list);
  ASSERT_EQ(got.size(), static_cast<std::size_t>(kMaxEntries));
  // The names count from n0, so the 151st entry is n150.
  EXPECT_EQ(got.back(), "n150=1\n");
}

// What a run counted, as one value: entries kept, lines after the last one kept, and kept lines
// that were cut. A line left out is not counted as cut as well.
struct Counts {
  int entries;
  long left_out;
  long cut_lines;
  bool operator==(const Counts& other) const {
    return entries == other.entries && left_out == other.left_out && cut_lines == other.cut_lines;
  }
};

// Lets GoogleTest print the counts in words when a comparison fails; it finds the operator because
// it stands in the namespace of Counts.
std::ostream& operator<<(std::ostream& out, const Counts& counts) {
  return out << counts.entries << " entries, " << counts.left_out << " left out, " << counts.cut_lines
             << " cut";
}

Counts counts_of(const std::string& list) {
  static TextReader reader;
  static PageRun run;
  run = PageRun{};
  open_reader(reader, list.data(), list.size());
  choose_encoding(reader);
  run.list = &reader;
  read_entries(run);
  return {run.count, run.left_out, run.cut_lines};
}

std::string lines(int count, const std::string& line) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line;
  return text;
}

// Losing only the line end is no cut: 151 letters and LF give 0 cut lines, one letter more gives
// 1. In the last row all 152 lines are too long; 151 of them are kept and cut, and the 152nd only
// adds to those left out.
TEST(ReadEntries, CountsWhatDoesNotFitThePage) {
  const std::string text151(151, 'a');
  std::string utf8_151;  // 151 letters saved as UTF-8, 302 bytes
  for (int i = 0; i < 151; ++i) utf8_151 += "\xC4\x8D";
  struct Case {
    std::string list;
    Counts want;
    const char* note;
  } cases[] = {
      {lines(151, "a=1\n"), {151, 0, 0}, "a full page leaves nothing out"},
      {lines(152, "a=1\n"), {151, 1, 0}, "the 152nd line is left out"},
      {lines(200, "a=1\n"), {151, 49, 0}, "every line after the 151st is counted"},
      {lines(151, "a=1\n") + std::string(600, 'x') + "\nb\n",
       {151, 2, 0},
       "a long line left out counts once"},
      {lines(151, "a=1\n") + "\n", {151, 1, 0}, "an empty line left out counts like an entry"},
      {text151 + "\n", {1, 0, 0}, "151 characters and the line end: only the line end is dropped"},
      {text151, {1, 0, 0}, "151 characters at the end of the list"},
      {text151 + "b\n" + text151 + "\r\n", {2, 0, 1}, "152 characters are cut, CR LF is a line end"},
      {std::string(600, 'x') + "\n" + std::string(300, 'y'), {2, 0, 2}, "lines over several pieces"},
      {utf8_151 + "\n" + utf8_151 + "\xC4\x8D\n", {2, 0, 1}, "characters count, not bytes"},
      {lines(151, text151 + "b\n") + text151 + "b\n",
       {151, 1, 151},
       "cut lines are counted on the page only"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(counts_of(c.list), c.want);
  }
}

std::string pair_of(const char* entry) {
  static TextWriter writer;
  static PageRun run;
  run = PageRun{};
  std::string page;
  open_writer(writer, page);
  run.page = &writer;
  // One entry is waiting; write_pair has to use it up, which the check for 0 below confirms.
  run.count = 1;
  std::strcpy(run.entry, entry);
  write_pair(run);
  // The page is looked at only after closing, since the writer may hold back text until then.
  close_writer(writer);
  EXPECT_EQ(run.count, 0);
  return page;
}

// Spaces are dropped only at the start of the number, so "Jan Novak = 600" keeps the space after
// the name. Without an equals sign the whole line goes into the number cell. The \xA0 on both
// sides of each cell is a no-break space; the literals are broken after it where a hex digit
// follows, which would otherwise join the escape.
TEST(WritePair, SplitsAtTheFirstEqualsSign) {
  struct Case {
    const char* entry;
    const char* want;
    const char* note;
  } cases[] = {
      {"Jan=555\n",
       "<td>\xA0Jan\xA0</td><td>\xA0"
       "555\n\xA0</td>",
       "line end stays in the number"},
      {"Jan Novak = 600\n",
       "<td>\xA0Jan Novak \xA0</td><td>\xA0"
       "600\n\xA0</td>",
       "leading spaces dropped"},
      {"a=b=c",
       "<td>\xA0"
       "a\xA0</td><td>\xA0"
       "b=c\xA0</td>",
       "split at the first ="},
      {"  555\n",
       "<td>\xA0\xA0</td><td>\xA0"
       "555\n\xA0</td>",
       "no =: empty name, whole line"},
      {"\n", "<td>\xA0\xA0</td><td>\xA0\n\xA0</td>", "line end only"},
      {" = ", "<td>\xA0 \xA0</td><td>\xA0\xA0</td>", "the filler"},
      {"<script>x&y</script>=<b>1</b>",
       "<td>\xA0&lt;script&gt;x&amp;y&lt;/script&gt;\xA0</td><td>\xA0&lt;b&gt;1&lt;/b&gt;\xA0</td>",
       "markup is escaped"},
      {"&#1054;lga & syn=&#x41E;&#X41e;1&#12345678;",
       "<td>\xA0&#1054;lga &amp; syn\xA0</td><td>\xA0&#x41E;&#X41e;1&amp;#12345678;\xA0</td>",
       "references pass, every other & is escaped"},
      {"a&#1054=&#;&#x;&amp;",
       "<td>\xA0"
       "a&amp;#1054\xA0</td><td>\xA0&amp;#;&amp;#x;&amp;amp;\xA0</td>",
       "half references and named entities are text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(pair_of(c.entry), c.want);
  }
}

}  // namespace
}  // namespace dialsheet
