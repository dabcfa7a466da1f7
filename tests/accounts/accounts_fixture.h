// A harness for the group-account windows: the working district 01 with a block, GP and
// village, two banks with branches, three registered groups, the clock on 15/06/2024; helpers
// to pick a group through the picker as a user does, and to read messages, grids and rows.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/cells.h"
#include "support/harness.h"

namespace velk::testing {

class AccountsTest : public ::testing::Test {
protected:
    Harness h;

    void SetUp() override {
        h.setClock(regional::DateTime{2024, 6, 15, 10, 0, 0});
        h.connect().strDistCode = "01";
        h.exec("insert into District (District_Code, District_Name) values ('01','Bankura')");
        h.exec("insert into Block (Block_Code, Block_Name, District_Code) values "
               "('01','Onda','01'), ('02','Hura','01')");
        h.exec("insert into GP (GP_Code, GP_Name, District_Code, Block_Code) values "
               "('1','Onda GP','01','01'), ('2','Hura GP','01','02')");
        h.exec("insert into Village (Village_Code, Village_Name, GP_Code, Block_Code, "
               "District_Code) values ('3','Mouza A','1','01','01'), "
               "('4','Mouza B','2','02','01')");
        h.exec("insert into BankMaster (BankCode, BankName) values ('001','STATE BANK'), "
               "('002','UCO BANK')");
        h.exec("insert into Bank (Bank_Code, BankCode, Branch, District_Code, Block_Code, "
               "GP_Code, Village_Code) values ('01011 3001','001','Onda','01','01','1','3'), "
               "('0102240 01','001','Hura','01','02','2','4'), "
               "('01011 3002','002','Onda Bazar','01','01','1','3')");
        group("01011", "ASHA", "2023-01-31", "01", "01", "1", "3");
        group("01012", "JABA", "2024-01-10", "01", "01", "1", "3");
        group("01021", "O'Brien Sangha", "2022-03-01", "01", "02", "2", "4");
    }

    void group(const std::string& code, const std::string& name, const std::string& formDate,
               const std::string& dist, const std::string& block, const std::string& gp,
               const std::string& vill) {
        h.exec("insert into GroupDtls (Group_Code, Group_Name, FormDate, District_Code, "
               "Block_Code, GP_Code, Village_Code) values (?,?,?,?,?,?,?)",
               {code, name, formDate.empty() ? db::Value() : db::Value(formDate), dist, block,
                gp, vill});
    }

    template <class W>
    W& fromMenu(const std::string& menuItem) {
        h.menu(menuItem);
        return h.window<W>();
    }
    // The menu of the main window needs a logged-in run; tests that do not go through it
    // open the window by name.
    template <class W>
    W& openByName(const std::string& name) {
        h.open(name);
        return h.window<W>();
    }

    // S in the locked code box opens the picker; the user clicks the group's row (or closes
    // the picker when `code` is empty).
    void pickGroup(ui::TextBox& codeBox, const std::string& code) {
        h.robot().onModal("frmGroupPop", [this, code] {
            auto& pop = h.window("frmGroupPop");
            auto& grid = static_cast<ui::Grid&>(pop.control("GrdGroup"));
            for (int r = 1; r < grid.rows(); ++r)
                if (!code.empty() && grid.textMatrix(r, 0) == code) {
                    h.robot().clickCell(grid, r, 0);
                    return;
                }
            h.robot().close(pop);
        });
        h.robot().focus(codeBox);
        h.robot().press(vbKeyS);
    }

    // Focus, then the text put in at once, as a paste does (quotes, long texts).
    void paste(ui::Control& box, const std::string& text) {
        h.robot().focus(box);
        if (box.kind() == ui::Kind::ComboBox) static_cast<ui::ComboBox&>(box).setText(text);
        else static_cast<ui::TextBox&>(box).setText(text);
    }

    // Picks the item with this text, or types the text when no item has it.
    void choose(ui::ComboBox& list, const std::string& text) {
        h.robot().focus(list);
        const auto items = list.items();
        if (std::find(items.begin(), items.end(), text) != items.end())
            h.robot().pick(list, text);
        else
            h.robot().retype(list, text);
    }

    // The focused control's name after each of `n` presses of Tab from where the focus is.
    std::vector<std::string> tabWalk(ui::Form& f, int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) {
            h.robot().tab();
            out.push_back(f.activeControl() ? f.activeControl()->name() : "");
        }
        return out;
    }

    const ui::Message& last() const {
        static const ui::Message none;
        return h.messages().empty() ? none : h.messages().back();
    }
    // The texts of the boxes shown since the messages were last cleared.
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& m : h.messages()) out.push_back(m.text);
        return out;
    }
    void expectLast(const std::string& text, int icon, const std::string& title) {
        ASSERT_FALSE(h.messages().empty()) << "expected \"" << text << '"';
        EXPECT_EQ(last().text, text);
        EXPECT_EQ(last().icon, icon) << text;
        EXPECT_EQ(last().title, title) << text;
    }

    std::string count(const std::string& table) {
        return *h.query("select count(*) from " + table).at(0).at(0);
    }
    // A table's rows as texts joined by "|" (NULL as "-"), in rowid order.
    std::vector<std::string> rows(const std::string& sql) {
        std::vector<std::string> out;
        for (const auto& r : h.query(sql)) {
            std::string line;
            for (size_t i = 0; i < r.size(); ++i) line += (i ? "|" : "") + r[i].value_or("-");
            out.push_back(line);
        }
        return out;
    }
    static std::vector<std::vector<std::string>> cells(const ui::Control& grid) {
        return gridCells(grid);
    }

    // A trigger that fails every insert into `table`: the second write of a save then fails.
    void failInserts(const std::string& table) {
        h.exec("create trigger fail_" + table + " before insert on " + table +
               " begin select raise(abort, 'disk full'); end");
    }
    void failUpdates(const std::string& table) {
        h.exec("create trigger failu_" + table + " before update on " + table +
               " begin select raise(abort, 'disk full'); end");
    }
};

}  // namespace velk::testing
