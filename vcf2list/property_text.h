// The text the card takes from a decoded property value: escapes undone
// ("\," "\;" "\\" as the character, "\n" as a space) and
// the spaces around it trimmed.
#pragma once

#include <cstddef>

#include "property_head.h"
#include "value_decoding.h"

namespace dialsheet {

// Undoing escapes never lengthens a value.
constexpr std::size_t kTextRoom = kValueRoom + 1;

// Writes the text of the value into out (kTextRoom bytes), NUL-ended: for N
// the name as a phone shows it (prefix, given, additional, family and
// suffix names, empty ones skipped, single spaces between); for ORG its
// first component; for TEL the number, without the "tel:" of a URI; for
// every other kind the whole value. Returns the text's size.
std::size_t property_text(PropertyKind kind, const char* value, std::size_t size, char* out);

// Whether the text of an FN, N or ORG value holds anything but spaces,
// found without writing it.
bool has_text(PropertyKind kind, const char* value, std::size_t size);

}  // namespace dialsheet
