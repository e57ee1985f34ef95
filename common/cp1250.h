// The characters of the phone list and the page: Windows-1250 bytes, and
// decimal references "&#N;" for the characters the code page lacks. Also the
// UTF-8 steps that lead there.
#pragma once

#include <cstddef>

namespace dialsheet {

// The longest reference written or passed through: "&#1114111;", and
// "&#x10FFFF;" or seven decimal digits as a list may hold them.
constexpr std::size_t kMaxReferenceSize = 10;
constexpr std::size_t kMaxUtf8Size = 4;
constexpr char32_t kMaxCodePoint = 0x10FFFF;
constexpr char32_t kReplacement = 0xFFFD;

// Every letter of the code page lies below U+0300.
constexpr char32_t kFirstHighCharacter = 0x80;
constexpr char32_t kLetterEnd = 0x300;

// The Windows-1250 byte of each character from kFirstHighCharacter up to
// kLetterEnd, 0 where the code page has none; shared so that a converter can
// look its letters up without a call.
struct Cp1250Letters {
  unsigned char byte[kLetterEnd - kFirstHighCharacter];
};
extern const Cp1250Letters kCp1250Letters;

// True when data is well-formed UTF-8 as a whole: no stray or missing
// continuation byte, no overlong form, no surrogate, nothing past U+10FFFF.
bool is_utf8(const char* data, std::size_t size);

// Decodes the character at the front of data (size at least 1): its length,
// 1 to kMaxUtf8Size, or 0 when the bytes there are no well-formed character
// (also one cut short by the end of data).
std::size_t decode_utf8(const char* data, std::size_t size, char32_t& code_point);

// Writes the code point as UTF-8; returns 1 to kMaxUtf8Size. A surrogate or
// a value past U+10FFFF is written as U+FFFD.
std::size_t put_utf8(char* out, char32_t code_point);

// Writes the Windows-1250 byte of the character when the code page has it,
// else its reference "&#N;"; returns the bytes written, 1 to
// kMaxReferenceSize. A value past U+10FFFF is written as U+FFFD's reference.
std::size_t put_cp1250(char* out, char32_t code_point);

// The character of a Windows-1250 byte. The five bytes the code page leaves
// undefined (0x81, 0x83, 0x88, 0x90, 0x98) give the C1 control of the same
// number, as browsers read them; put_cp1250 writes those controls as
// references, since the code page has no such character.
char32_t cp1250_code_point(unsigned char byte);

// The length of the reference at the front of data: "&#" and 1 to 7 decimal
// digits, or "&#x" or "&#X" and 1 to 6 hex digits, then ";". 0 when there is
// none. Sets code_point to the number it names. Reads no further than a NUL,
// so a text may pass kMaxReferenceSize for size.
std::size_t reference_size(const char* data, std::size_t size, char32_t& code_point);

}  // namespace dialsheet
