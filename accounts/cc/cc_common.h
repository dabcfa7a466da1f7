// What the CC windows share about a group's CC movements: the serial of a new CCTran row
// within its group and account, and the amount the group has drawn so far. Both count every
// CCTran row, whichever window wrote it (drawals and repaid-to-CC rows alike).
#pragma once

#include <string_view>

#include "platform/db/db.h"

namespace velk::accounts {

// The largest SlNo of the group's CCTran rows on that account (blanks around the number
// ignored), read as a number, plus 1; 1 when there is no such row or no value. Callers read
// it inside the transaction that adds the row, so two saves never take one serial.
long long nextCCTranSlNo(db::Connection& conn, std::string_view group, std::string_view account);

// The sum of Amount over every CCTran row of the group, of all its accounts; 0 when none.
double ccDrawnSoFar(db::Connection& conn, std::string_view group);

}  // namespace velk::accounts
