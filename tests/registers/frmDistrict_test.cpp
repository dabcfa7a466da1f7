/*
 * Checks the district register through its two boxes, the Save button and the grid. A save adds a
 * district or renames an existing one, depending on whether the trimmed code is already in the
 * table. Success empties the boxes and refreshes the grid without a message. A refusal or a locked
 * database gives a message and keeps the typed text, so the user can correct it or click again.
 * Most tests read the District table directly as well as the window, so a wrong write cannot hide
 * behind a right display.
 */
#include "registers/frmDistrict.h"

#include "masters_support.h"

namespace velk::masters_test {
namespace {

using registers::frmDistrict;

class frmDistrictTest : public MasterTest {
protected:
    frmDistrict& open() {
        h.open("frmDistrict");
        return h.window<frmDistrict>();
    }
    // Replaces both boxes, so nothing left from a refused save or a grid click gets into the next
    // one.
    void save(frmDistrict& f, const std::string& code, const std::string& name) {
        h.robot().retype(f.txtDistCode, code);
        h.robot().retype(f.txtDistName, name);
        h.robot().click(f.cmdSave);
    }
};

TEST_F(frmDistrictTest, OpensWithItsControlsAndEveryDistrictInCodeOrder) {
    // Inserted in reverse, so the grid shows 01 first only if the window sorts by code.
    h.exec("insert into District values ('02','Purulia'), ('01','Bankura')");
    auto& f = open();
    EXPECT_EQ(f.caption, "District Master");
    EXPECT_EQ(f.width, 5445);
    EXPECT_EQ(f.height, 5460);
    EXPECT_EQ(f.Label1.caption, "District Code");
    EXPECT_EQ(f.Label2.caption, "District Name");
    EXPECT_EQ(f.cmdSave.caption, "");
    EXPECT_TRUE(f.cmdSave.enabled);
    EXPECT_EQ(cells(f.grdDistMast),
              (std::vector<std::vector<std::string>>{{"District_Code", "District_Name"},
                                                     {"01", "Bankura"},
                                                     {"02", "Purulia"},
                                                     {"", ""}}));
    EXPECT_EQ(f.activeControl(), &f.txtDistCode);
}

// Without districts even the headings are missing: two blank rows of two columns remain.
TEST_F(frmDistrictTest, EmptyTableGivesAnEmptyGridWithoutHeadings) {
    auto& f = open();
    EXPECT_EQ(cells(f.grdDistMast),
              (std::vector<std::vector<std::string>>{{"", ""}, {"", ""}}));
}

TEST_F(frmDistrictTest, SaveAddsOrRenamesByTheTrimmedCodeAndKeepsTheNameAsTyped) {
    // The cases build on each other in one window: the third and fourth rename the rows of the
    // first two. That is why four saves end with two districts, and why their order matters.
    struct Case {
        std::string code, name, storedCode, storedName;
    } cases[] = {
        {"01", "Bankura", "01", "Bankura"},
        {"  02 ", "  Purulia ", "02", "  Purulia "},  // code trimmed, name as typed
        {"01", "Bankura North", "01", "Bankura North"},  // an existing code renames
        {" 02", "Purulia", "02", "Purulia"},
    };
    auto& f = open();
    for (const Case& k : cases) {
        save(f, k.code, k.name);
        EXPECT_EQ(values("select District_Name from District where District_Code = ?",
                         {k.storedCode}),
                  std::vector<std::string>{k.storedName})
            << k.code;
        EXPECT_EQ(f.txtDistCode.text(), "");
        EXPECT_EQ(f.txtDistName.text(), "");
    }
    EXPECT_EQ(count("District"), 2);
    EXPECT_EQ(column(f.grdDistMast, 0), (std::vector<std::string>{"01", "02"}));
    EXPECT_EQ(column(f.grdDistMast, 1), (std::vector<std::string>{"Bankura North", "Purulia"}));
    EXPECT_TRUE(h.messages().empty());
}

// The district lists take the code after "-" (block register) or "=" (the others).
TEST_F(frmDistrictTest, SaveWithoutACodeOrWithASeparatorIsRefused) {
    const std::string separator = "A district code or name may not contain \"-\" or \"=\"";
    // A code of spaces counts as blank because it is trimmed first. A separator is refused in the
    // name as well as in the code, since either would make the joined list text split in the wrong
    // place.
    struct Case {
        std::string code, name, message, title;
    } cases[] = {
        {"", "Bankura", "Enter District Code", "Blank Value"},
        {"   ", "Bankura", "Enter District Code", "Blank Value"},
        {"01", "Bank-ura", separator, "Wrong Value"},
        {"01", "Bank=ura", separator, "Wrong Value"},
        {"0-1", "Bankura", separator, "Wrong Value"},
        {"0=1", "Bankura", separator, "Wrong Value"},
    };
    auto& f = open();
    for (const Case& k : cases) {
        // Each case must produce one message of its own, so the earlier refusal is removed first.
        h.app().clearMessages();
        save(f, k.code, k.name);
        expectOneMessage(k.message, k.title, vbCritical, k.code + "|" + k.name);
        EXPECT_EQ(count("District"), 0);
        EXPECT_EQ(f.txtDistName.text(), k.name);  // nothing cleared: the user can correct it
    }
}

TEST_F(frmDistrictTest, GridClickCopiesTheRowAndTheEmptyLastRowEmptiesTheBoxes) {
    h.exec("insert into District values ('01','Bankura'), ('02','Purulia')");
    auto& f = open();
    // Row 0 is the heading, so row 2 is the second district and row 3 the empty row after it.
    h.robot().clickCell(f.grdDistMast, 2, 1);
    EXPECT_EQ(f.txtDistCode.text(), "02");
    EXPECT_EQ(f.txtDistName.text(), "Purulia");
    h.robot().clickCell(f.grdDistMast, 3, 0);
    EXPECT_EQ(f.txtDistCode.text(), "");
    EXPECT_EQ(f.txtDistName.text(), "");
}

TEST_F(frmDistrictTest, OddTextsAreStoredAsTyped) {
    auto& f = open();
    int n = 0;
    // Every text gets a new code, so the final count must equal the number of texts. The quote in
    // each code tests the key as well as the name. The texts themselves may contain neither "-"
    // nor "=", which Save would refuse.
    for (const std::string& text : badTexts()) {
        // Codes have two characters: a letter of its own and a quote.
        const std::string code = std::string(1, static_cast<char>('a' + n++)) + "'";
        save(f, code, text);
        EXPECT_EQ(values("select District_Name from District where District_Code = ?", {code}),
                  std::vector<std::string>{text});
    }
    EXPECT_TRUE(h.messages().empty());
    EXPECT_EQ(count("District"), static_cast<int>(badTexts().size()));
}

// Another program in the middle of a save past the busy timeout: the user reads why nothing
// was saved, keeps what was typed, and the same click saves once the other has finished.
TEST_F(frmDistrictTest, ASaveWhileAnotherProgramHoldsTheFileSaysSoAndCanBeRepeated) {
    auto& f = open();
    // SQLite keeps this setting for each connection, so it has to be made on the one the window
    // saves through. With no waiting time the blocked save fails at once.
    h.connect().gConnection->execute("PRAGMA busy_timeout = 0");  // the 5 s wait, cut short
    // A second connection to the same file plays the other program. Its open transaction keeps the
    // window from writing until the rollback.
    auto other = db::Connection::open(h.dbPath());
    other->beginTrans();
    h.robot().retype(f.txtDistCode, "02");
    h.robot().retype(f.txtDistName, "Purulia");
    h.robot().click(f.cmdSave);
    ASSERT_FALSE(h.messages().empty());
    EXPECT_EQ(h.messages().back().text,
              "The database is in use by another program; try again in a moment");
    EXPECT_EQ(h.messages().back().icon, vbCritical);
    EXPECT_EQ(f.txtDistCode.text(), "02");
    EXPECT_EQ(f.txtDistName.text(), "Purulia");
    other->rollbackTrans();
    // Counted after the rollback, this shows that the failed save left nothing behind that could
    // be written later.
    EXPECT_EQ(count("District"), 0);
    // Nothing is typed again: the click works only because the failed save left both boxes filled.
    h.robot().click(f.cmdSave);
    EXPECT_EQ(values("select District_Name from District where District_Code = '02'"),
              std::vector<std::string>{"Purulia"});
}

}  // namespace
}  // namespace velk::masters_test
