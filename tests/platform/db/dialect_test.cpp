/*
 * Checks how SQL in the Windows dialect is turned into SQLite's, first as text and then by running
 * it. Connection::translate is compared with expected output, single expressions are evaluated
 * through the fixture's connection, and the fixed query texts are prepared and run against the
 * full schema. execute and openRecordset take the dialect text as written and translate it on the
 * way, so a change in translate reaches all of these tests. The last test covers the queries that
 * find the highest code in use.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "core/schema/schema.h"
#include "fixture.h"
#include "platform/db/db.h"

using velk::db::Connection;
using velk::db::Cursor;
using velk::db::Error;
using velk::db::Lock;
using velk::db::Value;
using velk::db::testing::DbTest;

TEST(Dialect, TranslatesTheWindowsDialectAndLeavesLiteralsAndParametersAlone) {
    // The same characters count differently by place: & and # inside quotes stay, Left( is a
    // function but "left join" is not, and Date() is today while a bare Date is a column.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"select * from T where d = #12/14/2007#", "select * from T where d = '2007-12-14'"},
        {"select * from T where d >= #1/5/2008# and d<#1/5/2008 10:30:00#",
         "select * from T where d >= '2008-01-05' and d<'2008-01-05 10:30:00'"},
        {"select max(val(trim(mid(c,7)))) from T", "select max(velk_val(trim(substr(c,7)))) from T"},
        {"select a & ' ' & b from T", "select a || ' ' || b from T"},
        {"select \"it's\" from T", "select 'it''s' from T"},
        {"select 'a & #12/14/2007# \"x\"' from T", "select 'a & #12/14/2007# \"x\"' from T"},
        {"select Left(c, 2), RIGHT (c,3), len(c), ucase(c), lcase(c) from T",
         "select velk_left(c, 2), velk_right (c,3), length(c), upper(c), lower(c) from T"},
        {"select * from A left join B on A.x = B.x", "select * from A left join B on A.x = B.x"},
        {"select top 5 * from T order by x", "select * from T order by x LIMIT 5"},
        {"select distinct top 2 c from T;", "select distinct c from T LIMIT 2"},
        {"select * from T where c like 'ab*' or c like ?", "select * from T where c like 'ab%' or c like ?"},
        {"select Now(), Date() from T", "select datetime('now','localtime'), date('now','localtime') from T"},
        {"select [Date], `Date`, Date from T where x = ? and y=?",
         "select [Date], `Date`, Date from T where x = ? and y=?"},
        {"select nz(c, 0), cstr(n) from T", "select velk_nz(c, 0), velk_cstr(n) from T"},
        {"select Mid$(c, 2), Trim$(c) from T", "select substr(c, 2), Trim(c) from T"},
        {"select * from T where Status='D'order by AchDate",
         "select * from T where Status='D'order by AchDate"},
    };
    // The whole text is compared, so spacing and letter case outside the rewritten parts must
    // survive. "top 5" moves to the end as LIMIT 5, and a closing semicolon is dropped so that
    // LIMIT does not land after it.
    for (const auto& c : cases) EXPECT_EQ(Connection::translate(c.in), c.out) << c.in;
    // Literals are month first and there is no month 13; the text is refused, not read as day
    // first.
    EXPECT_THROW(Connection::translate("select * from T where d = #13/14/2007#"), Error);
}

TEST_F(DbTest, DialectFunctionsBehaveAsTheWindowsExpect) {
    const struct {
        const char* expr;
        Value expected;
    } cases[] = {
        {"val('12abc')", 12.0},     {"val(' 1 2')", 12.0},     {"val('abc')", 0.0},
        {"val('-3.5e2x')", -350.0}, {"val('')", 0.0},          {"val(' 0042 ')", 42.0},
        {"val(17)", 17.0},          {"val(null)", Value()},    {"left('Bankura', 4)", "Bank"},
        {"right('Bankura', 3)", "ura"}, {"right('ab', 5)", "ab"}, {"mid('01SHPI12', 7)", "12"},
        {"'a' & 'b' & 1", "ab1"},   {"len('Onda')", 4LL},      {"ucase('sav')", "SAV"},
        {"nz(null, 'x')", "x"},     {"cstr(2.50)", "2.5"},     {"iif(1 > 0, 'y', 'n')", "y"},
        {"#12/14/2007#", velk::db::DateTime{2007, 12, 14}},
    };
    // val skips blanks and stops at the first character that cannot continue a number: ' 1 2'
    // gives 12, '-3.5e2x' gives -350 and 'abc' gives 0. A null stays null. mid counts from 1, so
    // position 7 of '01SHPI12' starts at "12".
    for (const auto& c : cases)
        EXPECT_EQ(scalar(std::string("select ") + c.expr + " as v"), c.expected) << c.expr;
}

// Every fixed query text the windows and report commands run is accepted by the database, and
// runs, against the full schema.
TEST_F(DbTest, EveryFixedQueryTextRuns) {
    // The included text lands inside the braces, so it has to be a list of string literals
    // separated by commas.
    const char* const texts[] = {
#include "query_texts.inc"
    };
    std::vector<std::string> all(std::begin(texts), std::end(texts));
    // The report windows empty and read every work table by name.
    for (const auto& t : velk::schema::tables()) {
        // Only tables marked as work get a Delete and a Select added here.
        if (!t.work) continue;
        all.push_back("Delete from " + t.name);
        all.push_back("Select * from " + t.name);
    }
    for (const auto& text : all) {
        SCOPED_TRACE(text);
        // Prepared by hand once so that a failure shows SQLite's message beside the translated
        // text; the calls below get the original.
        const std::string translated = Connection::translate(text);
        sqlite3_stmt* st = nullptr;
        const int rc = sqlite3_prepare_v2(conn->handle(), translated.c_str(), -1, &st, nullptr);
        EXPECT_EQ(rc, SQLITE_OK) << sqlite3_errmsg(conn->handle()) << "\n" << translated;
        // After a failed prepare st is still null, and finalizing null does nothing.
        sqlite3_finalize(st);
        // The test is for a capital D at the very start; a text beginning "delete" would go to
        // openRecordset instead.
        if (text.rfind("Delete", 0) == 0) {
            EXPECT_NO_THROW(conn->execute(text));
        } else {
            // Optimistic must open too, even for queries whose rows cannot be written back.
            for (Lock lock : {Lock::ReadOnly, Lock::Optimistic})
                EXPECT_NO_THROW(conn->openRecordset(text, {}, Cursor::Static, lock));
        }
    }
}

TEST_F(DbTest, NextSerialQueriesReadCodesAsNumbers) {
    // As text "2" sorts after "10" and "x9" after both. As numbers x9 counts as 0 and the highest
    // is 10.
    for (const char* v : {"1", "2", "10", "x9"})
        conn->execute("insert into Village (Village_Code) values (?)", {v});
    for (const char* b : {"001", " 003", "002"})
        conn->execute("insert into BankMaster (BankCode) values (?)", {b});
    // From the 7th character these give "7", "12" and nothing, that is 7, 12 and 0; compared as
    // text, "7" would win over "12".
    for (const char* n : {"01SHPI7", "01SHPI12", "02SHPI"})
        conn->execute("insert into NGO (NGO_Code) values (?)", {n});
    EXPECT_EQ(scalar("Select max(val(Village_Code)) as MVill from Village").toInt(), 10);
    EXPECT_EQ(scalar("Select max(val(trim(BankCode))) as BCode from BankMaster  ").toInt(), 3);
    EXPECT_EQ(scalar("Select max(val(trim(mid(NGO_Code,7)))) as NGOCode from NGO  ").toInt(), 12);
    // With no rows max gives null, not 0, so code that works out the next serial has to allow for
    // the first one.
    EXPECT_TRUE(scalar("Select max(Act_Code)as MCode from ActivityMaster").isNull());
    conn->execute("insert into UserTable (UserName, Designation) values ('a', 'User'), "
                  "('b', 'user'), ('c', 'Sadministrator')");
    auto rs = conn->openRecordset("select distinct(Designation) from UserTable");
    EXPECT_EQ(rs->recordCount(), 2);  // designations compare without regard to case
}
