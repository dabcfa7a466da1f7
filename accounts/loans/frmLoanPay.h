// Loan Payment: an instalment a group pays back on its loan; its balance falls.
#pragma once

#include "accounts/loans/loan_window.h"

namespace velk::accounts {

class frmLoanPay : public LoanWindow {
public:
    explicit frmLoanPay(ui::Application& app)
        : LoanWindow(app, "frmLoanPay", "Loan Payment", 5625, 6450, "Installment", -1) {}
};

}  // namespace velk::accounts
