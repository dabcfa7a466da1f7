// The status register behind the hidden menu item: every save adds a type under the next code.
#include "registers/frmStatus.h"

#include "masters_support.h"

namespace velk::masters_test {
namespace {

using registers::frmStatus;

// Each test runs on a harness of its own, with the designation and working district set directly
// by the base class, so no login takes place unless a test asks for one.
class StatusTest : public MasterTest {
protected:
    frmStatus& open() {
        h.open("frmStatus");
        return h.window<frmStatus>();
    }
    // Retyping replaces whatever the box holds, so a save does not depend on the text left by the
    // one before.
    void save(frmStatus& f, const std::string& type) {
        robot().retype(f.txtType, type);
        robot().click(f.cmdSave);
    }
};

TEST_F(StatusTest, WindowAsDesignedShowsTheSuppliedTypes) {
    auto& f = open();
    EXPECT_EQ(f.caption, "Status Master");
    EXPECT_EQ(f.borderStyle, ui::BorderStyle::FixedDialog);
    EXPECT_EQ(f.width, 5505);
    EXPECT_EQ(f.height, 5265);
    EXPECT_EQ(f.kind(), ui::FormKind::MdiChild);
    EXPECT_EQ(f.lblStatCode.caption, "");
    EXPECT_EQ(f.grdStatDtls.textMatrix(0, 0), "Stat_Code");
    // Two rows more than the table holds: the heading row on top and the empty row that closes the
    // grid.
    EXPECT_EQ(f.grdStatDtls.rows(), static_cast<int>(count("Status")) + 2);
}

TEST_F(StatusTest, CodesContinueFromTheLargest) {
    // The next code is the largest plus one, so gaps stay unfilled: 1 and 7 give 8, not 2. An
    // empty table starts at 1.
    struct Case {
        std::vector<int> existing;
        int next;
    } cases[] = {{{}, 1}, {{1, 2, 3}, 4}, {{1, 7}, 8}, {{5}, 6}};
    for (const auto& c : cases) {
        // A separate harness for each case keeps codes saved by one case from raising the largest
        // code of the next. The supplied types are deleted first for the same reason.
        Harness fresh;
        fresh.exec("delete from Status");
        for (int code : c.existing)
            fresh.exec("insert into Status (Stat_Code, Description) values (?, 'T')", {code});
        auto& f = static_cast<frmStatus&>(fresh.open("frmStatus"));
        fresh.robot().type(f.txtType, "  Youth Group  ");
        fresh.robot().click(f.cmdSave);
        // Looking the row up by the expected code checks the code and, through the row count, that
        // it was given only once.
        auto rows = fresh.query("select Stat_Code, Description from Status where Stat_Code=?",
                                {c.next});
        ASSERT_EQ(rows.size(), 1u) << c.next;
        EXPECT_EQ(*rows[0][1], "Youth Group");
        EXPECT_EQ(f.lblStatCode.caption, std::to_string(c.next));
        EXPECT_EQ(f.txtType.text(), "");
        EXPECT_TRUE(fresh.messages().empty());  // no message after a save
        // Row 0 is the heading, so with 1 and 7 stored the new type is expected in row 3.
        EXPECT_EQ(f.grdStatDtls.textMatrix(static_cast<int>(c.existing.size()) + 1, 1),
                  "Youth Group");
    }
}

TEST_F(StatusTest, EverySaveAddsAType) {
    auto& f = open();
    const long long before = count("Status");
    save(f, "Mixed Group");
    save(f, "Mixed Group");
    EXPECT_EQ(count("Status"), before + 2);
}

TEST_F(StatusTest, EmptyTypeIsRefused) {
    auto& f = open();
    const long long before = count("Status");
    robot().click(f.cmdSave);
    EXPECT_EQ(last().text, "Enter Value");
    EXPECT_EQ(last().title, "Bank Value");
    EXPECT_EQ(last().icon, vbCritical);
    EXPECT_EQ(count("Status"), before);
    // The label stays blank because a refused save assigns no code.
    EXPECT_EQ(f.lblStatCode.caption, "");
}

TEST_F(StatusTest, NoCodePastTheSixteenBitRange) {
    // 32767 is the largest signed 16-bit value, so the next code would be 32768. The save must
    // refuse it, store nothing and keep the typed text.
    h.exec("insert into Status (Stat_Code, Description) values (32767, 'Last')");
    auto& f = open();
    const long long before = count("Status");
    save(f, "One more");
    EXPECT_EQ(last().icon, vbCritical);
    EXPECT_EQ(last().title, "Status Code");
    EXPECT_EQ(count("Status"), before);
    EXPECT_EQ(f.txtType.text(), "One more");
}

TEST_F(StatusTest, BadTypesAreStored) {
    auto& f = open();
    for (const auto& bad : badTexts()) {
        save(f, bad);
        // The label holds the code just given and so leads to the stored row. If the first save
        // were refused, the label would be blank and std::stoi would throw, which also fails the
        // test.
        EXPECT_EQ(one("select Description from Status where Stat_Code=?",
                      {std::stoi(f.lblStatCode.caption)}),
                  bad);
    }
}

TEST_F(StatusTest, ItsMenuItemStaysHidden) {
    // Another register is opened first, which takes the test through the login to the main window
    // that owns the menu.
    openFromMenu("mnubankMast", "frmBankMaster");
    ui::MenuItem* item = h.window("mdiVELK").findMenu("mnuStatus");
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->visible);
    EXPECT_THROW(robot().choose(*item), ui::ScriptError);
    EXPECT_FALSE(h.isOpen("frmStatus"));
}

}  // namespace
}  // namespace velk::masters_test
