// The head of a vCard property, "[group.]NAME[;param...]:", before its
// value: which property it is and how its value is written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "charsets.h"
#include "inlining.h"
#include "property_kind.h"
#include "property_names.h"
#include "scan_kit.h"
#include "text_case.h"

namespace dialsheet {

// Made with {}, a head is kNoProperty: no value start, kind kOther and a
// value as it stands, which read_parameters then notes its parameters in.
// Small enough to go in two registers, as it goes from the loop over the
// lines to the functions that take the properties.
// How a value's bytes are encoded, of the ways the importer undoes.
enum class Encoding : unsigned char {
  kAsWritten,
  kQuotedPrintable,
  kBase64,
};

struct PropertyHead {
  PropertyKind kind;
  Encoding encoding;
  Charset charset;
  std::size_t value_start;  // just after the colon; 0 for no property
};

// What read_head gives for a line that holds no property it reads.
constexpr PropertyHead kNoProperty{};

inline bool is_property(const PropertyHead& head) { return head.value_start != 0; }

// The head of a property whose value is read as it stands.
constexpr PropertyHead head_as_written(PropertyKind kind, std::size_t value_start) {
  return PropertyHead{kind, Encoding::kAsWritten, Charset::kAsWritten, value_start};
}

inline bool is_quoted_printable(const PropertyHead& head) {
  return head.encoding == Encoding::kQuotedPrintable;
}

// Whether a head's value is read as it stands: neither encoded nor in a
// charset of its own. Both bytes are 0 then, and are looked at at once.
inline bool is_as_written(const PropertyHead& head) {
  static_assert(offsetof(PropertyHead, charset) == offsetof(PropertyHead, encoding) + 1 &&
                    sizeof(Encoding) == 1 && sizeof(Charset) == 1 &&
                    static_cast<int>(Encoding::kAsWritten) == 0 && static_cast<int>(Charset::kAsWritten) == 0,
                "the two bytes lie side by side, both 0 for a value as it stands");
  std::uint16_t bytes = 0;
  std::memcpy(&bytes, reinterpret_cast<const unsigned char*>(&head) + offsetof(PropertyHead, encoding),
              sizeof bytes);
  return bytes == 0;
}

enum class Heads {
  kAll,
  kThatMatter,  // a property of kind kOther is not read past its name
};

// Nearly every name ends within the first kLook bytes of its line,
// "item1.TEL;" too, and nearly every head,
// "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:" as Android writes it, within
// a few looks more.
constexpr std::size_t kHeadLook = 4 * kLook;

// The head of a property of that kind, its parameters read from the ";" at
// at on; kNoProperty when no colon outside a quoted parameter value ends
// them.
PropertyHead read_parameters(const char* line, std::size_t size, std::size_t at, PropertyKind kind);

// read_head byte by byte, for a name that does not end within the look;
// any line may be read so.
PropertyHead read_long_head(const char* line, std::size_t size, Heads which);

// First letters of the parameters that may change how a value is read, in
// small letters, as bits from the "b"'s on: of ENCODING and BASE64, which
// fit a short head, and of all of them, CHARSET and QUOTED-PRINTABLE too.
constexpr unsigned kBase64FirstLetters = 1U << 0 | 1U << ('e' - 'b');
constexpr unsigned kTellingFirstLetters = kBase64FirstLetters | 1U << ('c' - 'b') | 1U << ('q' - 'b');

// Whether a parameter starting after one of the semicolons may change how
// the value is read: it starts with one of the letters.
inline bool may_tell_encoding(const char* line, LookBits semicolons, unsigned letters) {
  for (; semicolons != 0; semicolons &= semicolons - 1) {
    const unsigned from_b = (static_cast<unsigned char>(line[__builtin_ctzll(semicolons) + 1]) | 0x20U) -
                            static_cast<unsigned>('b');
    if (from_b < 16 && (letters >> from_b & 1U) != 0) {
      return true;
    }
  }
  return false;
}

// A parameter value without the quotes around it, if any.
inline void unquote(const char*& value, std::size_t& size) {
  if (size >= 2 && value[0] == '"' && value[size - 1] == '"') {
    ++value;
    size -= 2;
  }
}

// The names and the value that change how a value is read.
constexpr auto kEncodingName = folded_name("ENCODING");
constexpr auto kCharsetName = folded_name("CHARSET");
constexpr auto kQuotedPrintable = folded_name("QUOTED-PRINTABLE");

// One parameter, whose first "=" outside quotes is at equals (size for
// none): "NAME=VALUE", or a bare value as vCard 2.1 writes
// "QUOTED-PRINTABLE", "BASE64" and "CELL". The one place that knows which
// parameters change how the value is read; of two encodings the last holds.
inline void note_parameter(const char* text, std::size_t size, std::size_t equals, PropertyHead& head) {
  const char* value = text + equals + 1;
  std::size_t value_size = size - equals - 1;
  if (equals == size) {
    value = text;
    value_size = size;
  } else if (!equals_folded(text, equals, kEncodingName)) {
    if (equals_folded(text, equals, kCharsetName)) {
      unquote(value, value_size);
      head.charset = charset_named(value, value_size);
    }
    return;
  }
  unquote(value, value_size);
  if (equals_folded(value, value_size, kQuotedPrintable)) {
    head.encoding = Encoding::kQuotedPrintable;
  } else if (equals_upper(value, value_size, "BASE64") ||
             (equals != size && value_size == 1 && (value[0] | 0x20) == 'b')) {
    head.encoding = Encoding::kBase64;
  }
}

// Notes the parameters that lie between the semicolons and the colon of
// the head, with no quote among them, "=" where equals marks.
DIALSHEET_ALWAYS_INLINE void note_marked_parameters(const char* line, LookBits semicolons, LookBits equals,
                                                    unsigned colon, PropertyHead& head) {
  while (semicolons != 0) {
    const std::size_t start = first_bit(semicolons) + 1;
    semicolons &= semicolons - 1;
    const std::size_t end = semicolons != 0 ? first_bit(semicolons) : colon;
    // The first "=" from the parameter's start on, if before its end.
    const LookBits from_start = equals & (~LookBits{0} << start);
    const std::size_t equals_at = from_start != 0 ? first_bit(from_start) : end;
    note_parameter(line + start, end - start, (equals_at < end ? equals_at : end) - start, head);
  }
}

// The fewest bytes before the colon of a head that holds a parameter that
// changes how its value is read: a name of one letter, then ";BASE64"
// (";ENCODING=B" is longer); and of one that holds CHARSET or
// QUOTED-PRINTABLE, ";QUOTED-PRINTABLE" (";CHARSET=" with the shortest
// charset name known is longer).
constexpr std::size_t kShortestTellingHead = 1 + sizeof ";BASE64" - 1;
constexpr std::size_t kShortestCharsetHead = 1 + sizeof ";QUOTED-PRINTABLE" - 1;
static_assert(kShortestTellingHead < kLook, "a look may hold a head that tells the encoding");
static_assert(kShortestCharsetHead <= sizeof ";CHARSET=" - 1 + kShortestCharsetName,
              "the shorter of the two");

// The head of a property whose parameters lie between the semicolons and
// the colon, with no quote among them, "=" where equals marks. Nearly always
// none of them tells the encoding, which the head's size and the first
// letters of its parameters often tell: the head is made whole there, apart
// from the one the parameters are noted in.
DIALSHEET_ALWAYS_INLINE PropertyHead head_of_marks(const char* line, PropertyKind kind, LookBits semicolons,
                                                   LookBits equals, unsigned colon) {
  const unsigned letters = colon < kShortestCharsetHead ? kBase64FirstLetters : kTellingFirstLetters;
  if (colon < kShortestTellingHead || !may_tell_encoding(line, semicolons, letters)) {
    return head_as_written(kind, colon + 1);
  }
  PropertyHead head = head_as_written(kind, colon + 1);
  note_marked_parameters(line, semicolons, equals, colon, head);
  return head;
}

// Finds the colon that ends a head whose first look holds none, and adds the
// semicolons before it to those of that look: the blocks after the look are
// marked one by one, each once, up to the colon's. False when no colon lies
// in the first kHeadLook bytes of the line, or a quote comes before it.
inline bool find_far_colon(const char* line, std::size_t size, const Look& look, LookBits& semicolons,
                           LookBits& equals, unsigned& colon) {
  if (look.marks('"') != 0) {
    return false;
  }
  for (unsigned at = kLook; at < kHeadLook && at < size; at += kLook) {
    const Look block(line + at);
    const LookBits in_line = size - at >= kLook ? ~LookBits{0} : (LookBits{1} << (size - at)) - 1;
    const LookBits colons = block.marks(':') & in_line;
    const LookBits quotes = block.marks('"') & in_line;
    const LookBits block_semicolons = block.marks(';');
    if (colons != 0) {
      const LookBits to_colon = colons ^ (colons - 1);
      colon = at + static_cast<unsigned>(__builtin_ctzll(colons));
      semicolons |= (block_semicolons & to_colon) << at;
      equals |= (block.marks('=') & to_colon) << at;
      return (quotes & to_colon) == 0;
    }
    if (quotes != 0) {
      return false;
    }
    semicolons |= block_semicolons << at;
    equals |= block.marks('=') << at;
  }
  return false;
}

// Where in the line the first colon of the look at its start lies, when
// it ends a head whose parameters the look holds: before the line's end,
// with no quote before it. 0 otherwise, a colon there being past the line
// or after a quote, or none.
inline unsigned colon_ending_look(const Look& look, std::size_t size) {
  const auto colons = static_cast<std::uint32_t>(look.marks(':'));
  // The bits up to the first colon's, which no quote shares.
  const LookBits to_colon = colons ^ (colons - 1);
  const auto colon = static_cast<unsigned>(__builtin_ctz(colons | (1U << kLook)));
  return colons != 0 && colon < size && (look.marks('"') & to_colon) == 0 ? colon : 0;
}

// read_head from the look at the name, which ends at name_end, before the
// line does; stops are the look's marks of ":" and ";".
DIALSHEET_ALWAYS_INLINE PropertyHead read_marked_head(const char* line, std::size_t size, const Look& look,
                                                      std::uint32_t stops, unsigned name_end, Heads which) {
  PropertyKind kind = kind_named(line, name_end, kHeadLook);
  // A name with a group before it has a dot, which no name read has, before
  // its end: the stops' lowest bit and those below it. Its parameters are
  // then read as any others, from the name's end on.
  if (kind == PropertyKind::kOther) {
    const auto dots = static_cast<std::uint32_t>(look.marks('.')) & (stops ^ (stops - 1));
    if (dots != 0) {
      const unsigned name_start = 32U - static_cast<unsigned>(__builtin_clz(dots));
      kind = kind_named(line + name_start, name_end - name_start, kHeadLook - name_start);
    }
  }
  if (kind == PropertyKind::kOther && which == Heads::kThatMatter) {
    return kNoProperty;
  }
  if (line[name_end] == ':') {
    return head_as_written(kind, name_end + 1);
  }
  // The parameters end at the first colon, unless a quote comes before it;
  // nearly always within the look, or within a few blocks more.
  const unsigned near_colon = colon_ending_look(look, size);
  if (near_colon != 0) {
    // A parameter that tells the encoding fits before a colon in the look
    // (base64's, bare or as ENCODING=B), so the parameters are looked at.
    const LookBits to_colon = (LookBits{1} << near_colon) - 1;
    return head_of_marks(line, kind, stops & to_colon, look.marks('=') & to_colon, near_colon);
  }
  if (look.marks(':') != 0) {
    return read_parameters(line, size, name_end, kind);
  }
  LookBits semicolons = stops;
  LookBits equals = look.marks('=');
  unsigned colon = 0;
  if (!find_far_colon(line, size, look, semicolons, equals, colon)) {
    return read_parameters(line, size, name_end, kind);
  }
  return head_of_marks(line, kind, semicolons, equals, colon);
}

// Reads the head at the start of a logical line, of which kHeadLook bytes
// may be read, whatever its size (a line in the reader's window or its
// held line). kNoProperty when the line holds no colon outside a quoted
// parameter value, so no value: then the line is no property (or its head
// goes on past the bytes given); with kThatMatter also for a property of
// kind kOther. Here, as every line's name is read.
DIALSHEET_ALWAYS_INLINE PropertyHead read_head(const char* line, std::size_t size,
                                               Heads which = Heads::kAll) {
  const Look look(line);
  // The name ends at the first ";" or ":"; one past the look is none.
  const auto stops = static_cast<std::uint32_t>(look.marks_of_pair(':'));
  const auto name_end = static_cast<unsigned>(__builtin_ctz(stops | (1U << kLook)));
  if (name_end < size && name_end < kLook) {
    return read_marked_head(line, size, look, stops, name_end, which);
  }
  return read_long_head(line, size, which);
}

// read_head for the lines that are not the common case (joined from
// several physical lines, or ending in "="): the same, in one place rather
// than inline in each, and false for no property.
bool read_rare_head(const char* line, std::size_t size, PropertyHead& head);

}  // namespace dialsheet
