// Gradation: the application window (month warnings, one row per group and grade, the grid of
// pending applications) and the pass window (month and date refusals, the pass itself).
#include "accounts/savings/frmAchPass.h"
#include "accounts/savings/frmAchievement.h"

#include "accounts_fixture.h"

namespace velk::testing {
namespace {

using accounts::frmAchievement;
using accounts::frmAchPass;
using DT = regional::DateTime;

// Both windows work on the same Achievements table, so a test can seed rows with application(),
// drive a window through applyFor() or passFor(), and read the outcome back with achievements().
// The two drivers return the texts of the messages the save raised; an empty vector means the save
// said nothing, which does not by itself prove that a row was written.
class AchievementTest : public AccountsTest {
protected:
    frmAchievement& apply() { return openByName<frmAchievement>("frmAchievement"); }
    frmAchPass& pass() { return openByName<frmAchPass>("frmAchPass"); }

    // An empty group or grade leaves that control as it stands instead of clearing it, so a value
    // from an earlier refused call on the same window is still there for the next one.
    std::vector<std::string> applyFor(frmAchievement& f, const std::string& group,
                                      const std::string& grade, const DT& date) {
        if (!group.empty()) pickGroup(f.txtGrpCode, group);
        if (!grade.empty()) h.robot().pick(f.cmbGrade, grade);
        h.robot().setDate(f.dtpAchDt, date);
        // Cleared after the entries are made and just before the click, so that texts() holds what
        // the save itself reported.
        h.app().clearMessages();
        h.robot().click(f.cmdSave);
        return texts();
    }
    // Unlike the group in applyFor(), the item is set even when it is empty, and it need not be an
    // entry of the list: the refusal cases pass texts such as "Gone = 99999".
    std::vector<std::string> passFor(frmAchPass& f, const std::string& item,
                                     const std::string& grade, const DT& date) {
        choose(f.cmbGrpDtls, item);
        if (!grade.empty()) h.robot().pick(f.cmbGrade, grade);
        h.robot().setDate(f.dtpAchDt, date);
        h.app().clearMessages();
        h.robot().click(f.cmdSave);
        return texts();
    }
    // Writes a row directly, without the window's checks, so a test can set up states such as an
    // application passed long ago. Status "D" is a pending application and "A" a passed one.
    // Without a pass date a default db::Value is bound, which achievements() shows as "-".
    void application(const std::string& group, const std::string& grade, const std::string& on,
                     const std::string& status = "D", const std::string& passed = "") {
        h.exec("insert into Achievements (Gradation, ApplyDt, Group_Code, Status, AchDate) "
               "values (?,?,?,?,?)",
               {grade, on, group, status, passed.empty() ? db::Value() : db::Value(passed)});
    }
    // One string per row with the columns joined by "|". Sorting by rowid gives insertion order,
    // so an update keeps a row's place in the list while an extra insert would show up at the end.
    std::vector<std::string> achievements() {
        return rows("select Gradation, ApplyDt, Group_Code, Status, AchDate from Achievements "
                    "order by rowid");
    }
};

TEST_F(AchievementTest, ApplyWindowOpensFromItsMenuItemWithThePendingApplications) {
    application("01021", "Grade-II", "2024-02-01", "D");
    application("01011", "Grade-I", "2023-09-01", "A", "2023-10-01");
    application("01012", "Grade-I", "2024-05-01", "D");
    h.loginAs(Harness::kUser, Harness::kPassword, "01", "01");
    auto& f = fromMenu<frmAchievement>("mnuAchApply");
    EXPECT_EQ(f.caption, "Grdation Apply");
    EXPECT_EQ(f.kind(), ui::FormKind::MdiChild);
    EXPECT_FALSE(f.minButton || f.maxButton || f.showInTaskbar);
    EXPECT_EQ((std::pair{f.width, f.height}), (std::pair{5415, 5745}));
    EXPECT_EQ(f.cmbGrade.style, ui::ComboStyle::DropdownList);
    EXPECT_EQ(f.cmbGrade.items(), (std::vector<std::string>{"Grade-I", "Grade-II"}));
    EXPECT_EQ((std::vector<std::string>{f.Label1.caption, f.Label2.caption, f.Label3.caption,
                                        f.Frame1.caption}),
              (std::vector<std::string>{"Group Code", "Gradation", " App Date", " Details"}));
    EXPECT_EQ(f.activeControl(), &f.txtGrpCode);
    EXPECT_EQ(f.dtpAchDt.value(), (DT{2024, 6, 15}));
    const auto grid = cells(f.grdAchDtls);
    // Header, the two pending applications and a closing empty row make 4; the passed application
    // of 01011 is left out. The size is asserted because the lines below index into the grid.
    ASSERT_EQ(grid.size(), 4u);
    EXPECT_EQ(grid[0], (std::vector<std::string>{"Gradation", "ApplyDt", "Group_Code", "Status",
                                                 "AchDate"}));
    EXPECT_EQ(grid[1][2], "01021");
    // The stored 2024-05-01 is displayed day first, and the missing pass date becomes an empty
    // cell.
    EXPECT_EQ(grid[2], (std::vector<std::string>{"Grade-I", "01/05/2024", "01012", "D", ""}));
}

TEST_F(AchievementTest, TabOrderAndEnterOnSave) {
    auto& f = apply();
    // Five steps from txtGrpCode end on txtGrpCode again, which shows that the order is a closed
    // ring with no further stop in it.
    EXPECT_EQ(tabWalk(f, 5), (std::vector<std::string>{"cmbGrade", "dtpAchDt", "cmdSave",
                                                        "grdAchDtls", "txtGrpCode"}));
    pickGroup(f.txtGrpCode, "01021");
    h.robot().pick(f.cmbGrade, "Grade-I");
    h.robot().focus(f.cmdSave);
    h.robot().enter();
    // A count of 1 shows that Enter on the focused button saves, and does so once.
    EXPECT_EQ(count("Achievements"), "1");
    h.robot().close(f);
    // Opened after the application has been saved, because the entry picked below stems from that
    // pending row.
    auto& p = pass();
    EXPECT_EQ(p.activeControl(), &p.cmbGrpDtls);
    EXPECT_EQ(tabWalk(p, 5), (std::vector<std::string>{"cmbGrade", "dtpAchDt", "cmdSave",
                                                        "grdAchDtls", "cmbGrpDtls"}));
    h.robot().pick(p.cmbGrpDtls, "O'Brien Sangha = 01021");
    h.robot().pick(p.cmbGrade, "Grade-I");
    h.robot().focus(p.cmdSave);
    h.robot().enter();
    EXPECT_EQ(rows("select Status from Achievements"), (std::vector<std::string>{"A"}));
}

// Months since formation by calendar months: the warnings at 6 and 12, the row saved anyway.
TEST_F(AchievementTest, MonthRuleOnlyWarns) {
    // The day of the month plays no part in the count. 01012 was formed on 10/01/2024, so
    // 31/07/2024 counts as 7 - 1 = 6 although almost seven months have gone by; 01011, formed on
    // 31/01/2023, also reaches 6 on 01/07/2023 after little more than five. Grade-I is warned at 6
    // and not at 7, Grade-II at 12 and not at 13. The five group and grade pairs differ, since a
    // repeated pair would write no row.
    struct Case {
        std::string group, grade;
        DT date;
        bool warned;
    } cases[] = {
        {"01012", "Grade-I", {2024, 7, 31}, true},    // 10/01 to 31/07: 6 months
        {"01012", "Grade-II", {2025, 1, 1}, true},    // 12 months
        {"01011", "Grade-I", {2023, 7, 1}, true},     // 31/01 to 01/07: 6
        {"01011", "Grade-II", {2024, 2, 1}, false},   // 13
        {"01021", "Grade-I", {2022, 10, 1}, false},   // 7
    };
    for (const auto& c : cases) {
        auto& f = apply();
        const auto shown = applyFor(f, c.group, c.grade, c.date);
        if (c.warned) {
            EXPECT_EQ(shown, (std::vector<std::string>{"The Criteria is not matching for " +
                                                       c.grade}))
                << c.group << c.grade;
            EXPECT_EQ(last().title, "Gradation");
            EXPECT_EQ(last().icon, vbCritical);
        } else {
            EXPECT_TRUE(shown.empty()) << c.group << c.grade;
        }
        // Emptied boxes mark a completed save, and they are expected after a warning just as
        // without one.
        EXPECT_EQ(f.txtGrpCode.text(), "");
        EXPECT_EQ(f.cmbGrade.text(), "");
        h.robot().close(f);
    }
    // Five rows in the order of the cases: the three warned applications were stored like the
    // others, as pending and without a pass date.
    EXPECT_EQ(achievements(), (std::vector<std::string>{
                                  "Grade-I|2024-07-31|01012|D|-", "Grade-II|2025-01-01|01012|D|-",
                                  "Grade-I|2023-07-01|01011|D|-", "Grade-II|2024-02-01|01011|D|-",
                                  "Grade-I|2022-10-01|01021|D|-"}));
}

TEST_F(AchievementTest, SaveRefreshesTheGridAndADuplicateWritesNothing) {
    application("01011", "Grade-I", "2023-09-01", "A", "2023-10-01");
    auto& f = apply();
    EXPECT_EQ(f.grdAchDtls.rows(), 2);  // grid without pending rows: header and empty row
    EXPECT_TRUE(applyFor(f, "01021", "Grade-I", {2024, 1, 1}).empty());
    // Now header, the new pending row and the empty row. The passed application of 01011 still
    // does not count.
    EXPECT_EQ(f.grdAchDtls.rows(), 3);
    EXPECT_EQ(f.grdAchDtls.textMatrix(1, 2), "01021");
    EXPECT_EQ(f.lblGrpName.caption, "O'Brien Sangha");  // kept by the clear
    // A second application, pending or passed, changes nothing and says nothing.
    EXPECT_TRUE(applyFor(f, "01021", "Grade-I", {2024, 3, 1}).empty());
    EXPECT_TRUE(applyFor(f, "01011", "Grade-I", {2024, 3, 1}).empty());
    // The row of 01021 keeps its first date, 2024-01-01, so the repeated application neither added
    // a row nor moved the date to March. The passed row of 01011 is likewise untouched.
    EXPECT_EQ(achievements(), (std::vector<std::string>{"Grade-I|2023-09-01|01011|A|2023-10-01",
                                                        "Grade-I|2024-01-01|01021|D|-"}));
    EXPECT_EQ(f.txtGrpCode.text(), "");
}

TEST_F(AchievementTest, ApplyRefusalsAndAGradeWithoutRule) {
    auto& f = apply();
    // With both entries blank the message is "Select Value"; once the grade is filled it changes
    // to "Enter Value". The grade is therefore tested before the group code.
    EXPECT_EQ(applyFor(f, "", "", {2024, 1, 1}), (std::vector<std::string>{"Select Value"}));
    EXPECT_EQ(applyFor(f, "", "Grade-I", {2024, 1, 1}), (std::vector<std::string>{"Enter Value"}));
    EXPECT_EQ(count("Achievements"), "0");
    // A code whose group is not registered (the last pick, the picker closed): refused.
    h.connect().strSelGrpCode = "99999";
    // No group is picked here, so the box takes over the code remembered in strSelGrpCode. The
    // grade is still Grade-I from the refused save above, which is why both values are asserted
    // before the click.
    pickGroup(f.txtGrpCode, "");
    ASSERT_EQ(f.txtGrpCode.text(), "99999");
    ASSERT_EQ(f.cmbGrade.text(), "Grade-I");
    h.app().clearMessages();
    h.robot().click(f.cmdSave);
    expectLast("Select Value", vbCritical, "");
    EXPECT_EQ(count("Achievements"), "0");
    h.robot().close(f);
    // Added while the window is closed, so that the one opened next can offer the new grade. On
    // 2024-01-11 the group 01012 is one day old, 0 calendar months, and still no warning appears:
    // a grade other than the two with a month rule is saved without that test.
    h.exec("insert into Gradation (Gradation) values ('Grade-III')");
    auto& g = apply();
    EXPECT_TRUE(applyFor(g, "01012", "Grade-III", {2024, 1, 11}).empty());
    EXPECT_EQ(count("Achievements"), "1");
}

TEST_F(AchievementTest, FailedApplicationInsertIsReportedAndLeavesNothing) {
    failInserts("Achievements");
    auto& f = apply();
    const auto shown = applyFor(f, "01021", "Grade-I", {2024, 1, 1});
    ASSERT_EQ(shown.size(), 1u);
    // The message is searched for the database's own words, as the text around them is not part of
    // what is tested.
    EXPECT_NE(shown[0].find("disk full"), std::string::npos);
    EXPECT_EQ(count("Achievements"), "0");
    // A transaction left open after the error would hold the database and get in the way of the
    // next save. The code box keeps its text, so the user can try again.
    EXPECT_FALSE(h.connect().gConnection->inTransaction());
    EXPECT_EQ(f.txtGrpCode.text(), "01021");
}

TEST_F(AchievementTest, PassWindowListsThePendingGroupsAndThePassedOnesOfAGrade) {
    application("01021", "Grade-I", "2022-09-01", "A", "2022-10-01");
    application("01021", "Grade-II", "2024-02-01", "D");
    application("01011", "Grade-I", "2023-09-01", "D");
    application("01011", "Grade-II", "2024-02-01", "D");
    h.loginAs(Harness::kUser, Harness::kPassword, "01", "01");
    auto& f = fromMenu<frmAchPass>("mnuAchPass");
    EXPECT_EQ(f.caption, "Gradation Passed");
    EXPECT_EQ((std::pair{f.width, f.height}), (std::pair{5400, 5790}));
    EXPECT_FALSE(f.minButton || f.maxButton || f.showInTaskbar);
    EXPECT_EQ((std::vector<std::string>{f.Label1.caption, f.Label2.caption, f.Label3.caption}),
              (std::vector<std::string>{"Group Code", "Gradation", " Ach Date"}));
    // The list has one entry per pending application, not per group: 01011 waits for two grades
    // and appears twice, while 01021 appears once, for Grade-II, its passed Grade-I adding
    // nothing.
    EXPECT_EQ(f.cmbGrpDtls.items(),
              (std::vector<std::string>{"ASHA = 01011", "ASHA = 01011", "O'Brien Sangha = 01021"}));
    EXPECT_EQ(f.grdAchDtls.textMatrix(0, 0), "");
    h.robot().pick(f.cmbGrade, "Grade-I");
    h.robot().tab();
    // The grid is the counterpart of the list: it shows passed applications of the chosen grade.
    // The Grade-I of 01011 is still pending and so is missing.
    EXPECT_EQ(cells(f.grdAchDtls),
              (std::vector<std::vector<std::string>>{
                  {"Group_Name", "Gradation", "ApplyDt", "AchDate"},
                  {"O'Brien Sangha", "Grade-I", "01/09/2022", "01/10/2022"},
                  {"", "", "", ""}}));
    // A pass changes neither the list nor the grid.
    EXPECT_TRUE(passFor(f, "ASHA = 01011", "Grade-I", {2024, 1, 5}).empty());
    EXPECT_EQ(f.cmbGrpDtls.listCount(), 3);
    EXPECT_EQ(f.grdAchDtls.rows(), 3);
    EXPECT_EQ(rows("select Status, AchDate from Achievements where Group_Code='01011' and "
                   "Gradation='Grade-I'"),
              (std::vector<std::string>{"A|2024-01-05"}));
    EXPECT_EQ(f.cmbGrpDtls.text(), "");
    EXPECT_EQ(f.cmbGrade.text(), "");
}

TEST_F(AchievementTest, PassMonthAndDateRules) {
    application("01012", "Grade-I", "2024-01-10", "D");   // formed 10/01/2024
    application("01012", "Grade-II", "2024-01-10", "D");
    application("01011", "Grade-I", "2023-06-20", "D");   // formed 31/01/2023
    // Here the month rule refuses instead of warning, and its limit lies one month lower than in
    // the application window. For 01012, formed in January 2024, 30/06 counts 5 and is refused
    // while 01/07 counts 6 and passes; for Grade-II 31/12 counts 11 and 01/01/2025 counts 12. The
    // refused cases come first, so the same applications must still be pending when the accepted
    // dates follow.
    struct Case {
        std::string item, grade;
        DT date;
        std::string shown, title;
    } cases[] = {
        {"JABA = 01012", "Grade-I", {2024, 6, 30}, "The Criteria is not matching for Grade-I",
         "Gradation"},
        {"JABA = 01012", "Grade-II", {2024, 12, 31}, "The Criteria is not matching for Grade-II",
         "Gradation"},
        {"ASHA = 01011", "Grade-I", {2023, 7, 1}, "", ""},  // 31/01 to 01/07: 6, accepted
        {"JABA = 01012", "Grade-I", {2024, 7, 1}, "", ""},
        {"JABA = 01012", "Grade-II", {2025, 1, 1}, "", ""},
    };
    for (const auto& c : cases) {
        auto& f = pass();
        const auto shown = passFor(f, c.item, c.grade, c.date);
        if (c.shown.empty()) {
            EXPECT_TRUE(shown.empty()) << c.item << c.grade;
            EXPECT_EQ(f.cmbGrpDtls.text(), "");
        } else {
            EXPECT_EQ(shown, std::vector<std::string>{c.shown}) << c.item << c.grade;
            EXPECT_EQ(last().title, c.title);
            EXPECT_EQ(f.cmbGrpDtls.text(), c.item);  // the entries stay
        }
        h.robot().close(f);
    }
    // The rows stand in the order they were inserted, not in the order of passing: 01011 was
    // passed first and is still last.
    EXPECT_EQ(achievements(), (std::vector<std::string>{"Grade-I|2024-01-10|01012|A|2024-07-01",
                                                        "Grade-II|2024-01-10|01012|A|2025-01-01",
                                                        "Grade-I|2023-06-20|01011|A|2023-07-01"}));
}

TEST_F(AchievementTest, PassDateAgainstTheApplicationDate) {
    application("01021", "Grade-I", "2024-03-10", "D");
    auto& f = pass();
    // One day before the application is refused, the day itself is accepted below, although the
    // message says "greater". The group is about two years old by then, so the month rule does not
    // interfere.
    EXPECT_EQ(passFor(f, "O'Brien Sangha = 01021", "Grade-I", {2024, 3, 9}),
              (std::vector<std::string>{"Achievement Date must be greater then Apply Date"}));
    EXPECT_EQ(last().title, "Wrong Achievement Date");
    EXPECT_EQ(last().icon, vbCritical);
    EXPECT_EQ(rows("select Status from Achievements"), (std::vector<std::string>{"D"}));
    EXPECT_TRUE(passFor(f, "O'Brien Sangha = 01021", "Grade-I", {2024, 3, 10}).empty());
    EXPECT_EQ(achievements(), (std::vector<std::string>{"Grade-I|2024-03-10|01021|A|2024-03-10"}));
}

// A group listed for its pending Grade-II, saved with the Grade-I it passed already: the pass
// date is overwritten.
TEST_F(AchievementTest, PassOverwritesAnEarlierPass) {
    application("01021", "Grade-I", "2022-09-01", "A", "2022-10-01");
    application("01021", "Grade-II", "2024-02-01", "D");
    auto& f = pass();
    // The row is found by group and grade, not by the application that put the entry into the
    // list. So the Grade-I row gets the new date and the pending Grade-II stays as it is.
    EXPECT_TRUE(passFor(f, "O'Brien Sangha = 01021", "Grade-I", {2024, 4, 4}).empty());
    EXPECT_EQ(achievements(), (std::vector<std::string>{"Grade-I|2022-09-01|01021|A|2024-04-04",
                                                        "Grade-II|2024-02-01|01021|D|-"}));
}

TEST_F(AchievementTest, PassRefusalsWriteNothing) {
    application("01011", "Grade-I", "2023-09-01", "D");
    // The titles tell the stages apart: a blank entry has "Blank VAlue", a text that yields no
    // registered group has an empty title, and a known group without an application for the grade
    // has "Achievement". The item with SQL in its code part must count as just another unknown
    // code. The date used, 2024-05-01, meets the month and date rules for 01011, so neither can be
    // the cause of a refusal.
    struct Case {
        std::string item, grade, text, title;
    } cases[] = {
        {"", "Grade-I", "Select Value", "Blank VAlue"},
        {"ASHA = 01011", "", "Select Value", "Blank VAlue"},
        {"ASHA", "Grade-I", "Select Value", ""},            // typed, no code
        {"ASHA = ", "Grade-I", "Select Value", ""},
        {"Gone = 99999", "Grade-I", "Select Value", ""},    // no such group
        {"X = '; drop table Achievements; --", "Grade-I", "Select Value", ""},
        {"ASHA = 01011", "Grade-II", "No application of this group for this grade",
         "Achievement"},
    };
    for (const auto& c : cases) {
        auto& f = pass();
        EXPECT_EQ(passFor(f, c.item, c.grade, {2024, 5, 1}), std::vector<std::string>{c.text})
            << c.item << c.grade;
        EXPECT_EQ(last().title, c.title) << c.item;
        EXPECT_EQ(last().icon, vbCritical);
        EXPECT_EQ(f.cmbGrpDtls.text(), c.item);
        // Read in each round, so an unwanted write is reported under the case that caused it.
        EXPECT_EQ(achievements(), (std::vector<std::string>{"Grade-I|2023-09-01|01011|D|-"}));
        h.robot().close(f);
    }
}

TEST_F(AchievementTest, FailedPassIsReportedAndLeavesTheApplication) {
    application("01011", "Grade-I", "2023-09-01", "D");
    // Set after the application is in place. The save then fails in its update, and the row must
    // come out as pending, without a date and with no transaction left open.
    failUpdates("Achievements");
    auto& f = pass();
    const auto shown = passFor(f, "ASHA = 01011", "Grade-I", {2024, 5, 1});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("disk full"), std::string::npos);
    EXPECT_EQ(achievements(), (std::vector<std::string>{"Grade-I|2023-09-01|01011|D|-"}));
    EXPECT_FALSE(h.connect().gConnection->inTransaction());
}

}  // namespace
}  // namespace velk::testing
