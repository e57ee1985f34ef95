// Which vCard property a line holds, of those the importer reads.
#pragma once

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

}  // namespace dialsheet
