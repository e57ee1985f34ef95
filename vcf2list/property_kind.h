// Which vCard property a line holds, of those the importer reads.
#pragma once

namespace dialsheet {

// The properties the importer reads; every other one is kOther.
enum class PropertyKind : unsigned char {
  kOther,
  kBegin,
  kEnd,
  kFormattedName,  // FN
  kName,           // N
  kOrganization,   // ORG
  kTelephone,      // TEL
  kAgent,          // the last: tables of each kind end with it
};

}  // namespace dialsheet
