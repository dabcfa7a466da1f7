// A harness logged in on district 01 with its masters and four groups, for the report windows:
//   ASHA  (0101001) Onda / Onda GP / Mouza A, a savings account SB-11 and a CC account
//   JABA  (0101002) Onda / Onda GP / a village without a name, only a CC account
//   MALA  (0102001) Bishnupur / Bishnupur GP / Mouza B, two savings accounts
//   RUPA  (0103001) a block, GP and village that are not registered
// and one group of district 02 that no report of district 01 shows.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "reports/ReportWindow.h"
#include "support/harness.h"

namespace velk::testing {

class ReportTest : public ::testing::Test {
protected:
    Harness h;

    void SetUp() override {
        h.exec("insert into District (District_Code, District_Name) values ('01','Bankura'), ('02','Purulia')");
        h.exec("insert into Block (District_Code, Block_Code, Block_Name) values "
               "('01','01','Onda'), ('01','02','Bishnupur'), ('02','01','Hura')");
        h.exec("insert into GP (District_Code, Block_Code, GP_Code, GP_Name) values "
               "('01','01','1','Onda GP'), ('01','01','2','Ramsagar'), ('01','02','4','Bishnupur GP')");
        h.exec("insert into Village (District_Code, Block_Code, GP_Code, Village_Code, Village_Name) values "
               "('01','01','1','1','Mouza A'), ('01','01','1','3',NULL), ('01','02','4','2','Mouza B')");
        addGroup("0101001", "ASHA", "01", "01", "1", "1", "2020-05-17", 4, 6);
        addGroup("0101002", "JABA", "01", "01", "1", "3", "2019-01-02", 0, 12);
        addGroup("0102001", "MALA", "01", "02", "4", "2", "2018-03-04", 10, 0);
        addGroup("0103001", "RUPA", "01", "03", "9", "9", "2021-07-08", 3, 3);
        addGroup("0201001", "OTHER", "02", "01", "1", "1", "2021-07-08", 1, 1);
        h.exec("insert into SavApp (Group_Code, SavAcNo, Type, Date) values "
               "('0101001','CC-1','CC','2020-06-01'), ('0101001','SB-11','SAV','2020-06-02'), "
               "('0101002','CC-2','CC','2020-06-03'), ('0102001','SB-21','SAV','2018-04-01'), "
               "('0102001','SB-22','SAV','2018-05-01')");
        h.loginAs(Harness::kUser, Harness::kPassword, "01", "01");
        h.app().clearMessages();
    }

    void addGroup(const std::string& code, const std::string& name, const std::string& d,
                  const std::string& b, const std::string& gp, const std::string& v,
                  const std::string& formed, int men, int women) {
        h.exec("insert into GroupDtls (Group_Code, Group_Name, District_Code, Block_Code, GP_Code, "
               "Village_Code, FormDate, SansadNo, BkVill, MMem, WMem, TotMem, SCMem, STMem, OBCMem, "
               "MinrMem, DisMem, Illt, Pry, V2X, AbvX, BPLMem, SavprMem, ClusterName, SubClusterName) "
               "values (?, ?, ?, ?, ?, ?, ?, 'XIV', 'Y', ?, ?, ?, 2, 1, 3, 1, 0, 2, 3, 4, 1, 5, 50, "
               "'EAST', '0')",
               {code, name, d, b, gp, v, formed, men, women, men + women});
    }

    template <class W = reports::ReportWindow>
    W& openReport(const std::string& menuItem, const std::string& window) {
        h.menu(menuItem);
        return static_cast<W&>(h.window(window));
    }

    // Picks the item with this text with the mouse (typing the text when no item has it); the
    // list keeps the focus, so the next list chosen or Print runs its LostFocus.
    void choose(ui::ComboBox& list, const std::string& text) {
        h.robot().focus(list);  // the list that had the focus is left first: its cascade fills
        const auto items = list.items();
        if (std::find(items.begin(), items.end(), text) != items.end()) h.robot().pick(list, text);
        else h.robot().retype(list, text);
    }

    // Print, then the 101 ticks of the progress timer.
    void printAndWait(reports::ReportWindow& f) {
        h.robot().click(f.cmdPrint);
        h.robot().advance(101 * 50);
    }

    // The messages from `from` on, as text.
    std::vector<std::string> texts(size_t from = 0) const {
        std::vector<std::string> out;
        for (size_t i = from; i < h.messages().size(); ++i) out.push_back(h.messages()[i].text);
        return out;
    }
};

}  // namespace velk::testing
