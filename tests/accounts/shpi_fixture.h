// A harness for the SHPI billing windows: two SHPIs with their groups (Seva: ASHA and JABA,
// Sahay Sangha: MALA), the clock on 15/06/2024, and the steps a user takes: choose the SHPI,
// pick a group or a memo with S, add a line, save a bill, pay against it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "accounts/shpi/frmClaimBill1.h"
#include "accounts/shpi/frmMemo.h"
#include "accounts/shpi/frmNGOPay.h"
#include "registers/frmGroupPop.h"
#include "support/harness.h"

namespace velk::testing {

using Grid = std::vector<std::vector<std::string>>;

class ShpiTest : public ::testing::Test {
protected:
    Harness h;
    const regional::DateTime today{2024, 6, 15, 10, 0, 0};

    void SetUp() override {
        h.setClock(today);
        h.exec("insert into NGO (NGO_Code, NGO_Name, District_Code) values "
               "('01SHPI1', 'Seva', '01'), ('01SHPI2', 'Sahay Sangha', '01')");
        group("01011", "ASHA", "01SHPI1");
        group("01012", "JABA", "01SHPI1");
        group("01021", "MALA", "01SHPI2");
    }

    void group(const std::string& code, const std::string& name, const std::string& shpi) {
        h.exec("insert into GroupDtls (Group_Code, Group_Name, FormDate, District_Code, "
               "Block_Code, NGO_Code) values (?, ?, '2020-01-10', '01', '01', ?)",
               {code, name, shpi});
    }
    // A bill as the save stores it, straight into the tables.
    void bill(const std::string& memo, const std::string& date, const std::string& shpi,
              double claim, double due) {
        h.exec("insert into Bill (MemoNo, Date, NGO_Code, ClaimAmount, DueAmount) "
               "values (?, ?, ?, ?, ?)",
               {memo, date, shpi, claim, due});
    }

    accounts::frmClaimBill1& openBill() {
        h.open("frmClaimBill1");
        return h.window<accounts::frmClaimBill1>();
    }
    accounts::frmNGOPay& openPay() {
        h.open("frmNGOPay");
        return h.window<accounts::frmNGOPay>();
    }

    // The item with this text picked with the mouse, else the text typed; then the focus
    // moves on, so the list's LostFocus takes the SHPI.
    void chooseShpi(accounts::frmClaimBill1& f, const std::string& text) {
        h.robot().focus(f.cmbNGO);
        const auto items = f.cmbNGO.items();
        if (std::find(items.begin(), items.end(), text) != items.end())
            h.robot().pick(f.cmbNGO, text);
        else
            h.robot().retype(f.cmbNGO, text);
        h.robot().focus(f.txtAmount);
    }
    // S in the group-code box; the picker's row of `code` is clicked (the picker is closed
    // when no row has it). Returns the codes the picker listed.
    std::vector<std::string> pickGroup(accounts::frmClaimBill1& f, const std::string& code) {
        std::vector<std::string> listed;
        h.robot().onModal("frmGroupPop", [this, code, &listed] {
            auto& pop = h.window<registers::frmGroupPop>();
            for (int r = 1; r < pop.GrdGroup.rows(); ++r)
                if (!pop.GrdGroup.textMatrix(r, 0).empty())
                    listed.push_back(pop.GrdGroup.textMatrix(r, 0));
            for (int r = 1; r < pop.GrdGroup.rows(); ++r)
                if (!code.empty() && pop.GrdGroup.textMatrix(r, 0) == code)
                    return h.robot().clickCell(pop.GrdGroup, r, 0);
            h.robot().close(pop);
        });
        h.robot().focus(f.txtGrpCode);
        h.robot().press(vbKeyS);
        return listed;
    }
    // A line: the group picked (none when empty), the amount typed, Add.
    void addLine(accounts::frmClaimBill1& f, const std::string& code, const std::string& amount) {
        if (!code.empty()) pickGroup(f, code);
        h.robot().retype(f.txtAmount, amount);
        h.robot().click(f.cmdAdd);
    }
    struct Line {
        std::string group, amount;
    };
    // A new bill of these lines on `date`, saved; the messages of the save.
    std::vector<std::string> saveBill(accounts::frmClaimBill1& f, const regional::DateTime& date,
                                      const std::string& shpi, const std::vector<Line>& lines) {
        h.robot().setDate(f.dtpBillDt, date);
        chooseShpi(f, shpi);
        for (const auto& l : lines) addLine(f, l.group, l.amount);
        h.app().clearMessages();
        h.robot().click(f.cmdSave);
        return texts();
    }

    // S in a locked memo box; in the picker the row of `memo` is clicked (closed with its
    // close box when `memo` is empty). Returns the picker's grid as it opened.
    Grid pickMemo(ui::TextBox& box, const std::string& memo) {
        Grid listed;
        h.robot().onModal("frmMemo", [this, memo, &listed] {
            auto& m = h.window<accounts::frmMemo>();
            listed = cells(m.GrdMemo);
            for (int r = 1; r < m.GrdMemo.rows(); ++r)
                if (!memo.empty() && m.GrdMemo.textMatrix(r, 0) == memo)
                    return h.robot().clickCell(m.GrdMemo, r, 0);
            h.robot().close(m);
        });
        h.robot().focus(box);
        h.robot().press(vbKeyS);
        return listed;
    }
    // A payment: the memo picked, the pay date and amount, Save; the messages of the save.
    std::vector<std::string> pay(accounts::frmNGOPay& f, const std::string& memo,
                                 const std::string& amount,
                                 const regional::DateTime& date = {2024, 6, 15}) {
        if (!memo.empty()) pickMemo(f.txtMemoNo, memo);
        h.robot().setDate(f.dtpPayDt, date);
        h.robot().retype(f.txtPayAmt, amount);
        h.app().clearMessages();
        h.robot().click(f.cmdSave);
        return texts();
    }

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& m : h.messages()) out.push_back(m.text);
        return out;
    }
    const ui::Message& last() const {
        static const ui::Message none;
        return h.messages().empty() ? none : h.messages().back();
    }
    void expectLast(const std::string& text, int icon, const std::string& title) {
        ASSERT_FALSE(h.messages().empty()) << "expected \"" << text << '"';
        EXPECT_EQ(last().text, text);
        EXPECT_EQ(last().icon, icon) << text;
        EXPECT_EQ(last().title, title) << text;
    }
    // A query's rows as texts joined by "|" (NULL as "-").
    std::vector<std::string> rows(const std::string& sql, const db::Params& params = {}) {
        std::vector<std::string> out;
        for (const auto& r : h.query(sql, params)) {
            std::string line;
            for (size_t i = 0; i < r.size(); ++i) line += (i ? "|" : "") + r[i].value_or("-");
            out.push_back(line);
        }
        return out;
    }
    static Grid cells(const ui::Grid& grid) {
        Grid out(grid.rows());
        for (int r = 0; r < grid.rows(); ++r)
            for (int c = 0; c < grid.cols(); ++c) out[r].push_back(grid.textMatrix(r, c));
        return out;
    }
    void failOn(const std::string& what, const std::string& table) {
        h.exec("create trigger fail_" + table + " before " + what + " on " + table +
               " begin select raise(abort, 'disk full'); end");
    }
};

}  // namespace velk::testing
