// The head of a vCard property, "[group.]NAME[;param...]:", before its
// value: which property it is and how its value is written.
#pragma once

#include <cstddef>

#include "charsets.h"

namespace dialsheet {

// The properties the importer reads; every other one is kOther.
enum class PropertyKind {
  kOther,
  kBegin,
  kEnd,
  kFormattedName,  // FN
  kName,           // N
  kOrganization,   // ORG
  kTelephone,      // TEL
  kAgent,
};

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

// Reads the head at the start of a logical line. False when the line holds
// no colon outside a quoted parameter value, so no value: then the line is
// no property (or its head goes on past the bytes given); with kThatMatter
// also for a property of kind kOther.
bool read_head(const char* line, std::size_t size, PropertyHead& head, Heads which = Heads::kAll);

}  // namespace dialsheet
