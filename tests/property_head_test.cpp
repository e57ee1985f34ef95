/*
 * Checks how the head of a property line is read: its kind, its encoding and charset, and the
 * place where its value starts. Each case goes through head_of, which reads the same line with
 * read_head and read_long_head, turns both results into short texts with described and expects
 * them to be equal. The tests then compare that text with the wanted one, first for a table of
 * typical and odd heads, then with parameters pushed along the line byte by byte.
 */
#include "property_head.h"

#include <gtest/gtest.h>

#include <string>

namespace dialsheet {
namespace {

// What read_head makes of a line, as a text: "none" for no property, else
// the kind, where the value starts and how it is written.
std::string described(const PropertyHead& head) {
  if (!is_property(head)) {
    return "none";
  }
  // Indexed by the value of the kind, so the names must stand in the order of the enum. A new kind
  // needs its name here at the same place, or the lookup reads a wrong name or past the end.
  constexpr const char* kKindNames[] = {"other",    "BEGIN", "END", "TEL", "AGENT",
                                        "NICKNAME", "ORG",   "N",   "FN"};
  std::string text =
      std::string(kKindNames[static_cast<int>(head.kind)]) + " at " + std::to_string(head.value_start);
  if (head.encoding == Encoding::kQuotedPrintable) {
    text += " qp";
  }
  if (head.encoding == Encoding::kBase64) {
    text += " base64";
  }
  // The charset shows as its enum value, so the numbers in the wanted texts change if the enum is
  // reordered. In the cases 1 is WINDOWS-1250, 2 is ISO-8859-2 and 3 is ISO-8859-1.
  if (head.charset != Charset::kAsWritten) {
    text += " charset " + std::to_string(static_cast<int>(head.charset));
  }
  return text;
}

// The head of the line, with bytes after it as in the window, read over
// its marks and again byte by byte: the two ways must agree.
std::string head_of(const std::string& line, Heads which = Heads::kAll) {
  // The bytes after the line can be read but are not part of it, as only line.size() is passed on.
  // Semicolons also separate parameters, so a reader that took them for part of the line could
  // give a different result.
  const std::string in_window = line + "\r\n" + std::string(kHeadLook, ';');
  const std::string looked = described(read_head(in_window.data(), line.size(), which));
  EXPECT_EQ(looked, described(read_long_head(in_window.data(), line.size(), which))) << "the ways disagree";
  return looked;
}

// The value starts one past the colon that ends the head, counted from the start of the line with
// its group: in item1.TEL:1 the colon is at 9 and the value at 10. A colon inside quotes does not
// end the head.
TEST(ReadHead, NamesParametersAndWhereTheValueStarts) {
  struct Case {
    std::string line;
    std::string want;
    const char* note;
  };
  // The line is 8 + 60 + 12 = 80 bytes with a value of one byte, so the value starts at 79.
  const std::string long_parameters = "TEL;X-A=" + std::string(60, 'a') + ";TYPE=CELL:1";
  const Case cases[] = {
      {"TEL:123", "TEL at 4", "a bare head"},
      {"tel;type=cell:1", "TEL at 14", "names in any case"},
      {"item1.TEL;type=CELL:1", "TEL at 20", "a grouped head"},
      {"item1.TEL:1", "TEL at 10", "a grouped head without parameters"},
      {"a.b.FN:Eva", "FN at 7", "the name after the last dot"},
      {"FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=4A", "FN at 43 qp", "Android's name"},
      {"N;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:=4A", "N at 42 qp", "the parameters the other way round"},
      {"FN;QUOTED-PRINTABLE:=4A", "FN at 20 qp", "2.1's bare encoding"},
      {"FN;quoted-printable:=4A", "FN at 20 qp", "in small letters"},
      {"FN;ENCODING=\"QUOTED-PRINTABLE\":=4A", "FN at 31 qp", "a quoted encoding"},
      {"FN;ENCODING=B:SmFu", "FN at 14 base64", "vCard 3.0's base64"},
      {"FN;encoding=base64:SmFu", "FN at 19 base64", "vCard 2.1's base64, in small letters"},
      {"N;CHARSET=UTF-8;BASE64:SmFu", "N at 23 base64", "2.1's bare base64"},
      {"FN;B:x", "FN at 5", "a bare B is no encoding"},
      {"FN;BASE64;QUOTED-PRINTABLE:x", "FN at 27 qp", "of two encodings the last"},
      {"NICKNAME:Jim", "NICKNAME at 9", "NICKNAME"},
      {"item2.nickname;TYPE=x:Jim", "NICKNAME at 22", "a grouped NICKNAME"},
      {"FN;CHARSET=WINDOWS-1250:x", "FN at 24 charset 1", "a charset of its own"},
      {"FN;CHARSET=\"ISO-8859-2\":x", "FN at 24 charset 2", "a quoted charset"},
      {"FN;CHARSET=UTF-8:x", "FN at 17", "UTF-8 is as written"},
      {"FN;X-CHARSET=WINDOWS-1250:x", "FN at 26", "a parameter that only ends like a charset"},
      {"FN;TYPE=\"a:b;c\":Eva", "FN at 16", "a quoted value hides its colon and semicolon"},
      {"FN;TYPE=\"a:b", "none", "an unclosed quote ends no head"},
      {"FN", "none", "no colon: no property"},
      {"FN;TYPE=x", "none", "parameters without a colon"},
      {":value", "other at 1", "an empty name"},
      {"X-ANDROID-CUSTOM-FIELD:vnd", "other at 23", "a name past the look"},
      {"NOTE:TEL:123", "other at 5", "a TEL inside a value is none"},
      {"TELEPHONE:1", "other at 10", "a longer name is another property"},
      {"BEGIN:VCARD", "BEGIN at 6", "BEGIN"},
      {"AGENT:", "AGENT at 6", "an agent without a value"},
      {"ORG:Firm;Dept", "ORG at 4", "ORG"},
      {long_parameters, "TEL at " + std::to_string(long_parameters.size() - 1),
       "a colon past the first looks"},
      {"TEL;TYPE=CELL" + std::string(70, 'x') + ":1", "TEL at 84", "a colon past every look"},
      {"T\xC3\x89L:1", "other at 5", "a name with bytes past ASCII is some other property"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(head_of(c.line), c.want);
  }
}

// With kThatMatter a property of another kind gives none, even with a colon and a charset, where
// kAll would describe it as other.
TEST(ReadHead, HeadsThatMatterSkipOtherProperties) {
  EXPECT_EQ(head_of("NOTE;CHARSET=WINDOWS-1250:x", Heads::kThatMatter), "none");
  EXPECT_EQ(head_of("item1.X-ABLabel:Home", Heads::kThatMatter), "none");
  EXPECT_EQ(head_of("item1.TEL:1", Heads::kThatMatter), "TEL at 10");
}

// Every parameter that tells an encoding at every place of the head: the
// looks and the bytes past them must find it wherever it lies.
TEST(ReadHead, EncodingParametersAtEveryPlace) {
  for (std::size_t pad = 0; pad < 2 * kHeadLook; ++pad) {
    SCOPED_TRACE(pad);
    const std::string before = "FN;X-P=" + std::string(pad, 'p');
    const std::string qp = before + ";ENCODING=QUOTED-PRINTABLE:=4A";
    // The value =4A is the last 3 bytes, so its start follows from the length whatever the pad;
    // the cases below take off 4 and 1 in the same way.
    EXPECT_EQ(head_of(qp), "FN at " + std::to_string(qp.size() - 3) + " qp");
    const std::string base64 = before + ";Encoding=b:SmFu";
    EXPECT_EQ(head_of(base64), "FN at " + std::to_string(base64.size() - 4) + " base64");
    const std::string charset = before + ";CHARSET=ISO-8859-1:x";
    EXPECT_EQ(head_of(charset), "FN at " + std::to_string(charset.size() - 1) + " charset 3");
    // The group grows by 0 to 8 digits, so the name TEL itself starts anywhere from 5 to 13 while
    // the pad moves the colon.
    const std::string grouped =
        "item" + std::string(pad % 9, '1') + ".TEL;X-P=" + std::string(pad, 'p') + ":1";
    EXPECT_EQ(head_of(grouped), "TEL at " + std::to_string(grouped.size() - 1));
  }
}

}  // namespace
}  // namespace dialsheet
