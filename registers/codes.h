// Codes of the register windows. List texts join a name and a code with a separator ("=", or
// "-" in the block register's district list) and are taken apart as the handlers were written
// to: Split of an empty text gives no pieces at all.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/db.h"
#include "platform/db/transaction.h"

namespace velk::ui {
class Form;
}

namespace velk::registers {

std::vector<std::string> Split(const std::string& text, char sep);

// The code of a list text already split: exactly two pieces, the second not blank. A name or
// code that itself holds the separator would make the code a wrong one, so such a text has no
// code either.
bool hasCodePart(const std::vector<std::string>& pieces);

// The code part of a list text by the rule above; a NoCodePart when it has none.
std::string codeOf(const std::string& text, char sep = '=');

// The largest serial a code carries: fifteen digits, each read back exactly by val().
constexpr long long kLastSerial = 999'999'999'999'999;

// One more than the largest code that `rs` read into `column` (a max() query), 1 when the
// table has none yet (no row, or Null), in whole numbers; none when it would pass kLastSerial.
std::optional<long long> nextNumber(db::Recordset& rs, const char* column);

// The first code `prefix` + serial, from `first` on, that `taken` does not know: the next
// serial is normally free, but a group moved to another block keeps its code, so its former
// block's next serial may be held. Tries at most `tries` serials; none when all are held (or
// the serial passes kLastSerial).
std::optional<std::string> freeCode(const std::string& prefix, long long first,
                                    const std::function<bool(const std::string&)>& taken,
                                    int tries = 1000);

// Tells the user that no new `what` code is left ("No new GP code can be given: ...").
void refuseNoFreeCode(ui::Form& w, const std::string& what);

// District and block codes have exactly two characters: group and SHPI codes are cut by
// position. `what` names the code ("District Code", "Block Code"); the refusal text when
// `code` has another length, none when it is right.
std::optional<std::string> twoCharacterRefusal(const std::string& what, const std::string& code);

}  // namespace velk::registers
