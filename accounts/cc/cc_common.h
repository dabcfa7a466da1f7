// What the CC windows share about a group's CC movements: the serial of the next CCTran row of
// an account, and the amount the group has drawn so far.
#pragma once

#include <string_view>

#include "platform/db/db.h"

namespace velk::accounts {

// The next SlNo of the CCTran rows of a group and account: the largest so far plus 1, or 1
// when the account has none (or none with a serial). Drawals and the rows of the repaid-to-CC
// window count in this one sequence. The account number is compared with blanks removed at
// both ends. Run it inside the save's transaction, so no other program takes the same serial.
long long nextCCTranSlNo(db::Connection& conn, std::string_view group, std::string_view account);

// The sum of Amount over every CCTran row of the group, of every account and whichever window
// wrote it; 0 when there is none.
double ccDrawnSoFar(db::Connection& conn, std::string_view group);

}  // namespace velk::accounts
