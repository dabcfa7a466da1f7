// Recordsets of one text share compiled statements: one closed recordset's statement serves the
// next, never one still open, and a statement kept for later holds no lock on the file.
#include "platform/db/transaction.h"
#include "fixture.h"

namespace velk::db::testing {
namespace {

class StatementReuse : public DbTest {
protected:
    // The base SetUp must come first: it makes the connection and the Block table that the insert
    // needs. District 01 then has two rows, 02 has one and 03 none.
    void SetUp() override {
        DbTest::SetUp();
        conn->execute("insert into Block (Block_Code, Block_Name, District_Code) values "
                      "('1','Onda','01'), ('2','Bishnupur','01'), ('3','Hura','02')");
    }
    // Recordsets opened from this constant have equal text, which is what makes them candidates
    // for one statement. The order by fixes the row order, so whole name lists can be compared.
    static constexpr const char* kByDistrict =
        "Select Block_Name from Block where District_Code = ? order by Block_Code";
    // Collects from the current row onward and leaves the recordset at its end; rows already
    // passed are not read again.
    std::vector<std::string> names(Recordset& rs) {
        std::vector<std::string> out;
        for (; !rs.eof(); rs.moveNext()) out.push_back(rs[0].text());
        return out;
    }
};

TEST_F(StatementReuse, OpenRecordsetsOfOneTextWalkApartAndAClosedOnesStatementStartsAfresh) {
    auto a = conn->openRecordset(kByDistrict, {"01"}, Cursor::ForwardOnly);
    auto b = conn->openRecordset(kByDistrict, {"02"}, Cursor::ForwardOnly);
    // Reading a field does not move the recordset, so after b has walked to its end a must still
    // begin at Onda.
    EXPECT_EQ(a->field(0).text(), "Onda");
    EXPECT_EQ(names(*b), std::vector<std::string>{"Hura"});
    EXPECT_EQ(names(*a), (std::vector<std::string>{"Onda", "Bishnupur"}));
    a->close();
    b.reset();  // given back without close
    // The row counts go 1, 2, 0, so a parameter or position left over from a or b would show as
    // wrong names. While c is open, s needs a statement of its own.
    for (const char* dist : {"02", "01", "03"}) {
        auto c = conn->openRecordset(kByDistrict, {dist}, Cursor::ForwardOnly);
        auto s = conn->openRecordset(kByDistrict, {dist});  // a static one of the same text
        EXPECT_EQ(names(*c), names(*s)) << dist;
        EXPECT_EQ(s->recordCount(), std::string(dist) == "01" ? 2 : std::string(dist) == "02" ? 1 : 0);
    }
}

TEST_F(StatementReuse, ARecordsetClosedHalfWayLeavesTheFileFreeForAnotherWriter) {
    auto rs = conn->openRecordset(kByDistrict, {"01"}, Cursor::ForwardOnly);
    // Two rows match and the recordset stands on the first, so the close comes before the walk is
    // finished.
    ASSERT_FALSE(rs->eof());
    rs->close();
    // SQLite locks between connections, so a read lock left behind by rs would make this second
    // connection's commit fail.
    auto other = Connection::open(path);
    EXPECT_NO_THROW({
        Transaction t(*other);
        other->execute("insert into Block (Block_Code, Block_Name, District_Code) values ('4','Taldangra','01')");
        t.commit();
    });
    auto again = conn->openRecordset(kByDistrict, {"01"}, Cursor::ForwardOnly);
    EXPECT_EQ(names(*again), (std::vector<std::string>{"Onda", "Bishnupur", "Taldangra"}));
}

TEST_F(StatementReuse, AfterTheConnectionChangesATableItsQueriesSeeTheNewColumns) {
    const char* all = "Select * from tmpIndLoanRepay";
    // The temporary recordset is gone at the end of this line, so none is open when the table is
    // altered.
    EXPECT_EQ(conn->openRecordset(all)->fieldCount(), 6);
    conn->execute("alter table tmpIndLoanRepay add column Extra TEXT");
    EXPECT_EQ(conn->openRecordset(all)->fieldCount(), 7);
}

TEST_F(StatementReuse, AQueryRunningWhileItsTableChangesSeesTheNewColumnsWhenOpenedAgain) {
    const char* all = "Select * from tmpIndLoanRepay";
    auto running = conn->openRecordset(all, {}, Cursor::ForwardOnly);
    EXPECT_EQ(running->fieldCount(), 6);
    conn->execute("alter table tmpIndLoanRepay add column Extra TEXT");
    running->close();  // its statement goes back to be used again
    auto again = conn->openRecordset(all, {}, Cursor::ForwardOnly);
    EXPECT_EQ(again->fieldCount(), 7);
    // An added column goes last: index 6 is the seventh.
    EXPECT_EQ(again->field(6).name(), "Extra");
}

// One insert text meets Amount as TEXT, then NUMBER, then TEXT again, so what was found out about
// the column before a drop must not outlast it.
TEST_F(StatementReuse, AParameterTakesTheRulesOfItsColumnAsTheTableNowDeclaresIt) {
    const char* insert = "insert into Scratch (Amount) values (?)";
    conn->execute("create table Scratch (Amount TEXT)");
    conn->execute(insert, {12});
    conn->execute("drop table Scratch; create table Scratch (Amount NUMBER)");
    conn->execute(insert, {"12"});
    // SQLite itself would keep this word as text in a NUMBER column; the refusal comes from the
    // layer above it.
    EXPECT_THROW(conn->execute(insert, {"twelve"}), Error);
    auto rs = conn->openRecordset("Select typeof(Amount) from Scratch");
    EXPECT_EQ(rs->field(0).text(), "integer");
    conn->execute("drop table Scratch; create table Scratch (Amount TEXT)");
    conn->execute(insert, {"twelve"});
    EXPECT_EQ(conn->openRecordset("Select Amount from Scratch")->field(0).text(), "twelve");
}

}  // namespace
}  // namespace velk::db::testing
