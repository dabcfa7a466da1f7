// The checks every accounts window makes before it writes anything: an amount that reads as a
// number, a whole member count, and the group's account of a type with the chosen number.
// Each refusing check shows its message itself and returns nothing, so a save reads
//     auto amt = amountOrRefuse(*this, txtAmt.text());
//     if (!amt) return;
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/db/db.h"
#include "platform/db/transaction.h"
#include "platform/ui/form.h"

namespace velk::accounts {

// A movement's amount: a number, not negative, below 10^15 (beyond that the stored double no
// longer holds every digit typed). No message.
std::optional<double> amountOf(std::string_view text);
// The same, refusing with "Enter Amount properly" (critical icon, title "Wrong Amount").
std::optional<double> amountOrRefuse(ui::Form& w, std::string_view text);

// A member count: a whole number (blanks around allowed). No message.
std::optional<long long> countOf(std::string_view text);
// The same, refusing with "Enter or Select value Properly" (critical icon, title "Error").
std::optional<long long> countOrRefuse(ui::Form& w, std::string_view text);

// A group's account as SavApp stores it.
struct Account {
    std::string number;    // SavAcNo as stored
    double balance = 0;    // AcBal (Null reads as 0)
    std::string bankCode;  // Bank_Code
    std::string branch;    // Branch
};

// The group's account of that Type (SAV, CC, PF, ...) whose number is the one chosen (compared
// as the database compares text). No message.
std::optional<Account> findAccount(db::Connection& conn, std::string_view group,
                                   std::string_view type, std::string_view number);
// The same, refusing with "There is no Account related to this number and Type of Account"
// (critical icon, title "Account"). A save that holds the write lock passes its guard: it is
// rolled back before the box shows, so no other program waits on the user.
std::optional<Account> accountOrRefuse(ui::Form& w, db::Connection& conn, std::string_view group,
                                       std::string_view type, std::string_view number,
                                       db::Transaction* held = nullptr);

// Ends a save that holds the write lock with a refusal (critical icon): the guard is rolled
// back before the box shows, so no other program waits on the user.
void refuseHeld(ui::Form& w, db::Transaction& held, const std::string& text,
                const std::string& title);

// Whether the group has a GroupDtls row.
bool groupExists(db::Connection& conn, std::string_view group);

}  // namespace velk::accounts
