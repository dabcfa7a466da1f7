/*
 * Both answers come from an aggregate query over CCTran; with no matching row such a query still
 * returns one row holding null, so each function tests for null as well as for an empty recordset.
 */
#include "accounts/cc/cc_common.h"

#include <cmath>
#include <string>

#include "registers/vbtext.h"

namespace velk::accounts {

using registers::Trim;

long long nextCCTranSlNo(db::Connection& conn, std::string_view group, std::string_view account) {
    auto rs = conn.openRecordset(
        "Select max(SlNo) as MSlNo from CCTran where Group_Code = ? and CCAcNo = ?",
        {std::string(group), Trim(account)}, db::Cursor::ForwardOnly);
    if (rs->eof() || (*rs)["MSlNo"].isNull()) return 1;
    // The maximum is read as a double and rounded, so a stored 7 gives 8.
    return static_cast<long long>(std::llround((*rs)["MSlNo"].toDouble())) + 1;
}

double ccDrawnSoFar(db::Connection& conn, std::string_view group) {
    auto rs = conn.openRecordset("Select sum(Amount) as Drawn from CCTran where Group_Code = ?",
                                 {std::string(group)}, db::Cursor::ForwardOnly);
    if (rs->eof() || (*rs)["Drawn"].isNull()) return 0;
    return (*rs)["Drawn"].toDouble();
}

}  // namespace velk::accounts
