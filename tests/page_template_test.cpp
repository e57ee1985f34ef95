/*
 * Checks how the marker <DIALSHEET ...> sets the columns and the font size, and how it divides the
 * template into the text before and after the table. MarkerSettings passes attribute text straight
 * to apply_marker_settings, while split_template runs write_template_head and then
 * write_template_tail. Both work on the same run and reader, so the tail goes on where the head
 * stopped and the order of the two calls matters.
 */
#include "page_template.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "string_sink.h"
#include "text_chars.h"

namespace dialsheet {
namespace {

// The font size is read from the two bytes after FONT=, each less '0', as ten times the first plus
// the second, and counts only from 10 to 40. So "1:" gives 10 + 10 = 20, "2>" gives 20 + 14 = 34,
// and "9>" gives 104 and is refused. Bytes are taken as signed: 0xE0 is -32, less 48 is -80, and
// 90 - 80 = 10.
TEST(MarkerSettings, ColsAndFontQuirks) {
  struct Case {
    const char* attributes;
    int columns;
    int font_size;
    const char* note;
  } cases[] = {
      {" COLS=3 FONT=12>", 3, 12, "both set"},
      {">", 2, 16, "no attributes"},
      {" COLS=1>", 1, 16, "one pair"},
      {" COLS=12>", 1, 16, "COLS=12 counts as COLS=1"},
      {" COLS=4>", 2, 16, "COLS=4 keeps the default"},
      {" COLS=3 COLS=1>", 3, 16, "COLS=3 tested last wins"},
      {" cols=3 font=12>", 2, 16, "lower case ignored"},
      {"COLS=3>", 3, 16, "nothing needs to separate the attributes"},
      {" SZ=12>", 2, 16, "no FONT attribute"},
      {" FONT=40>", 2, 40, "upper bound"},
      {" FONT=10>", 2, 10, "lower bound"},
      {" FONT=41>", 2, 16, "above the range"},
      {" FONT=08>", 2, 16, "below the range"},
      {" FONT=9>", 2, 16, "9 then > makes 104"},
      {" FONT=100>", 2, 10, "only two bytes count"},
      {" FONT=1:>", 2, 20, "colon counts as 10"},
      {" FONT=0A>", 2, 17, "A counts as 17"},
      {" FONT=1>", 2, 24, "> counts as 14"},
      {" FONT=2>", 2, 34, "> counts as 14 again"},
      {" FONT=3>", 2, 16, "44 is out of range"},
      {" FONT=9\xE0>", 2, 10, "0xE0 counts as -32"},
      {" FONT=9\xFE>", 2, 40, "0xFE counts as -2"},
      {" FONT=>", 2, 16, "FONT= directly before >"},
      {" FONT=12 FONT=30>", 2, 12, "first FONT wins"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // The defaults go in and must come back unchanged when an attribute is missing or refused.
    int columns = kDefaultColumns;
    int font_size = kDefaultFontSize;
    apply_marker_settings(c.attributes, columns, font_size);
    EXPECT_EQ(columns, c.columns);
    EXPECT_EQ(font_size, c.font_size);
  }
}

struct Split {
  std::string head;
  std::string tail;
  int columns;
  int font_size;
};

Split split_template(const std::string& text) {
  static TextReader reader;
  static TextWriter writer;
  static PageRun run;
  run = PageRun{};
  open_reader(reader, text.data(), text.size());
  choose_encoding(reader);
  std::string head;
  std::string tail;
  run.page_template = &reader;
  run.page = &writer;
  open_writer(writer, head);
  write_template_head(run);
  close_writer(writer);
  // The same writer now collects into the second string, so it had to be closed first to leave the
  // whole head in its own.
  open_writer(writer, tail);
  write_template_tail(run);
  close_writer(writer);
  return {head, tail, run.columns, run.font_size};
}

TEST(Template, SplitsAtTheFirstMarker) {
  // 250 letters and the 18 characters of the marker are more than one piece holds, so the marker
  // is copied as text and the defaults stay.
  const std::string long_text(250, 'a');
  const std::string closed_late = std::string(240, 'a') + "<DIALSHEET COLS=1 FONT=20>\n";
  // Puts the next character close to the end of a piece. It must come out whole as &#1046;, and
  // the marker behind it must still be found.
  const std::string a253(253, 'a');
  std::string zs;  // 230 times \xC5\xBE: 460 bytes, 230 characters
  // With the marker's 18 characters the line has 248, which fit one piece, although it takes 478
  // bytes in UTF-8.
  std::string zs_cp1250;
  for (int i = 0; i < 230; ++i) {
    zs += "\xC5\xBE";
    zs_cp1250 += "\x9E";
  }
  struct Case {
    std::string text;
    std::string head;
    std::string tail;
    int columns;
    int font_size;
    const char* note;
  } cases[] = {
      {"<p>\nPhones:<DIALSHEET COLS=3 FONT=12>Bye\n<end>\n", "<p>\nPhones:", "Bye\n<end>\n", 3, 12,
       "text around the marker"},
      {"<DIALSHEET>\n", "", "\n", 2, 16, "marker alone"},
      {"", "", "", 2, 16, "empty template"},
      {"a\nb\n", "a\nb\n", "", 2, 16, "no marker: all before the table"},
      {"<dialsheet COLS=1>\n", "<dialsheet COLS=1>\n", "", 2, 16, "lower case is no marker"},
      {"<DIALSHEET COLS=1>\n<DIALSHEET COLS=3>\n", "", "\n<DIALSHEET COLS=3>\n", 1, 16,
       "only the first marker counts"},
      {"pre<DIALSHEET COLS=1\n<DIALSHEET COLS=3>x\n", "pre<DIALSHEET COLS=1\n", "x\n", 3, 16,
       "an unclosed marker is copied and a later one counts"},
      {"100% <b>\n<DIALSHEET>%d%s\n", "100% <b>\n", "%d%s\n", 2, 16, "percent signs are text"},
      {long_text + "<DIALSHEET COLS=1>\n", long_text + "<DIALSHEET COLS=1>\n", "", 2, 16,
       "a marker split between pieces is not found"},
      {closed_late, closed_late, "", 2, 16, "a marker closed on the next piece is not closed"},
      {"a<DIALSHEET COLS=1>b", "a", "b", 1, 16, "no line end at the end"},
      {"Telefony \xE2\x80\x93 \xC5\xAE\xC5\x99"
       "ad<DIALSHEET COLS=1>\xC4\x8C"
       "au \xD0\x96\n",
       "Telefony \x96 \xD9\xF8"
       "ad",
       "\xC8"
       "au &#1046;\n",
       1, 16, "saved as UTF-8"},
      {"\xEF\xBB\xBF<p>\xC3\xBC</p><DIALSHEET COLS=3>\n", "<p>\xFC</p>", "\n", 3, 16,
       "the mark is not written"},
      {zs + "<DIALSHEET COLS=1>\n", zs_cp1250, "\n", 1, 16,
       "a UTF-8 line counts its characters, not its bytes"},
      {a253 + "\xD0\x96<DIALSHEET COLS=1>\n", a253 + "&#1046;", "\n", 1, 16,
       "a letter is not split where a piece ends"},
      {a253 + "&#1046;<DIALSHEET COLS=1>\n", a253 + "&#1046;", "\n", 1, 16, "nor is a reference"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const Split got = split_template(c.text);
    EXPECT_EQ(got.head, c.head);
    EXPECT_EQ(got.tail, c.tail);
    // Where no marker is found these must still be 2 and 16, so a marker that was copied as text
    // but applied all the same would show here.
    EXPECT_EQ(got.columns, c.columns);
    EXPECT_EQ(got.font_size, c.font_size);
  }
}

}  // namespace
}  // namespace dialsheet
