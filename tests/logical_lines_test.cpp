#include "logical_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace dialsheet {
namespace {

// Far too large for the stack, as in the program.
TextReader input;
LineReader lines;

// The logical lines of the input, each ended by "|", read with reads of at
// most step bytes (0 for as many as fit).
std::string lines_of(const std::string& bytes, std::size_t step) {
  open_reader(input, bytes.data(), bytes.size());
  input.memory_step = step;
  open_lines(lines, input);
  std::string got;
  read_lines(lines, [&got](const auto& line) { got += std::string(line.data, line.size) + "|"; });
  close_reader(input);
  return got;
}

// A line of a property that does not matter may be handed out as its head
// alone, so the cases are made of properties that do.
TEST(ReadLines, CutsJoinsAndPassesLines) {
  struct Case {
    std::string bytes;
    std::string want;
    const char* note;
  };
  const std::string photo =
      "PHOTO;ENCODING=b:" + std::string(70, 'A') + "\r\n " + std::string(70, 'B') + "\r\n";
  const Case cases[] = {
      {"TEL:1\r\nFN:2\r\n", "TEL:1|FN:2|", "CR LF"},
      {"TEL:1\nFN:2\n", "TEL:1|FN:2|", "LF"},
      {"TEL:1\rFN:2\r", "TEL:1|FN:2|", "a lone CR"},
      {"TEL:1\r\n\r\n\n\rFN:2", "TEL:1|FN:2|", "empty lines go; the last line needs no end"},
      {"TEL:1\r\n 2\r\n\t3\r\nFN:4\r\n", "TEL:123|FN:4|", "a space or a tab continues a line"},
      {"TEL:1\r\n\r\n 2\r\n", "TEL:12|", "empty lines before a fold"},
      {"FN;ENCODING=QUOTED-PRINTABLE:=4A=\r\n=61\r\nFN:2\r\n", "FN;ENCODING=QUOTED-PRINTABLE:=4A=61|FN:2|",
       "a soft line break in quoted-printable"},
      {"FN;ENCODING=QUOTED-PRINTABLE:=4A=\r\n\r\nFN:2\r\n", "FN;ENCODING=QUOTED-PRINTABLE:=4A|FN:2|",
       "a soft line break before an empty line"},
      {"FN;ENCODING=QUOTED-PRINTABLE:=4A=", "FN;ENCODING=QUOTED-PRINTABLE:=4A|",
       "a soft line break as the input's last byte"},
      {"FN;ENCODING=QUOTED-PRINTABLE:=4A=\r\n=", "FN;ENCODING=QUOTED-PRINTABLE:=4A|",
       "two soft line breaks, the last one ending the input"},
      {"ORG:a=\r\nFN:2\r\n", "ORG:a=|FN:2|", "an = ends no other line"},
      {"\xEF\xBB\xBF"
       "TEL:1\r\n",
       "TEL:1|", "a UTF-8 byte order mark"},
      {std::string("\xFF\xFE"
                   "N\0:\0"
                   "1\0\r\0\n\0",
                   12),
       "N:1|", "UTF-16, little-endian"},
      {std::string("\xFE\xFF\0N\0:\0"
                   "1\0\n",
                   10),
       "N:1|", "UTF-16, big-endian"},
      {photo + "TEL:1\r\n", "PHOTO;ENCODING=b:|TEL:1|",
       "a folded property that does not matter: its head alone"},
      {photo + photo + "\t" + std::string(200, 'C') + "\n\n\r\n " + std::string(3 * kStretch, 'D') +
           "\rTEL:1",
       "PHOTO;ENCODING=b:|PHOTO;ENCODING=b:|TEL:1|", "folds over several stretches, after empty lines"},
      {"PHOTO;ENCODING=b:A\r\n B", "PHOTO;ENCODING=b:|", "folds up to the end of the input"},
      {"PHO\r\n TO;ENCODING=b:A\r\n B\r\nTEL:1", "PHOTO;ENCODING=b:|TEL:1|", "a fold inside the head"},
      {"TEL:" + std::string(kLineRoom, '1') + "\r\nFN:2\r\n",
       "TEL:" + std::string(kLineRoom - 4, '1') + "|FN:2|",
       "a line longer than its room keeps its first bytes"},
      {"FN:" + std::string(kLineRoom - 4, 'a') + "\xC5\x99\r\n",
       "FN:" + std::string(kLineRoom - 4, 'a') + "|", "a cut inside a letter drops the letter"},
      {"FN:" + std::string(kLineRoom - 5, 'a') + "\xE2\x82\xAC\r\n",
       "FN:" + std::string(kLineRoom - 5, 'a') + "|", "a cut inside a letter of three bytes"},
      {"FN:" + std::string(kLineRoom - 5, 'a') +
           "\xC5\x99"
           "b\r\n",
       "FN:" + std::string(kLineRoom - 5, 'a') + "\xC5\x99|", "a cut after a letter keeps it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    for (const std::size_t step : {0, 1, 2, 5}) {
      SCOPED_TRACE(step);
      EXPECT_EQ(lines_of(c.bytes, step), c.want);
      // The same after lines that put it at every offset of a stretch, and
      // with more lines after it, so that it lies in the window.
      if (step == 0 && c.bytes[0] == 'T') {
        for (std::size_t offset = 0; offset < kStretch; ++offset) {
          const std::string before = "ORG:" + std::string(offset, 'x');
          const std::string after = "ORG:" + std::string(kStretch, 'y');
          EXPECT_EQ(lines_of(before + "\r\n" + c.bytes + "\r\n" + after + "\r\n", 0),
                    before + "|" + c.want + after + "|")
              << offset;
        }
      }
    }
  }
}

}  // namespace
}  // namespace dialsheet
