// List texts of the register windows: a name and a code joined by a separator ("=", or "-" in
// the block register's district list), taken apart as the handlers were written to: Split of
// an empty text gives no pieces at all.
#pragma once

#include <string>
#include <vector>

namespace velk::registers {

std::vector<std::string> Split(const std::string& text, char sep);

// The code of a list text already split: exactly two pieces, the second not blank. A name or
// code that itself holds the separator would make the code a wrong one, so such a text has no
// code either.
bool hasCodePart(const std::vector<std::string>& pieces);

}  // namespace velk::registers
