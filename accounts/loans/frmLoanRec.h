// Loan Receive: money a group receives as a general loan; its balance rises.
#pragma once

#include "accounts/loans/loan_window.h"

namespace velk::accounts {

class frmLoanRec : public LoanWindow {
public:
    explicit frmLoanRec(ui::Application& app)
        : LoanWindow(app, "frmLoanRec", "Loan Receive", 5535, 5985, "Disbursement", 1) {}
};

}  // namespace velk::accounts
