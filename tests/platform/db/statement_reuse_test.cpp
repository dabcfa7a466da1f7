// Recordsets take their statements from the connection's idle ones and give them back when
// closed: the same text opened again, at once or while another of it is open, reads its own
// parameters and rows, and a closed one holds no lock on the file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "fixture.h"

namespace {

using velk::db::Cursor;
using velk::db::testing::DbTest;

class ReopenedText : public DbTest {};

TEST_F(ReopenedText, TheSameTextOpenedAgainReadsItsOwnParametersAndRows) {
    conn->execute("insert into Block (District_Code, Block_Code, Block_Name) values "
                  "('01','01','Onda'), ('01','02','Bishnupur')");
    const char* q = "Select Block_Name from Block where District_Code = ? and Block_Code = ?";
    for (int round = 0; round < 3; ++round) {
        for (Cursor c : {Cursor::ForwardOnly, Cursor::Static}) {
            auto a = conn->openRecordset(q, {"01", "01"}, c);
            auto b = conn->openRecordset(q, {"01", "02"}, c);  // while a is open
            ASSERT_FALSE(a->eof());
            ASSERT_FALSE(b->eof());
            EXPECT_EQ((*a)[0].text(), "Onda");
            EXPECT_EQ((*b)[0].text(), "Bishnupur");
            a->moveNext();
            EXPECT_TRUE(a->eof());
            a->close();
            auto none = conn->openRecordset(q, {"01", "09"}, c);  // a's statement, reset
            EXPECT_TRUE(none->eof());
        }
    }
}

TEST_F(ReopenedText, AClosedRecordsetLeavesTheFileFreeForAnotherWriter) {
    conn->execute("insert into Block (District_Code, Block_Code, Block_Name) values ('01','01','Onda')");
    auto rs = conn->openRecordset("Select * from Block", {}, Cursor::ForwardOnly);
    ASSERT_FALSE(rs->eof());
    rs->close();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    sqlite3_busy_timeout(other, 0);
    EXPECT_EQ(sqlite3_exec(other, "insert into Block (Block_Code) values ('02')", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    EXPECT_EQ(count("Block"), 2);
}

}  // namespace
