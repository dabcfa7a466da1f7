#include "accounts/cc/cc_common.h"

#include <string>

namespace velk::accounts {
namespace {

std::string trimmed(std::string_view s) {
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
}

}  // namespace

long long nextCCTranSlNo(db::Connection& conn, std::string_view group, std::string_view account) {
    auto rs = conn.openRecordset(
        "select max(SlNo) as MaxSlNo from CCTran where Group_Code = ? and CCAcNo = ?",
        {std::string(group), trimmed(account)}, db::Cursor::ForwardOnly);
    const db::Value v = rs->eof() ? db::Value() : (*rs)["MaxSlNo"];
    return v.isNull() ? 1 : v.toInt() + 1;
}

double ccDrawnSoFar(db::Connection& conn, std::string_view group) {
    auto rs = conn.openRecordset("select sum(Amount) as Drawn from CCTran where Group_Code = ?",
                                 {std::string(group)}, db::Cursor::ForwardOnly);
    const db::Value v = rs->eof() ? db::Value() : (*rs)["Drawn"];
    return v.isNull() ? 0.0 : v.toDouble();
}

}  // namespace velk::accounts
