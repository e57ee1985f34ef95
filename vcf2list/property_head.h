// The head of a vCard property, "[group.]NAME[;param...]:", before its
// value: which property it is and how its value is written.
#pragma once

#include <cstddef>
#include <cstdint>

#include "charsets.h"
#include "head_marks.h"
#include "property_kind.h"
#include "property_names.h"

namespace dialsheet {

struct PropertyHead {
  PropertyKind kind = PropertyKind::kOther;
  bool quoted_printable = false;
  Charset charset = Charset::kAsWritten;
  std::size_t value_start = 0;  // just after the colon
};

enum class Heads {
  kAll,
  kThatMatter,  // a property of kind kOther is not read past its name
};

// Bytes that a scan of a name or of a parameter passes over without a look.
constexpr unsigned char kNameByte = 1;
constexpr unsigned char kPlainParameterByte = 2;

struct ByteClasses {
  unsigned char of[256];
};

constexpr ByteClasses make_byte_classes() {
  ByteClasses classes{};
  for (int c = 0; c < 256; ++c) {
    const bool name = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    const bool plain = c != ';' && c != ':' && c != '"' && c != '=';
    classes.of[c] = static_cast<unsigned char>((name ? kNameByte : 0) | (plain ? kPlainParameterByte : 0));
  }
  return classes;
}

inline constexpr ByteClasses kByteClasses = make_byte_classes();

inline bool is_byte(unsigned char byte_class, char c) {
  return (kByteClasses.of[static_cast<unsigned char>(c)] & byte_class) != 0;
}

// Reads the parameters from the ";" at at on, and the value's start; false
// when no colon outside a quoted parameter value ends them.
bool read_parameters(const char* line, std::size_t size, std::size_t at, PropertyHead& head);

// Reads the head at the start of a logical line, byte by byte. False when
// the line holds no colon outside a quoted parameter value, so no value:
// then the line is no property (or its head goes on past the bytes given);
// with kThatMatter also for a property of kind kOther.
inline bool read_head_bytes(const char* line, std::size_t size, PropertyHead& head, Heads which) {
  // The name ends at the first ";" or ":"; a group before it ends at a dot.
  // Names are made of letters, digits and "-", passed over in a tight loop.
  std::size_t name_start = 0;
  std::size_t at = 0;
  for (;;) {
    while (at < size && is_byte(kNameByte, line[at])) {
      ++at;
    }
    if (at == size) {
      return false;
    }
    if (line[at] == ';' || line[at] == ':') {
      break;
    }
    if (line[at] == '.') {
      name_start = at + 1;
    }
    ++at;
  }
  const PropertyKind kind = kind_named(line + name_start, at - name_start);
  if (kind == PropertyKind::kOther && which == Heads::kThatMatter) {
    return false;
  }
  head = PropertyHead{};
  head.kind = kind;
  return read_parameters(line, size, at, head);
}

#ifdef DIALSHEET_SSE2

// Whether a parameter starting after one of the semicolons may change how
// the value is read: it starts like ENCODING, CHARSET or QUOTED-PRINTABLE.
inline bool may_tell_encoding(const char* line, HeadBits semicolons) {
  for (; semicolons != 0; semicolons &= semicolons - 1) {
    const unsigned first = static_cast<unsigned char>(line[__builtin_ctzll(semicolons) + 1]) | 0x20U;
    if (first == 'e' || first == 'c' || first == 'q') {
      return true;
    }
  }
  return false;
}

// Reads the parameters that lie between the semicolons and the colon of the
// head, with no quote among them.
void note_marked_parameters(const char* line, HeadBits semicolons, HeadBits equals, unsigned colon,
                            PropertyHead& head);

// Reads the parameters of the head from the marks of its first kSize
// bytes, from the ";" at name_end on: false when they do not show the end
// of the head (its colon not in view, or a quote before it).
template <std::size_t kSize>
inline bool read_marked_parameters(const char* line, std::size_t size, unsigned name_end,
                                   PropertyHead& head) {
  const HeadLook<kSize> look(line);
  const HeadBits in_look = kSize == 64 ? ~HeadBits{0} : (HeadBits{1} << kSize) - 1;
  const HeadBits in_line = size >= kSize ? in_look : (HeadBits{1} << size) - 1;
  const HeadBits colons = look.marks(':') & in_line & ~((HeadBits{2} << name_end) - 1);
  if (colons == 0) {
    return false;
  }
  const auto colon = static_cast<unsigned>(__builtin_ctzll(colons));
  const HeadBits before = (HeadBits{1} << colon) - 1;
  if ((look.marks('"') & before) != 0) {
    return false;
  }
  const HeadBits semicolons = look.marks(';') & before;
  if (may_tell_encoding(line, semicolons)) {
    note_marked_parameters(line, semicolons, look.marks('=') & before, colon, head);
  }
  head.value_start = colon + 1;
  return true;
}

// read_head from the look at the name, which ends at name_end, before the
// line does; colons are the look's marks of ":".
inline bool read_marked_head(const char* line, std::size_t size, const HeadLook<kNameLook>& look,
                             std::uint32_t colons, unsigned name_end, PropertyHead& head, Heads which) {
  PropertyKind kind = kind_named(line, name_end, kHeadLook);
  // A name with a group before it has a dot, which no name read has.
  if (kind == PropertyKind::kOther) {
    const auto dots = static_cast<std::uint32_t>(look.marks('.')) & ((1U << name_end) - 1);
    if (dots != 0) {
      const unsigned name_start = 32U - static_cast<unsigned>(__builtin_clz(dots));
      kind = kind_named(line + name_start, name_end - name_start, kHeadLook - name_start);
    }
  }
  if (kind == PropertyKind::kOther && which == Heads::kThatMatter) {
    return false;
  }
  head = PropertyHead{};
  head.kind = kind;
  if ((colons & (1U << name_end)) != 0) {
    head.value_start = name_end + 1;
    return true;
  }
  // Short parameters end in the same look: at the first colon, unless a
  // quote comes before it.
  if (colons != 0 && static_cast<unsigned>(__builtin_ctz(colons)) < size) {
    const auto colon = static_cast<unsigned>(__builtin_ctz(colons));
    const HeadBits before = (HeadBits{1} << colon) - 1;
    if ((look.marks('"') & before) == 0) {
      const HeadBits semicolons = look.marks(';') & before;
      if (semicolons != 0 && may_tell_encoding(line, semicolons)) {
        note_marked_parameters(line, semicolons, look.marks('=') & before, colon, head);
      }
      head.value_start = colon + 1;
      return true;
    }
  }
  // Parameters mostly end within a short look, and nearly all in a longer.
  return read_marked_parameters<kHeadLook / 2>(line, size, name_end, head) ||
         read_marked_parameters<kHeadLook>(line, size, name_end, head) ||
         read_parameters(line, size, name_end, head);
}

#endif

// Reads the head at the start of a logical line, of which in_view bytes
// (at least size) may be read. False when the line holds no colon outside a
// quoted parameter value, so no value: then the line is no property (or its
// head goes on past the bytes given); with kThatMatter also for a property
// of kind kOther. Here, as every line's name is read.
inline bool read_head(const char* line, std::size_t size, std::size_t in_view, PropertyHead& head,
                      Heads which = Heads::kAll) {
#ifdef DIALSHEET_SSE2
  if (in_view >= kHeadLook) {
    const HeadLook<kNameLook> look(line);
    const auto colons = static_cast<std::uint32_t>(look.marks(':'));
    // The name ends at the first ";" or ":"; one past the look is none.
    const auto name_end = static_cast<unsigned>(
        __builtin_ctz(colons | static_cast<std::uint32_t>(look.marks(';')) | (1U << kNameLook)));
    if (name_end < size && name_end < kNameLook) {
      return read_marked_head(line, size, look, colons, name_end, head, which);
    }
  }
#else
  static_cast<void>(in_view);
#endif
  return read_head_bytes(line, size, head, which);
}

// read_head for the lines that are not the common case (joined from
// several physical lines, or ending in "="): the same, in one place rather
// than inline in each.
bool read_rare_head(const char* line, std::size_t size, std::size_t in_view, PropertyHead& head);

}  // namespace dialsheet
