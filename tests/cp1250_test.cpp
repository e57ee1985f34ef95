/*
 * Checks the Windows-1250 table in both directions, the UTF-8 encoder, decoder and validator, and
 * the reader of numeric references. The table is compared with the system's iconv over whole
 * ranges of bytes and code points; UTF-32LE serves as the other side because its four bytes are
 * the code point itself. Small helpers turn the writers, which return sizes, into strings that can
 * be compared whole. The two tests that use iconv stop at once if the conversion cannot be opened.
 */
#include "cp1250.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <string>

namespace dialsheet {
namespace {

// The system's iconv is the reference the committed table is checked
// against: an independent reading of the same code page.
class Iconv {
 public:
  // A failed iconv_open leaves -1 in the handle, which must not be given to iconv, so usable has
  // to be asked before convert.
  Iconv(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
  ~Iconv() {
    if (handle_ != reinterpret_cast<iconv_t>(-1)) {
      iconv_close(handle_);
    }
  }
  // The destructor closes the handle; a copy would close the same one a second time.
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool usable() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

  // The converted bytes, or false when iconv has no conversion for them.
  bool convert(const std::string& in, std::string& out) {
    // With null arguments iconv goes back to its initial state, so a conversion that failed leaves
    // nothing behind for the next one.
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    std::string source = in;
    char buffer[16];
    char* from = source.data();
    std::size_t from_left = source.size();
    char* to = buffer;
    std::size_t to_left = sizeof buffer;
    if (iconv(handle_, &from, &from_left, &to, &to_left) == static_cast<std::size_t>(-1)) {
      return false;
    }
    out.assign(buffer, sizeof buffer - to_left);
    return true;
  }

 private:
  iconv_t handle_;
};

// The lowest byte comes first, to match UTF-32LE: 0x41E becomes 1E 04 00 00.
std::string utf32(char32_t code_point) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) {
    bytes[i] = static_cast<char>((code_point >> (8 * i)) & 0xFF);
  }
  return bytes;
}

std::string as_cp1250(char32_t code_point) {
  // Just large enough for the longest reference, with no place for a NUL, so the returned size
  // alone tells where the text ends.
  char out[kMaxReferenceSize];
  return std::string(out, put_cp1250(out, code_point));
}

std::string as_utf8(char32_t code_point) {
  char out[kMaxUtf8Size];
  return std::string(out, put_utf8(out, code_point));
}

bool undefined_byte(int byte) {
  return byte == 0x81 || byte == 0x83 || byte == 0x88 || byte == 0x90 || byte == 0x98;
}

TEST(Cp1250, EveryByteReadsAsIconvReadsIt) {
  // The LE matters: with plain UTF-32 iconv may put a byte order mark first, and out would no
  // longer be the four bytes of one character.
  Iconv to_utf32("UTF-32LE", "WINDOWS-1250");
  ASSERT_TRUE(to_utf32.usable());
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    std::string out;
    // The agreement is checked both ways: a byte iconv converts must not be in undefined_byte, and
    // one it refuses must be.
    if (to_utf32.convert(std::string(1, static_cast<char>(byte)), out)) {
      EXPECT_FALSE(undefined_byte(byte));
      EXPECT_EQ(utf32(cp1250_code_point(static_cast<unsigned char>(byte))), out);
    } else {
      EXPECT_TRUE(undefined_byte(byte));
      EXPECT_EQ(cp1250_code_point(static_cast<unsigned char>(byte)), static_cast<char32_t>(byte))
          << "an undefined byte gives the C1 control of its number";
    }
  }
}

TEST(Cp1250, ACharacterGetsItsByteExactlyWhereIconvHasOne) {
  Iconv to_cp1250("WINDOWS-1250", "UTF-32LE");
  ASSERT_TRUE(to_cp1250.usable());
  // Every character of the code page lies below U+2200.
  for (char32_t code_point = 0; code_point < 0x2200; ++code_point) {
    if (code_point >= 0xD800 && code_point <= 0xDFFF) {
      continue;
    }
    SCOPED_TRACE(static_cast<unsigned>(code_point));
    std::string byte;
    if (to_cp1250.convert(utf32(code_point), byte)) {
      EXPECT_EQ(as_cp1250(code_point), byte);
      // Reading the byte back must give the same character, so two characters cannot share a byte.
      EXPECT_EQ(cp1250_code_point(static_cast<unsigned char>(byte[0])), code_point);
    } else {
      // to_string takes the code point as a number: U+0100, which the code page lacks, must give
      // &#256;.
      EXPECT_EQ(as_cp1250(code_point), "&#" + std::to_string(code_point) + ";");
    }
  }
}

TEST(Cp1250, ReferencesForWhatTheCodePageLacks) {
  // Numbers past kMaxCodePoint are written as 65533, which is U+FFFD, so even 0xFFFFFFFF does not
  // lead to a reference of more than seven digits.
  struct Case {
    char32_t code_point;
    const char* want;
    const char* note;
  } cases[] = {
      {0x41E, "&#1054;", "Cyrillic O"},
      {0x3A9, "&#937;", "Greek Omega"},
      {0x1F600, "&#128512;", "an emoji"},
      {0x81, "&#129;", "the control of an undefined byte"},
      {0x98, "&#152;", "the control of the last undefined byte"},
      {kMaxCodePoint, "&#1114111;", "the longest reference"},
      {kMaxCodePoint + 1, "&#65533;", "past the last code point"},
      {0xFFFFFFFF, "&#65533;", "far past it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(as_cp1250(c.code_point), c.want);
  }
  EXPECT_EQ(std::strlen("&#1114111;"), kMaxReferenceSize);
}

TEST(Utf8, EncodesAndDecodesEveryCodePoint) {
  for (char32_t code_point = 0; code_point <= kMaxCodePoint; ++code_point) {
    if (code_point >= 0xD800 && code_point <= 0xDFFF) {
      continue;
    }
    const std::string bytes = as_utf8(code_point);
    const std::size_t want = code_point < 0x80 ? 1 : code_point < 0x800 ? 2 : code_point < 0x10000 ? 3 : 4;
    char32_t decoded = 0;
    // An ASSERT ends the test at the first wrong code point; an EXPECT in this loop could report
    // more than a million failures.
    ASSERT_EQ(bytes.size(), want) << code_point;
    ASSERT_EQ(decode_utf8(bytes.data(), bytes.size(), decoded), want) << code_point;
    ASSERT_EQ(decoded, code_point);
    ASSERT_TRUE(is_utf8(bytes.data(), bytes.size()));
  }
  EXPECT_EQ(as_utf8(0xD800), "\xEF\xBF\xBD");
  EXPECT_EQ(as_utf8(kMaxCodePoint + 1), "\xEF\xBF\xBD");
}

TEST(Utf8, WellFormedAsAWhole) {
  // Several refused forms lie just outside a limit. E0 9F BF would be U+07FF, which fits in two
  // bytes, and F0 8F BF BF would be U+FFFF, which fits in three. ED A0 80 would be U+D800, the
  // first surrogate, and F4 90 80 80 would be U+110000.
  struct Case {
    std::string bytes;
    bool want;
    const char* note;
  } cases[] = {
      {"", true, "empty"},
      {"Jan Nov\xC3\xA1k, \xE2\x82\xAC, \xF0\x9F\x98\x80", true, "two, three and four bytes"},
      {"\xD8\x8A", true, "the Windows-1250 pair \xC5\x98\xC5\xA0 is a character by chance"},
      {"Nov\xE1k", false, "a Windows-1250 name"},
      {"\x80", false, "a stray continuation byte"},
      {"\xC3", false, "a lead byte at the end"},
      {"\xE2\x82", false, "a character cut short"},
      {"\xC3(", false, "a lead byte before ASCII"},
      {"\xC0\x80", false, "an overlong NUL"},
      {"\xC1\xBF", false, "an overlong two-byte form"},
      {"\xE0\x9F\xBF", false, "an overlong three-byte form"},
      {"\xF0\x8F\xBF\xBF", false, "an overlong four-byte form"},
      {"\xED\xA0\x80", false, "a surrogate"},
      {"\xED\x9F\xBF", true, "the last character before the surrogates"},
      {"\xF4\x8F\xBF\xBF", true, "U+10FFFF"},
      {"\xF4\x90\x80\x80", false, "past U+10FFFF"},
      {"\xF5\x80\x80\x80", false, "a lead byte past F4"},
      {"\xFF", false, "FF"},
      {std::string("a\0b", 3), true, "a NUL is ASCII"},
      {"0123456789abcdef\xC3\xA1", true, "a character after a run of ASCII"},
      {"0123456789abcdef\xE1", false, "a fault after a run of ASCII"},
      {"01234567\xC3\xA1"
       "89abcdef",
       true, "a character between two runs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(is_utf8(c.bytes.data(), c.bytes.size()), c.want);
  }
}

TEST(Reference, ReadsTheFormsTheListHolds) {
  // A size of 0 means no reference; otherwise it counts the bytes from "&" through ";". Seven
  // decimal or six hex digits are the most accepted, 10 bytes either way. The number itself is not
  // held to the range of code points: 1234567 is read although the last one is 1114111.
  struct Case {
    const char* text;
    std::size_t want;
    char32_t code_point;
    const char* note;
  } cases[] = {
      {"&#1054;x", 7, 0x41E, "decimal"},
      {"&#x41E;", 7, 0x41E, "hex"},
      {"&#X41e;", 7, 0x41E, "capital X, small hex digits"},
      {"&#1234567;", 10, 1234567, "seven digits"},
      {"&#12345678;", 0, 0, "eight digits"},
      {"&#x10FFFF;", 10, 0x10FFFF, "six hex digits"},
      {"&#x1000000;", 0, 0, "seven hex digits"},
      {"&#0;", 4, 0, "one digit"},
      {"&#;", 0, 0, "no digit"},
      {"&#x;", 0, 0, "no hex digit"},
      {"&#12", 0, 0, "no semicolon at the end"},
      {"&#12 ;", 0, 0, "a space before the semicolon"},
      {"&#1a;", 0, 0, "a hex digit in a decimal reference"},
      {"&amp;", 0, 0, "a named entity"},
      {"& #1;", 0, 0, "a space after &"},
      {"&", 0, 0, "& alone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    char32_t code_point = 0;
    EXPECT_EQ(reference_size(c.text, std::strlen(c.text), code_point), c.want);
    // After a size of 0 nothing is expected of code_point.
    if (c.want != 0) {
      EXPECT_EQ(code_point, c.code_point);
    }
  }
}

}  // namespace
}  // namespace dialsheet
