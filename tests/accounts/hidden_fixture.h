// A harness with three groups and their accounts, for the windows behind the hidden CC, loan
// and fund items, and the steps a user takes in them: pick a group with S, leave the box.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "registers/frmGroupPop.h"
#include "support/cells.h"
#include "support/harness.h"

namespace velk::testing {

class HiddenTest : public ::testing::Test {
protected:
    Harness h;

    void SetUp() override {
        h.exec("insert into GroupDtls (Group_Code, Group_Name, FormDate, District_Code, "
               "Block_Code) values ('01011','ASHA','2020-01-01','01','01'), "
               "('01012','BINA','2020-02-01','01','01'), ('01013','CHAYA','2020-03-01','01','01')");
        // ASHA has two CC accounts and a savings account; BINA one CC account.
        h.exec("insert into SavApp (Group_Code, SavAcNo, Date, AcBal, Type) values "
               "('01011','CC-1','2007-01-01',1000,'CC'), ('01011','CC-2','2007-01-01',50,'CC'), "
               "('01011','SB-1','2007-01-01',300,'SAV'), ('01012','CC-9','2007-01-01',70,'CC')");
        h.setClock({2008, 1, 15, 10, 0, 0});
    }

    template <class W>
    W& open() {
        const std::string name = h.app().nameOf(typeid(W));
        h.open(name);
        return h.window<W>();
    }

    // S in the group box opens the picker; the user clicks the group's row there.
    void pick(ui::TextBox& box, const std::string& code) {
        auto& r = h.robot();
        r.onModal("frmGroupPop", [this, code] {
            auto& pop = h.window<registers::frmGroupPop>();
            for (int row = 1; row < pop.GrdGroup.rows(); ++row)
                if (pop.GrdGroup.textMatrix(row, 0) == code) {
                    h.robot().clickCell(pop.GrdGroup, row, 0);
                    return;
                }
            FAIL() << "the picker does not list " << code;
        });
        r.focus(box);
        r.press(vbKeyS);
    }

    // Picks the group and leaves the box with Tab.
    void pickAndLeave(ui::TextBox& box, const std::string& code) {
        pick(box, code);
        h.robot().tab();
    }

    // Replaces what the box holds by the text, as a user selecting it all and typing over it
    // (or deleting it, for an empty text).
    void enter(ui::Control& box, const std::string& text) {
        h.robot().retype(box, text);
        if (text.empty() && !box.text().empty()) h.robot().press(vbKeyDelete);
    }

    // The rows of a query, NULL as "<null>".
    std::vector<std::vector<std::string>> rows(const std::string& sql) {
        std::vector<std::vector<std::string>> out;
        for (const auto& r : h.query(sql)) {
            std::vector<std::string> line;
            for (const auto& v : r) line.push_back(v ? *v : "<null>");
            out.push_back(line);
        }
        return out;
    }
    std::string one(const std::string& sql) {
        const auto r = rows(sql);
        return r.empty() || r[0].empty() ? "<none>" : r[0][0];
    }
    int count(const std::string& table) { return std::stoi(one("select count(*) from " + table)); }

    const ui::Message& last() {
        if (h.messages().empty()) throw ui::ScriptError("no message was shown");
        return h.messages().back();
    }
    void expectMessage(const std::string& text, const std::string& title, int icon) {
        ASSERT_FALSE(h.messages().empty()) << "expected \"" << text << "\"";
        EXPECT_EQ(last().text, text);
        EXPECT_EQ(last().title, title);
        EXPECT_EQ(last().icon, icon);
    }

    // A trigger that makes every write of that kind to the table fail, as a full disk or a
    // key refusal would.
    void failOn(const std::string& table, const std::string& op) {
        h.exec("create trigger fail_" + table + " before " + op + " on " + table +
               " begin select raise(abort, 'the disk is full'); end");
    }

    static std::vector<std::vector<std::string>> cells(const ui::Control& grid) {
        return gridCells(grid);
    }
};

}  // namespace velk::testing
