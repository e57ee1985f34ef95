#include "import_run.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "memory_run.h"

namespace dialsheet {
namespace {

using namespace std::string_literals;

TEST(ImportContacts, ScanCases) {
  const std::string long_number(300, '7');
  struct Case {
    std::string vcard;
    std::string want;
    const char* note;
  } cases[] = {
      {"FN:Jan Nov\xC3\xA1k\nTEL;TYPE=CELL:+420 777 123 456\n", "Jan Nov\xE1k=+420 777 123 456\n",
       "name converted, number with its line end"},
      {"BEGIN:VCARD\r\nFN:Eva\r\nTEL;CELL:1\r\nTEL;HOME:2\r\nTEL;WORK:3\r\nEND:VCARD\r\n",
       "Eva=1\nEva=2\nEva=3\n", "three numbers in file order"},
      {"TEL;CELL:1\nFN:Eva\n", "=1\n", "a number before any name"},
      {"FN:Eva\nTEL:555\nTEL;HOME\n", "", "no parameters, or no colon: no entry"},
      {"FN:Eva\nitem1.TEL;type=HOME:555\n", "Eva=555\n", "group prefix"},
      {"FN:Eva\nTEL;VALUE=uri:tel:555\n", "Eva=tel:555\n", "value after the first colon"},
      {"FN:Eva\nFN:\nTEL;CELL:1\n", "=1\n", "an empty FN empties the name"},
      {"FN:TEL;x:604\n", "TEL;x:604=604\n", "one line sets the name and gives an entry"},
      {"FN:Eva\nitem1.FN:Ida\nTEL;CELL:1\n", "Ida=1\n", "the name starts after the FN: found"},
      {"FN:Nov\xC3\xA1", "", "a last name line without line end is kept whole"},
      {"FN:Nov\xC3\xA1\nTEL;CELL:1", "Nov\xE1=1\n", "a last number without line end gets one"},
      {"BEGIN:VCARD\nFN:Eva\nTEL;CELL:1\nEND:VCARD\nBEGIN:VCARD\nFN;CHARSET=UTF-8:Petr\nTEL;CELL:2\nEND:"
       "VCARD\n",
       "Eva=1\n=2\n", "a name with parameters: empty name, never the previous card's"},
      {"BEGIN:VCARD\nTEL;CELL:2\n", "=2\n", "a card without FN"},
      {"FN:Eva\nTEL;CELL:" + long_number + "\nTEL;CELL:2\n",
       "Eva=" + long_number.substr(0, 254 - 9) + "\nEva=2\n", "an over-long number ends its own line"},
      {"fn:Eva\nFN:Ida\ntel;cell:1\nTEL;CELL:2\n", "Ida=2\n", "markers are case-sensitive"},
      {"FN:E\0va\nTEL;CELL:1\0 2\n"s, "E=1\n", "a NUL ends the piece's text"},
      {"FN:Eva\nTEL;CELL:1\0"s, "Eva=1\n", "a NUL as the very last byte"},
      {std::string(65495, 'A') + "\nTEL;A:1\0"s + std::string(60, '2') + "\n", "=1\n",
       "a NUL in a line that the buffer's end cuts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(imported(c.vcard), c.want);
  }
}

TEST(ImportContacts, SkippingUnmarkedLinesChangesNothing) {
  // Card-like lines mixed with lines made of marker fragments, CRs, NULs and
  // long runs, over several buffers, so that markers and line ends fall on
  // block, piece and buffer boundaries.
  const std::string lines[] = {"BEGIN:VCARD",
                               "VERSION:3.0",
                               "N:Nov\xC3\xA1k;Jan;;;",
                               "FN:Jan Nov\xC3\xA1k",
                               "TEL;TYPE=CELL:+420 777 123 456",
                               "item1.TEL;type=HOME:555",
                               "EMAIL;TYPE=INTERNET:a@b.cz",
                               "ADR;TYPE=HOME:;;Hlavn\xC3\xAD 1;Praha;;110 00;\xC4\x8C"
                               "esko",
                               "END:VCARD",
                               "NOTE:" + std::string(300, 'n'),
                               std::string(253, 'p'),
                               std::string(40000, 'q'),
                               "FN:" + std::string(250, 'f'),
                               "TEL;X:" + std::string(248, '1'),
                               "TEL;X:" + std::string(249, '2')};
  const std::string parts[] = {
      "BEGIN:VCARD", "FN:", "TEL;", "TEL:", "N:",   "L;", "F",  "EL",
      ":",           ";",   "\r",   "\0"s,  "\xC3", "x",  "  ", std::string(100, 'a')};
  const std::string ends[] = {"\r\n", "\r\n", "\n", "\r", ""};
  std::mt19937 random(7);
  auto pick = [&random](const auto& choices) {
    return choices[random() % (sizeof choices / sizeof choices[0])];
  };
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE(round);
    std::string vcard;
    while (vcard.size() < 3 * kReadBlock) {
      if (random() % 4 != 0) {
        const std::string line = pick(lines);
        if (line.size() < 1000 || random() % 16 == 0) {
          vcard += line;
        }
      } else {
        for (int i = random() % 6; i >= 0; --i) {
          vcard += pick(parts);
        }
      }
      vcard += pick(ends);
    }
    ASSERT_EQ(imported(vcard), imported(vcard, Scan::kEveryPiece));
  }
}

}  // namespace
}  // namespace dialsheet
