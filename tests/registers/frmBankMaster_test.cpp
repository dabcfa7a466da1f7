// The bank master: generated three-digit codes, upper-case names, renaming from the grid.
#include "registers/frmBankMaster.h"

#include "masters_support.h"

namespace velk::masters_test {
namespace {

using registers::frmBankMaster;

// Each test puts its rows into the database before open(), so the window finds them when it loads.
class BankMasterTest : public MasterTest {
protected:
    frmBankMaster& open() {
        h.open("frmBankMaster");
        return h.window<frmBankMaster>();
    }
    // Sets only the name, so the code box decides what Save does. Empty or "0" there adds a bank,
    // while a code picked from the grid renames that bank.
    void save(frmBankMaster& f, const std::string& name) {
        robot().retype(f.txtBankName, name);
        robot().click(f.cmdSave);
    }
};

TEST_F(BankMasterTest, WindowAsDesigned) {
    auto& f = open();
    EXPECT_EQ(f.caption, "Bank Master");
    EXPECT_EQ(f.width, 5380);
    EXPECT_EQ(f.height, 5775);
    EXPECT_FALSE(f.minButton);
    EXPECT_FALSE(f.maxButton);
    EXPECT_EQ(f.kind(), ui::FormKind::MdiChild);
    EXPECT_TRUE(f.txtBankCode.locked);
    EXPECT_EQ(f.Label1.caption, "Bank Code");
    EXPECT_EQ(f.Label2.caption, "Bank Name");
}

TEST_F(BankMasterTest, NewBanksGetThreeDigitCodesAndUpperCaseNames) {
    auto& f = open();
    // `stored` and `shown` differ because the row gets the trimmed name while the message repeats
    // the box as it stands. "  uco bank  " is stored as "UCO BANK", but the message keeps both
    // pairs of spaces.
    struct Case {
        std::string typed, code, stored, shown;
    } cases[] = {
        {"state bank", "001", "STATE BANK", "STATE BANK"},
        {"  uco bank  ", "002", "UCO BANK", "  UCO BANK  "},
        {"Bank of India 2", "003", "BANK OF INDIA 2", "BANK OF INDIA 2"},
    };
    // The cases share one database, so their codes 001, 002 and 003 depend on the order of the
    // table.
    for (const auto& c : cases) {
        save(f, c.typed);
        EXPECT_EQ(last().text, "Details of Bank ID " + c.shown + " have inserted successfully");
        EXPECT_EQ(last().title, "New Record");
        EXPECT_EQ(last().icon, vbInformation);
        EXPECT_EQ(one("select BankName from BankMaster where BankCode=?", {c.code}), c.stored);
        EXPECT_EQ(f.txtBankCode.text(), "");
        EXPECT_EQ(f.txtBankName.text(), "");
    }
    // The grid shows every bank under its heading, one empty row at the end.
    EXPECT_EQ(f.grdBankMast.rows(), 5);
    // Row 0 holds the headings, so the bank saved as number n sits in row n. One heading, three
    // banks and the empty row make the 5 rows.
    EXPECT_EQ(f.grdBankMast.textMatrix(0, 0), "BankCode");
    EXPECT_EQ(f.grdBankMast.textMatrix(2, 0), "002");
    EXPECT_EQ(f.grdBankMast.textMatrix(2, 1), "UCO BANK");
}

// The new code is the highest existing number plus one, padded with zeros to three digits: from 5,
// 12 and 7 the highest is 12, so the next is "013".
TEST_F(BankMasterTest, NextCodeIsTheLargestNumberPlusOne) {
    struct Case {
        std::vector<std::string> existing;
        std::string next;
    } cases[] = {
        {{}, "001"},
        {{"009"}, "010"},
        {{"099"}, "100"},
        {{"998"}, "999"},
        {{"005", "12", "007"}, "013"},  // numeric, not text, order
        {{"ABC", "XYZ"}, "001"},        // codes that are no number count as 0
    };
    for (const auto& c : cases) {
        // A harness of its own for each case, since banks left by an earlier case would raise the
        // highest number. The fixture's robot() and last() belong to `h`, so everything here has
        // to go through `fresh`.
        Harness fresh;
        for (const auto& code : c.existing)
            fresh.exec("insert into BankMaster (BankCode, BankName) values (?, 'OLD')", {code});
        fresh.open("frmBankMaster");
        auto& f = fresh.window<frmBankMaster>();
        fresh.robot().type(f.txtBankName, "new");
        fresh.robot().click(f.cmdSave);
        // The existing rows are all named OLD, so the upper-cased new name finds just the saved
        // row.
        auto rows = fresh.query("select BankCode from BankMaster where BankName='NEW'");
        ASSERT_EQ(rows.size(), 1u) << c.next;
        EXPECT_EQ(*rows[0][0], c.next);
    }
}

// After 999 the next number would be 1000, which does not fit three digits, so Save refuses and
// writes nothing. The full range blocks only new banks, because a rename reuses the code it
// already has.
TEST_F(BankMasterTest, NoCodePast999) {
    h.exec("insert into BankMaster (BankCode, BankName) values ('999', 'LAST')");
    auto& f = open();
    save(f, "one more");
    EXPECT_EQ(last().icon, vbCritical);
    EXPECT_EQ(last().title, "Bank Code");
    EXPECT_NE(last().text.find("999"), std::string::npos);
    EXPECT_EQ(count("BankMaster"), 1);
    EXPECT_EQ(f.txtBankCode.text(), "");
    // Renaming an existing bank still works.
    robot().clickCell(f.grdBankMast, 1, 0);
    save(f, "last bank");
    EXPECT_EQ(last().title, "Existing Record");
    EXPECT_EQ(one("select BankName from BankMaster where BankCode='999'"), "LAST BANK");
}

TEST_F(BankMasterTest, GridClickPicksABankForRenaming) {
    h.exec("insert into BankMaster (BankCode, BankName) values ('001','SBI'), ('002','UCO')");
    auto& f = open();
    // A click in the name column fills both boxes, so the row counts and not the cell.
    robot().clickCell(f.grdBankMast, 2, 1);
    EXPECT_EQ(f.txtBankCode.text(), "002");
    EXPECT_EQ(f.txtBankName.text(), "UCO");
    save(f, "uco bank ");
    // The two spaces before "have" are the typed trailing space plus the message's own. The stored
    // name below has lost that trailing space.
    EXPECT_EQ(last().text, "Details of Bank ID UCO BANK  have Updated successfully");
    EXPECT_EQ(last().title, "Existing Record");
    EXPECT_EQ(last().icon, vbInformation);
    // Still two banks: the save updated row 002 instead of adding a third.
    EXPECT_EQ(count("BankMaster"), 2);
    EXPECT_EQ(one("select BankName from BankMaster where BankCode='002'"), "UCO BANK");
    EXPECT_EQ(f.txtBankCode.text(), "");
    EXPECT_EQ(f.grdBankMast.textMatrix(2, 1), "UCO BANK");
}

TEST_F(BankMasterTest, EmptyNameIsRefused) {
    h.exec("insert into BankMaster (BankCode, BankName) values ('001','SBI')");
    auto& f = open();
    // The empty row after the last bank empties both boxes.
    robot().clickCell(f.grdBankMast, f.grdBankMast.rows() - 1, 0);
    EXPECT_EQ(f.txtBankCode.text(), "");
    EXPECT_EQ(f.txtBankName.text(), "");
    robot().click(f.cmdSave);
    EXPECT_EQ(last().text, "Enter Value");
    EXPECT_EQ(last().title, "Bank Value");
    EXPECT_EQ(last().icon, vbCritical);
    EXPECT_EQ(count("BankMaster"), 1);
    // The "0" the refused save left in the code box still means a new bank.
    EXPECT_EQ(f.txtBankCode.text(), "0");
    // If "0" were taken as an existing code, this save would look for a bank to rename. It must
    // instead add one with the next code, 002.
    save(f, "uco");
    EXPECT_EQ(last().title, "New Record");
    EXPECT_EQ(one("select BankCode from BankMaster where BankName='UCO'"), "002");
}

TEST_F(BankMasterTest, UpperCasingTouchesOnlyLettersAToZ) {
    auto& f = open();
    // The last two bytes are a lower-case accented letter in UTF-8. They must come through
    // unchanged, as changing single bytes above ASCII would damage the character.
    robot().type(f.txtBankName, "abc xyz-09_Q;='\xc3\xa9");
    EXPECT_EQ(f.txtBankName.text(), "ABC XYZ-09_Q;='\xc3\xa9");
}

TEST_F(BankMasterTest, BadNamesAreStoredAsTyped) {
    auto& f = open();
    int n = 0;
    for (const auto& bad : badTexts()) {
        save(f, bad);
        ++n;
        // Builds the expected code from the running number, 9 giving "009" and 10 giving "010".
        // The padding is right up to 99 texts.
        const std::string code = (n < 10 ? "00" : "0") + std::to_string(n);
        // Names are trimmed on saving, so this comparison relies on badTexts() having no text with
        // outer spaces.
        EXPECT_EQ(one("select BankName from BankMaster where BankCode=?", {code}),
                  upperAscii(bad));
        EXPECT_EQ(last().title, "New Record");
    }
    EXPECT_EQ(count("BankMaster"), n);
}

TEST_F(BankMasterTest, OpenedFromTheMasterMenu) { openFromMenu("mnubankMast", "frmBankMaster"); }

}  // namespace
}  // namespace velk::masters_test
