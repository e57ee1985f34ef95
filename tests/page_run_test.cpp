/*
 * Runs lists held in strings through the entry reader, the pair writer and the page builder, and
 * compares the results with wanted values. The reading tests share read_list, which fills one run
 * that lasts across calls, so results are taken out before the next list is read. pair_of writes a
 * single entry without reading a list. The page test builds a whole page and takes the names back
 * out with tables_of, which relies on the cell layout that the pair test fixes.
 */
#include "page_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "memory_run.h"
#include "page_messages.h"
#include "string_sink.h"
#include "text_chars.h"

namespace dialsheet {
namespace {

using namespace std::string_literals;

// The reader and the run are static, so run.list still points to a live reader after the return,
// but the next call overwrites what the returned reference shows. The first line of the list gets
// the number lines_before + 1.
PageRun& read_list(const std::string& list, LineCount lines_before = 0) {
  static TextReader reader;
  static PageRun run;
  // Without these resets a list would be added to the entries and counts of the one before it.
  run.entries.count = 0;
  run.entries.used = 0;
  run.counts = ListCounts{};
  run.counts.lines = lines_before;
  open_reader(reader, list.data(), list.size());
  choose_encoding(reader);
  run.list = &reader;
  read_entries(run);
  return run;
}

std::vector<std::string> entries_of(const std::string& list) {
  const PageRun& run = read_list(list);
  std::vector<std::string> entries;
  for (int i = 0; i < run.entries.count; ++i) {
    entries.emplace_back(entry_text(run.entries, i));
  }
  return entries;
}

// An entry holds at most 151 characters, and a line end counts as one of them. With an a put
// before line151 there are 152, and the line end is what drops out. The x line after a long line
// shows that the skipped rest does not become an entry of its own.
TEST(ReadEntries, OneEntryPerLine) {
  const std::string line151 = std::string(150, 'a') + "\n";
  const std::string long_line = std::string(300, 'b') + "\n";
  std::string zh150;  // 150 times \xD0\x96, in the list as UTF-8 and as references
  // Each reference is 7 bytes, so 150 of them are 1,050 bytes and still leave room for a line end:
  // the limit is on characters, not bytes.
  std::string ref150;
  for (int i = 0; i < 150; ++i) {
    zh150 += "\xD0\x96";
    ref150 += "&#1046;";
  }
  struct Case {
    // A std::string made from a literal with the s suffix can carry a NUL inside; a plain char
    // pointer would end the list there.
    std::string list;
    std::vector<std::string> want;
    const char* note;
  } cases[] = {
      {"Jan=1\nEva=2\n", {"Jan=1\n", "Eva=2\n"}, "two lines"},
      {"Jan=1\r\nEva=2", {"Jan=1\n", "Eva=2"}, "CR LF read as LF; last line without line end"},
      {"\n", {}, "an empty line is no entry"},
      {"", {}, "empty list"},
      {"\nJan=1\n \t \r\n\t\nEva=2\n   ", {"Jan=1\n", "Eva=2\n"}, "blank lines with LF, CR LF and none"},
      {std::string(400, ' ') + "\n" + std::string(300, '\t') + "\nx\n", {"x\n"}, "long blank lines"},
      {std::string(200, ' ') + "x\n",
       {std::string(151, ' ')},
       "a long line with text late in it is an entry"},
      {" \r \n\0\n\t\v\n\xA0\n"s,
       {" \r \n", "", "\t\v\n", "\xA0\n"},
       "a lone CR, a NUL or any other byte makes an entry"},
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

struct Counts {
  int entries;
  LineCount left_out;
  LineCount cut_lines;
  bool operator==(const Counts& other) const {
    return entries == other.entries && left_out == other.left_out && cut_lines == other.cut_lines;
  }
};

std::ostream& operator<<(std::ostream& out, const Counts& counts) {
  return out << counts.entries << " entries, " << counts.left_out << " left out, " << counts.cut_lines
             << " cut";
}

Counts counts_of(const std::string& list) {
  const PageRun& run = read_list(list);
  // The reader keeps its own number of entries beside the table's, and the two have to agree for
  // each list counted here.
  EXPECT_EQ(run.counts.entries, run.entries.count);
  return {run.entries.count, run.counts.left_out, run.counts.cut_lines};
}

std::string lines(int count, const std::string& line) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line;
  return text;
}

// A line is left out when the table has no room for it, and cut when it goes in but loses more
// than its line end. The two are counted apart: the 600 x after a full table add 1 to left_out and
// nothing to cut_lines.
TEST(ReadEntries, CountsWhatDoesNotFitTheTable) {
  const std::string text151(151, 'a');
  std::string utf8_151;  // 151 letters saved as UTF-8, 302 bytes
  for (int i = 0; i < 151; ++i) utf8_151 += "\xC4\x8D";
  std::string references;  // lines of 151 references, 1,510 bytes each
  // Each reference is 10 bytes but one character, so a line of 151 is not cut, yet takes ten times
  // the room of plain text.
  for (int i = 0; i < 151; ++i) references += "&#1114111;";
  references += "\n";
  // As many as the table's text holds: its room is kMaxEntries entries of
  // 151 bytes each.
  const int reference_lines = static_cast<int>(kEntryTextSize / (references.size()));
  struct Case {
    std::string list;
    Counts want;
    const char* note;
  } cases[] = {
      {lines(kMaxEntries, "a=1\n"), {kMaxEntries, 0, 0}, "a full table leaves nothing out"},
      {lines(kMaxEntries + 1, "a=1\n"), {kMaxEntries, 1, 0}, "the line after the last entry is left out"},
      {lines(kMaxEntries, "a=1\n") + "\n \n" + std::string(600, 'x') + "\nb\n",
       {kMaxEntries, 2, 0},
       "a long line left out counts once, blank lines not at all"},
      {lines(kMaxEntries, text151 + "\n"), {kMaxEntries, 0, 0}, "the longest lines without references fit"},
      {lines(reference_lines + 2, references) + "x\n",
       {reference_lines, 3, 0},
       "entries full of references fill the table sooner"},
      {text151 + "\n", {1, 0, 0}, "151 characters and the line end: only the line end is dropped"},
      {text151, {1, 0, 0}, "151 characters at the end of the list"},
      {text151 + "b\n" + text151 + "\r\n", {2, 0, 1}, "152 characters are cut, CR LF is a line end"},
      {std::string(600, 'x') + "\n" + std::string(300, 'y'), {2, 0, 2}, "lines over several pieces"},
      {utf8_151 + "\n" + utf8_151 + "\xC4\x8D\n", {2, 0, 1}, "characters count, not bytes"},
      {std::string(151, ' ') + "   \n", {0, 0, 0}, "a blank line is never cut"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(counts_of(c.list), c.want);
  }
}

// The count goes on past five while the line numbers stop there: eight lines with one equals sign
// among them give 7 and the numbers 1 to 5. After 151 y the equals sign is the 152nd character and
// is cut off, so that line is named; after 150 z it is the 151st and is kept.
TEST(ReadEntries, NamesTheLinesWithoutEquals) {
  struct Case {
    std::string list;
    LineCount count;
    std::vector<LineCount> named;
    const char* note;
  } cases[] = {
      {"Jan=1\nEva 2\n\n\nIda\t3\nOta=4", 2, {2, 5}, "blank lines are counted as an editor counts them"},
      {"a\nb\nc\nd\ne\nf\ng=1\nh\n", 7, {1, 2, 3, 4, 5}, "the first five are named"},
      {std::string(400, 'x') + "\n" + std::string(151, 'y') + "=1\n" + std::string(150, 'z') + "=1\n",
       2,
       {1, 2},
       "a long line counts once; an = past the cut counts as none"},
      {"Jan=1\r\nEva\r\n", 1, {2}, "CR LF lines"},
      {"", 0, {}, "an empty list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const ListCounts& counts = read_list(c.list).counts;
    EXPECT_EQ(counts.without_equals, c.count);
    EXPECT_EQ(std::vector<LineCount>(counts.without_equals_at, counts.without_equals_at + c.named.size()),
              c.named);
  }
}

TEST(ReadEntries, CountsPastThirtyTwoBits) {
  // As if the list had had 2^31 lines before these: the numbers of the
  // lines and the counts go on past what 32 bits hold.
  const LineCount before = (LineCount{1} << 31) - 1;
  // The temporary list string is gone after this statement, so only the counts may be used from
  // here on, not the run's reader. The lines are numbered 2147483648 to 2147483650, and a and c
  // are the ones without an equals sign.
  const ListCounts& counts = read_list("a\nb=1\nc\n", before).counts;
  EXPECT_EQ(counts.lines, before + 3);
  EXPECT_EQ(counts.without_equals_at[0], before + 1);
  EXPECT_EQ(counts.without_equals_at[1], before + 3);
  PageOutcome outcome;
  outcome.counts = counts;
  outcome.counts.left_out = before + 1;
  Report report;
  describe_page_outcome(outcome, report);
  EXPECT_NE(
      std::string(report.text, report.size).find("the last 2147483648 lines of the list are not on the page"),
      std::string::npos);
  EXPECT_NE(std::string(report.text, report.size).find("(lines 2147483648 and 2147483650)"),
            std::string::npos);
}

// The writer outlives the call but page does not, so it is opened on a new page each time and
// closed before the page is handed back. The run only needs its page set, as write_pair gets the
// entry's text directly.
std::string pair_of(const char* entry) {
  static TextWriter writer;
  static PageRun run;
  std::string page;
  open_writer(writer, page);
  run.page = &writer;
  write_pair(run, entry);
  close_writer(writer);
  return page;
}

// The name keeps its spaces while the number loses those in front of it. So the filler, an equals
// sign between two spaces, comes out as a name of one space and an empty number, and that name is
// how tables_of recognises it.
TEST(WritePair, SplitsAtTheFirstEqualsSign) {
  struct Case {
    const char* entry;
    // The literals are broken after \xA0 where a digit or a letter from a to f follows, since a
    // hex escape takes in all the hex digits that come next.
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

namespace dialsheet {
namespace {

// The names of each table of the page, read as a reader does: each column
// pair top to bottom, the pairs left to right; the fillers left out.
std::vector<std::vector<std::string>> tables_of(const std::string& page, int columns) {
  std::vector<std::vector<std::string>> tables;
  const std::string head = "<table border='0'";
  for (std::size_t at = page.find(head); at != std::string::npos; at = page.find(head, at + 1)) {
    const std::size_t end = page.find("</table>", at);
    std::vector<std::string> names;  // row by row
    for (std::size_t cell = page.find("<td>", at); cell < end; cell = page.find("<td>", cell + 1)) {
      const std::size_t close = page.find("</td>", cell);
      // The 5 skips the opening tag and the no-break space; the 6 also takes off the space before
      // the closing tag. With Jan in the cell the closing tag lies 9 past the start, and 9 - 6 = 3
      // characters are taken.
      names.push_back(page.substr(cell + 5, close - cell - 6));  // between the nbsp
      cell = page.find("<td>", cell + 1);                        // its number
      // A spacer stands between two pairs but not after the last pair of a row, so with 3 columns
      // it is skipped after the first and second name.
      if (names.size() % columns != 0) {
        cell = page.find("<td>", cell + 1);  // the spacer
      }
    }
    const std::size_t rows = names.size() / columns;
    std::vector<std::string> in_order;
    // Turns rows into columns: with 2 rows of 3 pairs the names are taken in the order 0, 3, 1, 4,
    // 2, 5.
    for (int pair = 0; pair < columns; ++pair) {
      for (std::size_t row = 0; row < rows; ++row) {
        if (names[row * columns + pair] != " ") {
          in_order.push_back(names[row * columns + pair]);
        }
      }
    }
    tables.push_back(in_order);
  }
  return tables;
}

TEST(BuildPage, TheWholeListInSheetsOf151) {
  const std::string sheet_break =
      "</table>\n<div style='page-break-before: always'></div><table border='0' style='font-family: "
      "Verdana,Tahoma,sans-serif;font-size: 12px;'>\n<tr>";
  // The sizes lie at and just past one and two full sheets, and one past the table's room; an
  // empty list still has to give one table.
  for (const int lines : {0, 1, 151, 152, 302, 303, kMaxEntries + 1}) {
    SCOPED_TRACE(lines);
    // Names in an order far from sorted, each line its own number.
    std::string list;
    std::vector<std::string> names;
    for (int i = 0; i < lines; ++i) {
      // The remainder is taken before the addition, so with 151 lines the names begin n100000,
      // n100067, n100134, n100050. They all differ unless lines is a multiple of the prime 7919.
      names.push_back("n" + std::to_string(100000 + i * 7919 % lines));
      list += names.back() + "=" + std::to_string(i) + "\n";
    }
    for (const int columns : {1, 3}) {
      SCOPED_TRACE(columns);
      const std::string page_template =
          "top\n<DIALSHEET COLS=" + std::to_string(columns) + " FONT=12>\nend\n";
      const BuiltPage built = build_in_memory(list, page_template);
      const int entries = std::min(lines, kMaxEntries);
      EXPECT_EQ(built.entries, entries);
      // Cut first, sorted after: the entry that does not fit is the last line of the list, not the
      // last name in sorted order.
      std::vector<std::string> want(names.begin(), names.begin() + entries);
      std::sort(want.begin(), want.end());
      const auto tables = tables_of(built.page, columns);
      // Rounds up: 151 entries make 1 table, 152 make 2 and 303 make 3. A wrong number has to end
      // the test here, because with a table too many the unsigned rest below would wrap round.
      ASSERT_EQ(tables.size(), std::max<std::size_t>(1, (entries + kSheetEntries - 1) / kSheetEntries));
      std::vector<std::string> got;
      for (std::size_t t = 0; t < tables.size(); ++t) {
        const std::size_t rest = entries - t * kSheetEntries;
        EXPECT_EQ(tables[t].size(), std::min<std::size_t>(rest, kSheetEntries)) << "table " << t;
        got.insert(got.end(), tables[t].begin(), tables[t].end());
      }
      EXPECT_EQ(got, want);
      // Each table after the first starts a sheet, right after a line end
      // and the break; the template comes once around all of them.
      std::size_t breaks = 0;
      for (std::size_t at = built.page.find("</table>\n<div"); at != std::string::npos;
           at = built.page.find("</table>\n<div", at + 1)) {
        EXPECT_EQ(built.page.compare(at, sheet_break.size(), sheet_break), 0);
        ++breaks;
      }
      EXPECT_EQ(breaks, tables.size() - 1);
      EXPECT_EQ(built.page.find("top\n"), built.page.rfind("top\n"));
      const std::string tail = "</table>\nend\n</body></html>";
      EXPECT_EQ(built.page.substr(built.page.size() - tail.size()), tail);
    }
  }
}

}  // namespace
}  // namespace dialsheet
