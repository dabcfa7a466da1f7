/*
 * Turns typed text into numbers and looks up accounts for the windows, in two layers: a plain
 * function returns an empty result on failure, and its OrRefuse partner adds the message. Callers
 * then need only test the result and return.
 */
#include "accounts/checks.h"

#include <cmath>

#include "platform/regional/regional.h"

namespace velk::accounts {

std::optional<double> amountOf(std::string_view text) {
    const auto v = regional::parseNumber(text);
    // The finiteness test matters for a NaN, which would slip through both comparisons. 0 is
    // accepted; -1 and 1e15 are refused.
    if (!v || !std::isfinite(*v) || *v < 0 || *v >= 1e15) return std::nullopt;
    return *v;
}

std::optional<double> amountOrRefuse(ui::Form& w, std::string_view text) {
    auto v = amountOf(text);
    if (!v) w.msgBox("Enter Amount properly", ui::vb::vbCritical, "Wrong Amount");
    return v;
}

std::optional<long long> countOf(std::string_view text) {
    const auto v = regional::parseNumber(text);
    // Counts are whole numbers that fit a stored integer exactly.
    if (!v || !std::isfinite(*v) || std::floor(*v) != *v || std::fabs(*v) > 9.0e15)
        return std::nullopt;
    // The cast loses nothing: 3.0 gives 3, and 2.5 was refused above. The bound 9.0e15 lies below
    // 2 to the power 53, up to which a double holds whole numbers exactly.
    return static_cast<long long>(*v);
}

std::optional<long long> countOrRefuse(ui::Form& w, std::string_view text) {
    auto v = countOf(text);
    if (!v) w.msgBox("Enter or Select value Properly", ui::vb::vbCritical, "Error");
    return v;
}

std::optional<Account> findAccount(db::Connection& conn, std::string_view group,
                                   std::string_view type, std::string_view number) {
    auto rs = conn.openRecordset(
        "select SavAcNo, AcBal, Bank_Code, Branch from SavApp "
        "where Group_Code = ? and Type = ? and SavAcNo = ?",
        {std::string(group), std::string(type), std::string(number)}, db::Cursor::ForwardOnly);
    if (rs->eof()) return std::nullopt;
    Account a;
    a.number = (*rs)["SavAcNo"].text();
    // A null balance counts as 0, so a missing account and one without a balance stay distinct.
    a.balance = (*rs)["AcBal"].isNull() ? 0.0 : (*rs)["AcBal"].toDouble();
    a.bankCode = (*rs)["Bank_Code"].text();
    a.branch = (*rs)["Branch"].text();
    return a;
}

std::optional<Account> accountOrRefuse(ui::Form& w, db::Connection& conn, std::string_view group,
                                       std::string_view type, std::string_view number,
                                       db::Transaction* held) {
    auto a = findAccount(conn, group, type, number);
    // held is null when the caller has no transaction open.
    if (!a && held) held->rollback();
    if (!a)
        w.msgBox("There is no Account related to this number and Type of Account",
                 ui::vb::vbCritical, "Account");
    return a;
}

void refuseHeld(ui::Form& w, db::Transaction& held, const std::string& text,
                const std::string& title) {
    // Rolling back first means the transaction is not held open while the message waits for an
    // answer.
    held.rollback();
    w.msgBox(text, ui::vb::vbCritical, title);
}

bool groupExists(db::Connection& conn, std::string_view group) {
    auto rs = conn.openRecordset("select Group_Code from GroupDtls where Group_Code = ?",
                                 {std::string(group)}, db::Cursor::ForwardOnly);
    return !rs->eof();
}

}  // namespace velk::accounts
