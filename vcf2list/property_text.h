// The text the card takes from a decoded property value: escapes undone
// ("\," "\;" "\\" as the character, "\n" as a space) and
// the spaces around it trimmed.
#pragma once

#include <cstddef>

#include "property_head.h"
#include "value_decoding.h"

namespace dialsheet {

// Writes the text of the value into out (kTextRoom bytes), NUL-ended: for N
// the name as a phone shows it (prefix, given, additional, family and
// suffix names, empty ones skipped, single spaces between); for ORG its
// first component; for NICKNAME its first item that has text; for TEL the
// number without its invisible formatting characters, and of a "tel:" URI
// without the "tel:" and with its extension written " ext. VALUE"; for
// every other kind the whole value. Returns the text's size.
std::size_t property_text(PropertyKind kind, const char* value, std::size_t size, char* out);

// Whether the text of an FN, N, ORG or NICKNAME value, decoded, holds
// anything but spaces, found without writing it.
bool has_text(PropertyKind kind, const char* value, std::size_t size);

// What the first byte of a value tells of its text, one bit for each way
// it may be read: as it stands, or in quoted-printable, where "=" may start
// another byte; and as the byte a triplet stands for, which is a space
// where it is a line end. A byte tells that the text is not empty where it
// is no escape, no separator of N's or ORG's components or of NICKNAME's
// items, and no space.
constexpr unsigned char kTellsAsWritten = 1;
constexpr unsigned char kTellsQuoted = 2;
constexpr unsigned char kTellsUnquoted = 4;

struct FirstBytes {
  unsigned char tells[256];
};

constexpr FirstBytes make_first_bytes() {
  FirstBytes bytes{};
  for (int c = 0; c < 256; ++c) {
    const char byte = static_cast<char>(c);
    if (byte != '\\' && byte != ';' && byte != ',' && byte != ' ' && byte != '\t') {
      bytes.tells[c] = static_cast<unsigned char>(kTellsAsWritten | (byte == '=' ? 0 : kTellsQuoted) |
                                                  (byte == '\r' || byte == '\n' ? 0 : kTellsUnquoted));
    }
  }
  return bytes;
}

inline constexpr FirstBytes kFirstBytes = make_first_bytes();

// name_has_text where the first byte does not tell.
bool name_has_unsure_text(const PropertyHead& head, const char* value, std::size_t size,
                          ValueBuffers& buffers);

// Whether an FN, N or ORG value, as the line writes it in the head's way,
// has text. Nearly always its first byte, a letter, tells; else nearly
// always a quoted-printable one's first triplet; else the whole value,
// decoded in buffers.
inline bool name_has_text(const PropertyHead& head, const char* value, std::size_t size,
                          ValueBuffers& buffers) {
  // A base64 letter tells nothing of the text.
  const unsigned char way = head.encoding == Encoding::kAsWritten         ? kTellsAsWritten
                            : head.encoding == Encoding::kQuotedPrintable ? kTellsQuoted
                                                                          : 0;
  if (size != 0 && (kFirstBytes.tells[static_cast<unsigned char>(value[0])] & way) != 0) {
    return true;
  }
  return name_has_unsure_text(head, value, size, buffers);
}

// Whether a decoded FN value is its own text: nothing to unescape, no space
// to trim at either end, nor a ";" there, which sends the seldom FN that
// starts or ends with one the longer way.
bool is_own_text(const char* value, std::size_t size);

}  // namespace dialsheet
