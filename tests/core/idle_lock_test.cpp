// A program left with its windows open holds nothing on the file: the other program can save,
// and BackUp can copy, however long the windows stay on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core_support.h"

namespace velk::testing {
namespace {

TEST(IdleWindows, AnOpenWindowHoldsNoLockOnTheFile) {
    Harness h;
    h.exec("insert into District values ('01', 'Bankura')");
    h.exec("insert into Block (Block_Code, Block_Name, District_Code) values ('01', 'Onda', '01')");
    h.exec("insert into GroupDtls (Group_Code, Group_Name, FormDate, District_Code, Block_Code) "
           "values ('01011', 'Asha', '2020-01-10', '01', '01'), "
           "('01012', 'Jaba', '2020-01-10', '01', '01')");
    // More groups than a grid reads in one page: the pages it has not shown are not held open.
    h.exec("with recursive n(i) as (select 100 union all select i + 1 from n where i < 2600) "
           "insert into GroupDtls (Group_Code, Group_Name, District_Code, Block_Code) "
           "select '0101' || i, 'Group ' || i, '01', '01' from n");
    h.exec("insert into SavApp (Group_Code, SavAcNo, Date, AcBal, Type) values "
           "('01011', 'SB-1', '2020-02-01', 10, 'SAV'), ('01011', 'CC-1', '2020-02-01', 0, 'CC')");
    h.loginAs(Harness::kUser, Harness::kPassword, "01", "01");
    auto other = db::Connection::open(h.dbPath());
    other->execute("PRAGMA busy_timeout = 0");
    std::vector<std::string> holding, opened;
    for (const std::string& name : h.app().windowNames()) {
        try {
            h.open(name);
        } catch (const std::exception&) {
            continue;  // a modal window needs its script; it is not left open
        }
        opened.push_back(name);
        try {
            other->execute("BEGIN EXCLUSIVE");
            other->execute("ROLLBACK");
        } catch (const db::Error&) {
            holding.push_back(name);
        }
    }
    EXPECT_GT(opened.size(), 40u);
    EXPECT_EQ(holding, std::vector<std::string>{});
}

}  // namespace
}  // namespace velk::testing
