// Codes of the register windows. List texts join a name and a code with a separator ("=", or
// "-" in the block register's district list) and are taken apart as the handlers were written
// to: Split of an empty text gives no pieces at all.
#pragma once

#include <string>
#include <vector>

#include "platform/db/db.h"

namespace velk::registers {

std::vector<std::string> Split(const std::string& text, char sep);

// The code of a list text already split: exactly two pieces, the second not blank. A name or
// code that itself holds the separator would make the code a wrong one, so such a text has no
// code either.
bool hasCodePart(const std::vector<std::string>& pieces);

// The code part of a list text by the rule above; a NoCodePart when it has none.
std::string codeOf(const std::string& text, char sep = '=');

// One more than the largest code that `rs` read into `column` (a max() query), 1 when the
// table has none yet (no row, or Null).
long long nextNumber(db::Recordset& rs, const char* column);

}  // namespace velk::registers
