// A harness logged in on district 01 (Bankura) for the consolidated windows, on 15/01/2008:
//
//   group    code     columns (dist/block/GP/vill)  type   formed      savings accounts
//   ASHA     0101001  01/01/1/1                      2      31/08/2007  SB-11 1000 (bank 001), CC-1
//   JABA     0101002  01/01/1/1                      1      01/07/2007  SB-12 250.5 (bank 002), PF-1
//   MALA     0102001  01/02/1/2                      3      15/01/2008  SB-21 300, SB-22 200 (bank 009, none)
//   KALI     0102002  01/02/1/2                      4      none        none; 2 BPL, every other count empty
//   RUPA     0909001  01/09/9/9                      2      01/01/2006  SB-41 100 (code names no district, no block)
//   LATA     0102003  01/01/1/1                      2      01/09/2007  SB-51 50 (code says Bishnupur)
//   NITA     0103001  01/03/1/1                      3      01/12/2007  SB-61 25 (the second block named Onda)
//   OTHER    0201001  02/01/3/5                      2      01/03/2008  SB-31 700
//
// Blocks of 01: Onda=01, Bishnupur=02, Onda=03; of 02: Hura=01. GPs by block code 01: Onda GP=1,
// Ramsagar=2 and Hura GP=3 (district 02). Villages by GP code 1: Mouza A=1, Mouza B=2.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/golden.h"
#include "support/harness.h"

namespace velk::testing {

// Message boxes as the headless front end answers them, each with the clock's millisecond.
class ClockedFrontend : public ui::HeadlessFrontend {
public:
    explicit ClockedFrontend(ui::Application& app) : app_(app) {}
    std::vector<std::pair<std::string, long long>> shown;
    std::function<void(const ui::Message&)> onBox;  // runs while the box is open
    int messageBox(const ui::Message& m) override {
        shown.emplace_back(m.text, app_.millis());
        if (onBox) onBox(m);
        return HeadlessFrontend::messageBox(m);
    }

private:
    ui::Application& app_;
};

class ConsReportTest : public ::testing::Test {
protected:
    Harness h;
    ClockedFrontend* clocked = nullptr;

    void SetUp() override {
        h.exec("insert into District (District_Code, District_Name) values ('01','Bankura'), ('02','Purulia')");
        h.exec("insert into Block (District_Code, Block_Code, Block_Name) values "
               "('01','01','Onda'), ('01','02','Bishnupur'), ('02','01','Hura'), ('01','03','Onda')");
        h.exec("insert into GP (District_Code, Block_Code, GP_Code, GP_Name) values "
               "('01','01','1','Onda GP'), ('01','01','2','Ramsagar'), ('02','01','3','Hura GP'), "
               "('01','02','4','Bishnupur GP')");
        h.exec("insert into Village (District_Code, Block_Code, GP_Code, Village_Code, Village_Name) values "
               "('01','01','1','1','Mouza A'), ('01','02','1','2','Mouza B'), ('02','01','3','5','Hura Mouza')");
        h.exec("insert into BankMaster (BankCode, BankName) values ('001','STATE BANK'), ('002','UCO BANK')");
        //        code       name     d     b     gp   v    type formed        M  W  Tot SC ST OBC BPL Dis
        addGroup("0101001", "ASHA", "01", "01", "1", "1", 2, "2007-08-31", {0, 10, 10, 2, 1, 3, 4, 1});
        addGroup("0101002", "JABA", "01", "01", "1", "1", 1, "2007-07-01", {8, 0, 8, 1, 0, 2, 3, 0});
        addGroup("0102001", "MALA", "01", "02", "4", "2", 3, "2008-01-15", {5, 6, 11, 3, 2, 1, 5, 2});
        h.exec("insert into GroupDtls (Group_Code, Group_Name, District_Code, Block_Code, GP_Code, "
               "Village_Code, Stat_Code, BPLMem) values ('0102002', 'KALI', '01', '02', '4', '2', 4, 2)");
        addGroup("0909001", "RUPA", "01", "09", "9", "9", 2, "2006-01-01", {0, 7, 7, 0, 0, 0, 1, 0});
        addGroup("0102003", "LATA", "01", "01", "1", "1", 2, "2007-09-01", {0, 9, 9, 1, 1, 1, 1, 1});
        addGroup("0103001", "NITA", "01", "03", "1", "1", 3, "2007-12-01", {2, 2, 4, 0, 0, 0, 0, 0});
        addGroup("0201001", "OTHER", "02", "01", "3", "5", 2, "2008-03-01", {0, 12, 12, 4, 4, 4, 4, 4});
        h.exec("insert into SavApp (Group_Code, SavAcNo, Type, AcBal, Bank_Code, Branch) values "
               "('0101001','CC-1','CC',500,'01011001','Onda'), "
               "('0101001','SB-11','SAV',1000,'01011001','Onda'), "
               "('0101002','SB-12','SAV',250.5,'01011002','Onda Bazar'), "
               "('0101002','PF-1','PF',99,'01011002','Onda Bazar'), "
               "('0102001','SB-21','SAV',300,'01021009','Bishnupur'), "
               "('0909001','SB-41','SAV',100,'09099001',NULL), "
               "('0102001','SB-22','SAV',200,'01021009','Bishnupur'), "
               "('0102003','SB-51','SAV',50,'01011002','Onda Bazar'), "
               "('0103001','SB-61','SAV',25,'01031001','Onda'), "
               "('0201001','SB-31','SAV',700,'02013001','Hura')");
        h.loginAs(Harness::kUser, Harness::kPassword, "01", "01");
        auto f = std::make_unique<ClockedFrontend>(h.app());
        clocked = f.get();
        h.app().setFrontend(std::move(f));
        h.app().clearMessages();
    }

    void addGroup(const std::string& code, const std::string& name, const std::string& d,
                  const std::string& b, const std::string& gp, const std::string& v, int type,
                  const std::string& formed, std::vector<int> n) {
        h.exec("insert into GroupDtls (Group_Code, Group_Name, District_Code, Block_Code, GP_Code, "
               "Village_Code, Stat_Code, FormDate, MMem, WMem, TotMem, SCMem, STMem, OBCMem, BPLMem, "
               "DisMem) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {code, name, d, b, gp, v, type, formed, n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7]});
    }

    // Picks the item with this text with the mouse (typing the text when no item has it); the
    // list keeps the focus, so the next list chosen or Print runs its LostFocus.
    void choose(ui::ComboBox& list, const std::string& text) {
        h.robot().focus(list);
        const auto items = list.items();
        if (std::find(items.begin(), items.end(), text) != items.end()) h.robot().pick(list, text);
        else h.robot().retype(list, text);
    }

    static ui::ComboBox& list(ui::Form& f, const char* name) {
        return static_cast<ui::ComboBox&>(f.control(name));
    }

    // Freshly loaded: four empty texts, the working district the one item, nothing else listed.
    void expectFreshLists(ui::Form& f) {
        EXPECT_TRUE(f.control("frOthers").enabled);
        EXPECT_TRUE(list(f, "cmbDistrict").hasFocus());
        EXPECT_EQ(list(f, "cmbDistrict").items(), std::vector<std::string>{"Bankura=01"});
        for (const char* n : {"cmbDistrict", "cmbBlock", "cmbGP", "cmbVill"}) EXPECT_EQ(list(f, n).text(), "") << n;
        for (const char* n : {"cmbBlock", "cmbGP", "cmbVill"}) EXPECT_EQ(list(f, n).listCount(), 0) << n;
    }

    // The names of the first `n` controls Tab reaches from the one with the focus.
    std::vector<std::string> tabStops(ui::Form& f, int n) {
        std::vector<std::string> order;
        for (int i = 0; i < n; ++i) {
            order.push_back(f.activeControl()->name());
            h.robot().tab();
        }
        return order;
    }

    // The cascades of both windows: GPs by the block code alone, villages by the GP code alone,
    // appended without emptying; a text without "=" says "Select Value" and appends nothing.
    void expectCascades(ui::Form& f) {
        auto &district = list(f, "cmbDistrict"), &block = list(f, "cmbBlock"),
             &gp = list(f, "cmbGP"), &vill = list(f, "cmbVill");
        choose(district, "Bankura=01");
        choose(block, "Onda=01");
        EXPECT_EQ(block.items(), (std::vector<std::string>{"Onda=01", "Bishnupur=02", "Onda=03"}));
        choose(gp, "Onda GP=1");
        EXPECT_EQ(gp.items(), (std::vector<std::string>{"Onda GP=1", "Ramsagar=2", "Hura GP=3"}));
        h.robot().focus(vill);
        EXPECT_EQ(vill.items(), (std::vector<std::string>{"Mouza A=1", "Mouza B=2"}));
        h.robot().focus(district);
        h.robot().tab();  // the district left again: its blocks once more
        EXPECT_EQ(block.listCount(), 6);
        EXPECT_EQ(block.text(), "Onda=01");
        EXPECT_TRUE(h.messages().empty());
        h.robot().retype(block, "Onda");  // typed without "="
        h.robot().focus(vill);
        h.robot().retype(district, "");
        h.robot().tab();
        EXPECT_EQ(texts(), (std::vector<std::string>{"Select Value", "Select Value"}));
        for (const auto& m : h.messages()) {
            EXPECT_EQ(m.icon, vbCritical);
            EXPECT_EQ(m.title, "");
        }
        EXPECT_EQ(gp.listCount(), 3);
        EXPECT_EQ(block.listCount(), 6);
    }

    std::vector<std::string> texts(size_t from = 0) const {
        std::vector<std::string> out;
        for (size_t i = from; i < h.messages().size(); ++i) out.push_back(h.messages()[i].text);
        return out;
    }

    // Compares a page model with its golden file beside the tests.
    static void expectGolden(const std::string& text, const std::string& file) {
        expectGoldenText(text, "tests/reports/" + file);
    }
};

}  // namespace velk::testing
