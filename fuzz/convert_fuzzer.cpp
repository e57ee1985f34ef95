// Names and numbers converted for the phone list: each output character
// reads back as the input character it came from, within the limit, and a
// name holds no "=".
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "convert_name.h"
#include "cp1250.h"
#include "fuzz_check.h"
#include "limits.h"

using namespace dialsheet;

namespace {

// One character of a text: a reference as it stands, or a code point.
struct Char {
  std::size_t size = 0;  // bytes taken
  bool reference = false;
  char32_t code_point = 0;
};

Char next_char(const char* text, std::size_t size, bool utf8) {
  Char c;
  c.size = reference_size(text, size, c.code_point);
  c.reference = c.size != 0;
  if (!c.reference && utf8) {
    c.size = decode_utf8(text, size, c.code_point);
  }
  if (c.size == 0) {
    c.size = 1;
    c.code_point = static_cast<unsigned char>(text[0]);
  }
  return c;
}

// source holds size bytes and a NUL; a NUL among them ends the text.
void check(const char* source, std::size_t size, bool name) {
  // Exactly the promised room, and the source without its NUL, so that an
  // overrun is seen.
  const std::unique_ptr<char[]> dest(new char[kNameSize]);
  const std::unique_ptr<char[]> exact(new char[size]);
  std::memcpy(exact.get(), source, size);
  const std::size_t out_size =
      convert_name(dest.get(), exact.get(), size, name ? TextUse::kName : TextUse::kNumber);
  fuzz::require(out_size == std::strlen(dest.get()), "the size returned is the text's");
  const std::size_t in_size = std::strlen(source);
  const bool utf8 = is_utf8(source, in_size);
  std::size_t in = 0;
  std::size_t out = 0;
  int chars = 0;
  while (out < out_size) {
    fuzz::require(in < in_size, "nothing is written that the source does not hold");
    const Char from = next_char(source + in, in_size - in, utf8);
    const Char to = next_char(dest.get() + out, out_size - out, false);
    if (from.reference) {
      fuzz::require(to.size == from.size && std::memcmp(source + in, dest.get() + out, to.size) == 0,
                    "a reference passes as it stands");
    } else {
      const char32_t shown =
          to.reference ? to.code_point : cp1250_code_point(static_cast<unsigned char>(to.code_point));
      const char32_t want =
          utf8 ? from.code_point : cp1250_code_point(static_cast<unsigned char>(from.code_point));
      fuzz::require(shown == want, "each character reads back as the one it came from");
      char scratch[kMaxReferenceSize];
      const bool lacking = utf8 && put_cp1250(scratch, want) > 1;
      fuzz::require(to.reference == (lacking || (name && want == '=')),
                    "a reference only where the code page lacks the character, and for = in a name");
    }
    in += from.size;
    out += to.size;
    ++chars;
  }
  fuzz::require(chars == kMaxNameChars || in == in_size, "everything up to the limit is written");
  fuzz::require(chars <= kMaxNameChars, "at most the limit of characters");
  fuzz::require(!name || std::strchr(dest.get(), '=') == nullptr, "a name holds no =");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string source(reinterpret_cast<const char*>(data), size);
  check(source.c_str(), source.size(), true);
  check(source.c_str(), source.size(), false);
  return 0;
}
