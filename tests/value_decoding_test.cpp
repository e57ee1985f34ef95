#include "value_decoding.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "quoted_printable_reference.h"

namespace dialsheet {
namespace {

using namespace std::string_literals;

// The decoder's output, with exactly the promised room, so that the
// sanitizers see a write past it.
std::string unquoted(const std::string& in) {
  const std::unique_ptr<char[]> out(new char[in.size()]);
  return std::string(out.get(), undo_quoted_printable(in.data(), in.size(), out.get()));
}

// Sixteen "=41": the decoder goes up to 16 bytes, five triplets, at a time,
// so each row is also tried behind plain bytes and triplets that shift it
// across every point of a step.
TEST(UndoQuotedPrintable, RowsAtEveryOffset) {
  struct Row {
    std::string in;
    std::string want;
    const char* note;
  };
  const Row rows[] = {
      {"=4a=4A=6f=6F=c5=C5", "JJoo\xC5\xC5", "hex digits in either case"},
      {"=80=9F=A0=FF=00=01", "\x80\x9F\xA0\xFF\0\x01"s, "high bytes and NUL"},
      {"=0D=0Ax", " x", "an encoded CR LF is one space"},
      {"=0d=0d=0a=0a=0A=0D", "     ", "CR, CR LF, LF, LF, CR"},
      {"=0A=0D=0Ax=0D", "  x ", "LF then CR LF"},
      {"==41", "=A", "an = before a triplet"},
      {"=4=41", "=4A", "one hex digit, then a triplet"},
      {"=4G=41", "=4GA", "a letter past F"},
      {"=G4", "=G4", "the first digit no hex"},
      {"=41=\x80"
       "1=41",
       "A=\x80"
       "1A",
       "a high byte where a digit would be"},
      {"=41="
       "\0"
       "1=41"s,
       "A=\0"
       "1A"s,
       "a NUL where a digit would be"},
      {"=41=:1=41=@1=41=`1=41=g1=41=/1", "A=:1A=@1A=`1A=g1A=/1", "the signs either side of the digits"},
      {"=41;;=42", "A;;B", "plain bytes between triplets"},
      {"plain text of more than sixteen bytes", "plain text of more than sixteen bytes", "no ="},
      {"\r\n=0D\r", "\r\n \r", "line ends as written stay"},
      {"=", "=", "an = at the end"},
      {"=4", "=4", "one digit at the end"},
      {"=41=4", "A=4", "one digit after a triplet"},
      {"=0D", " ", "a CR at the end"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    EXPECT_EQ(unquoted(row.in), row.want);
    for (std::size_t shift = 1; shift <= 16; ++shift) {
      SCOPED_TRACE(shift);
      EXPECT_EQ(unquoted(std::string(shift, 'x') + row.in), std::string(shift, 'x') + row.want);
      std::string triplets;
      for (std::size_t i = 0; i < shift; ++i) {
        triplets += "=41";
      }
      EXPECT_EQ(unquoted(triplets + row.in), std::string(shift, 'A') + row.want);
      EXPECT_EQ(unquoted(triplets + row.in + triplets),
                std::string(shift, 'A') + row.want + std::string(shift, 'A'));
    }
  }
}

// Every length up to 64, of bytes and of pieces of triplets, against the
// plain loop: what rows picked by hand miss at the edges of a step.
TEST(UndoQuotedPrintable, AsThePlainLoopOnMadeUpValues) {
  const std::string bytes = "=0aF\r\nx";
  const std::string pieces[] = {"=41", "=0D", "=0A", "=0d", "=0a", "=c5", "=FF", "=00",
                                "=",   "=4",  "==",  "x",   ";",   "=3D", "=\r", "=G"};
  std::mt19937 random(20261222);
  for (std::size_t length = 0; length <= 64; ++length) {
    for (int round = 0; round < 300; ++round) {
      std::string in;
      while (in.size() < length) {
        in += round % 2 == 0 ? std::string(1, bytes[random() % bytes.size()])
                             : pieces[random() % (sizeof pieces / sizeof pieces[0])];
      }
      in.resize(length);
      ASSERT_EQ(unquoted(in), reference_unquoted(in)) << '"' << in << '"';
    }
  }
}

// Every value of up to seven bytes over the small alphabet, in full.
TEST(UndoQuotedPrintable, AsThePlainLoopOnEveryShortValue) {
  const std::string bytes = "=0aF\r\nx";
  std::string in;
  for (std::size_t length = 0; length <= 7; ++length) {
    std::size_t count = 1;
    for (std::size_t i = 0; i < length; ++i) {
      count *= bytes.size();
    }
    in.assign(length, ' ');
    for (std::size_t n = 0; n < count; ++n) {
      std::size_t rest = n;
      for (char& c : in) {
        c = bytes[rest % bytes.size()];
        rest /= bytes.size();
      }
      ASSERT_EQ(unquoted(in), reference_unquoted(in)) << '"' << in << '"';
    }
  }
}

}  // namespace
}  // namespace dialsheet
