// A harness with a few registered groups and their accounts, and the steps a user takes in the
// CC and project windows: pick a group with S, choose or type an account, switch page, type.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "registers/frmGroupPop.h"
#include "support/harness.h"

namespace velk::testing {

class CCAccountsTest : public ::testing::Test {
protected:
    Harness h;
    const regional::DateTime today{2024, 6, 15, 10, 30, 0};

    void SetUp() override {
        h.setClock(today);
        group("01011", "Asha", "2020-01-10");
        group("01012", "Jaba Mahila", "2021-03-05");
        group("01013", "Kiran", "2019-08-20");
    }

    void group(const std::string& code, const std::string& name, const std::string& formed) {
        h.exec("insert into GroupDtls (Group_Code, Group_Name, FormDate, District_Code, "
               "Block_Code) values (?, ?, ?, '01', '01')",
               {code, name, formed});
    }
    void account(const std::string& group, const std::string& no, const std::string& type,
                 const std::string& opened, double balance) {
        h.exec("insert into SavApp (Group_Code, SavAcNo, Date, AcBal, Bank_Code, Branch, Type) "
               "values (?, ?, ?, ?, '010111001', 'Onda', ?)",
               {group, no, opened, balance, type});
    }
    void passed(const std::string& group, const std::string& grade, const std::string& status) {
        h.exec("insert into Achievements (Gradation, ApplyDt, Group_Code, Status, AchDate) "
               "values (?, '2023-01-01', ?, ?, '2023-06-01')",
               {grade, group, status});
    }
    // A statement that fails inside a save: the trigger aborts every write of that kind.
    void failOn(const std::string& what, const std::string& table) {
        h.exec("create trigger fail_" + table + " before " + what + " on " + table +
               " begin select raise(abort, 'disk full'); end");
    }

    // S in the group-code box, then the group's row in the picker.
    void pickGroup(ui::Form& f, const std::string& code) {
        auto& box = f.control("txtGrpCode");
        h.robot().onModal("frmGroupPop", [&] {
            auto& pop = h.window<registers::frmGroupPop>();
            for (int r = 1; r < pop.GrdGroup.rows(); ++r)
                if (pop.GrdGroup.textMatrix(r, 0) == code) return h.robot().clickCell(pop.GrdGroup, r, 1);
            h.robot().close(pop);
        });
        h.robot().focus(box);
        h.robot().press(vbKeyS);
    }
    // The account from the list when it offers it, else typed (leaving the code box first).
    void chooseAccount(ui::Form& f, const std::string& no) {
        auto& list = static_cast<ui::ComboBox&>(f.control("cmbSavAcNo"));
        h.robot().focus(list);
        const auto items = list.items();
        if (!no.empty() && std::find(items.begin(), items.end(), no) != items.end())
            h.robot().pick(list, no);
        else
            h.robot().retype(list, no);
    }
    void page(ui::Form& f, int p) {
        h.robot().clickTab(static_cast<ui::TabControl&>(f.control("SSTab1")), p);
    }
    void type(ui::Form& f, const std::string& box, const std::string& text) {
        h.robot().retype(f.control(box), text);
    }
    void date(ui::Form& f, const std::string& picker, const regional::DateTime& d) {
        h.robot().setDate(static_cast<ui::DatePicker&>(f.control(picker)), d);
    }
    void click(ui::Form& f, const std::string& button) { h.robot().click(f.control(button)); }

    // From now on every message box first lets another program on the file try to take the
    // write lock (without waiting); the texts of the boxes shown while it could not.
    std::vector<std::string>& boxesThatHoldTheFile() {
        struct Watch : ui::HeadlessFrontend {
            std::shared_ptr<db::Connection> other;
            std::vector<std::string> held;
            int messageBox(const ui::Message& m) override {
                try {
                    other->beginTrans();
                    other->rollbackTrans();
                } catch (const db::Error&) {
                    held.push_back(m.text);
                }
                return HeadlessFrontend::messageBox(m);
            }
        };
        auto watch = std::make_unique<Watch>();
        watch->other = db::Connection::open(h.dbPath());
        watch->other->execute("PRAGMA busy_timeout = 0");
        auto& held = watch->held;
        h.app().setFrontend(std::move(watch));
        return held;
    }

    std::string lastText() const {
        return h.messages().empty() ? std::string() : h.messages().back().text;
    }
    size_t count(const std::string& table) {
        return std::stoul(*h.query("select count(*) from " + table)[0][0]);
    }
    std::string one(const std::string& sql, const db::Params& params = {}) {
        const auto rows = h.query(sql, params);
        if (rows.empty() || rows[0].empty() || !rows[0][0]) return "(null)";
        return *rows[0][0];
    }
    static std::vector<std::vector<std::string>> cells(const ui::Control& grid) {
        std::vector<std::vector<std::string>> out(grid.rows());
        for (int r = 0; r < grid.rows(); ++r)
            for (int c = 0; c < grid.cols(); ++c) out[r].push_back(grid.textMatrix(r, c));
        return out;
    }
};

}  // namespace velk::testing
