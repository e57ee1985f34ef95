/*
 * Checks the conversion of single-byte text to UTF-8 and the lookup of charset names. Each byte
 * from 0x80 up is compared with what the system's iconv makes of it, so no second table is kept
 * here; names and the limit on output are checked against fixed values.
 */
#include "charsets.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

namespace dialsheet {
namespace {

// The system's iconv reads the same code pages independently of the tables.
std::string iconv_utf8(const char* from, unsigned char byte, bool& known) {
  const iconv_t handle = iconv_open("UTF-8", from);
  // Stays false both when iconv lacks the code page and when the byte is undefined in it; the
  // caller sees no difference.
  known = false;
  std::string out;
  // iconv_open reports failure as -1, not as a null handle.
  if (handle == reinterpret_cast<iconv_t>(-1)) {
    return out;
  }
  char in[1] = {static_cast<char>(byte)};
  char buffer[8];
  char* in_at = in;
  std::size_t in_left = 1;
  char* out_at = buffer;
  std::size_t out_left = sizeof buffer;
  known = iconv(handle, &in_at, &in_left, &out_at, &out_left) != static_cast<std::size_t>(-1);
  iconv_close(handle);
  // iconv lowers out_left by what it wrote: 6 left of 8 means a character of two bytes.
  out.assign(buffer, sizeof buffer - out_left);
  return out;
}

// room may not exceed 64, the size of the buffer.
std::string as_utf8(Charset charset, const std::string& value, std::size_t room = 64) {
  char out[64];
  return std::string(out, to_utf8(charset, value.data(), value.size(), out, room));
}

TEST(Charsets, EveryHighByteAsIconvReadsIt) {
  struct Case {
    const char* name;
    Charset charset;
  } cases[] = {
      {"ISO-8859-2", Charset::kIso8859_2},
      {"ISO-8859-1", Charset::kIso8859_1},
      {"WINDOWS-1252", Charset::kWindows1252},
      {"WINDOWS-1250", Charset::kWindows1250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(charset_named(c.name, std::string(c.name).size()), c.charset);
    for (int byte = 0x80; byte < 0x100; ++byte) {
      SCOPED_TRACE(byte);
      bool known = false;
      std::string want = iconv_utf8(c.name, static_cast<unsigned char>(byte), known);
      // C2 and the same byte is the UTF-8 form of U+0080 to U+00BF, so 0x81 becomes C2 81.
      if (!known) {
        // A byte the code page leaves undefined: the C1 control of that number.
        want = {static_cast<char>(0xC2), static_cast<char>(byte)};
      }
      EXPECT_EQ(as_utf8(c.charset, std::string(1, static_cast<char>(byte))), want);
    }
  }
}

TEST(Charsets, NamesAndRoom) {
  EXPECT_EQ(charset_named("iso-8859-2", 10), Charset::kIso8859_2);
  EXPECT_EQ(charset_named("UTF-8", 5), Charset::kAsWritten);
  EXPECT_EQ(charset_named("US-ASCII", 8), Charset::kAsWritten);
  EXPECT_EQ(charset_named("KOI8-R", 6), Charset::kAsWritten);
  // A known name with more after it is not that name.
  EXPECT_EQ(charset_named("ISO-8859-22", 11), Charset::kAsWritten);
  EXPECT_EQ(charset_named("ISO-8859-", 9), Charset::kAsWritten);
  EXPECT_EQ(charset_named("WINDOWS-12500", 13), Charset::kAsWritten);
  // Only the 12 characters counted by the size are read, so the last 1 is not seen.
  EXPECT_EQ(charset_named("WINDOWS-12501", 12), Charset::kWindows1250);
  // A character that does not fit whole ends the value: "Ša" needs 3 bytes.
  EXPECT_EQ(as_utf8(Charset::kIso8859_2,
                    "\xA9"
                    "a",
                    2),
            "\xC5\xA0");
  EXPECT_EQ(as_utf8(Charset::kIso8859_2,
                    "\xA9"
                    "a",
                    1),
            "");
  EXPECT_EQ(as_utf8(Charset::kAsWritten, "abc", 2), "ab");
}

}  // namespace
}  // namespace dialsheet
