// Which vCard property a line holds, of those the importer reads.
#pragma once

namespace dialsheet {

// The properties the importer reads; every other one is kOther. Those that
// may give a card its name come last, from the poorest source of it to the
// best, so that kinds compare as sources of the name (kOther as none).
enum class PropertyKind : unsigned char {
  kOther,
  kBegin,
  kEnd,
  kTelephone,      // TEL
  kAgent,          // AGENT
  kNickname,       // NICKNAME
  kOrganization,   // ORG
  kName,           // N
  kFormattedName,  // FN, the last: tables of each kind end with it
};

}  // namespace dialsheet
