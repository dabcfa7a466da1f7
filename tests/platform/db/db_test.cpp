/*
 * Exercises the database layer on real files: opening, conversion of dates and numbers, nulls,
 * recordset editing, cursor movement, transactions, and the behaviour when two connections share a
 * file. The usual path is to write through execute or an updatable recordset on the fixture's
 * connection and read back in two ways: stored shows the text as it lies in the file, scalar the
 * value after the layer has converted it. Cases about locking open the same path a second time, so
 * the order of begin, commit and rollback between the two connections decides the result. The last
 * test needs no file and checks Value conversions alone.
 */
#include "platform/db/db.h"
#include "platform/db/transaction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "fixture.h"

using velk::db::Connection;
using velk::db::Cursor;
using velk::db::DateTime;
using velk::db::Error;
using velk::db::KeyError;
using velk::db::Lock;
using velk::db::Params;
using velk::db::Transaction;
using velk::db::Type;
using velk::db::Value;
using velk::db::testing::DbTest;

namespace {

// 14 cannot be a month, so code that takes 14/12/2007 month first fails here instead of quietly
// giving another date.
const DateTime kDec14{2007, 12, 14};

}  // namespace

TEST(ConnectionOpen, OpensOnlyAnExistingFile) {
    const std::string path = velk::db::testing::freshPath("velk_missing");
    EXPECT_THROW(Connection::open(path), Error);
    // An ifstream opens for reading and so cannot create the file it is checking for.
    EXPECT_FALSE(std::ifstream(path).good()) << "open must not create the file";
    { auto c = Connection::create(path); }
    // The creating connection was closed at the end of its block. synchronous belongs to a
    // connection and is not kept in the file, so the value checked below is the one this open
    // leaves in force.
    auto c = Connection::open(path);
    auto rs = c->openRecordset("pragma journal_mode");
    EXPECT_EQ((*rs)[0].text(), "delete");
    rs = c->openRecordset("pragma synchronous");
    EXPECT_EQ((*rs)[0].toInt(), 2);  // FULL
    c.reset();
    std::remove(path.c_str());

    // The temporary stream closes at the semicolon, so the text is on disk before the next line.
    // SQLite itself looks at a file's header on the first read, not on opening, so open has to
    // read something to refuse this file at once.
    std::ofstream(path) << "this is not a database file, only text";
    EXPECT_THROW(Connection::open(path), Error);
    std::remove(path.c_str());
}

TEST_F(DbTest, DatesWrittenAsTextOrValueAreStoredAndReadAsTheSameDate) {
    // Every way a writer puts a date into a date column.
    conn->execute("insert into SavTran (Group_Code, TranDate, SlNo) values (?, ?, ?)",
                  {"G1", "14/12/2007", 1});
    conn->execute("insert into SavTran (Group_Code, TranDate, SlNo) values (?, ?, ?)",
                  {"G1", kDec14, 2});
    // Brackets, other letter case and no space before the column list: the date column must still
    // be recognised, or the text would go into the file day first and compare wrongly with the ISO
    // dates.
    conn->execute("insert into [SavTran](group_code,TRANDATE,SlNo) values(?,?,?)",
                  {"G1", "14/12/2007", 5});
    // No column is named here, so the date can be recognised only by position: first value, first
    // column.
    conn->execute("insert into GroupIncome values (?, ?, ?, ?)", {"14/12/2007", "G1", 10, "r"});
    conn->execute("insert into CCTran (Group_Code, SlNo) values ('G1', 3)");
    // In an update the value is matched to its column through "TranDate = ?"; the row was put in
    // without a date just before.
    conn->execute("update CCTran set TranDate = ? where SlNo = ?", {"14/12/2007", 3});
    {
        // A condition that is never true gives a recordset with no rows but with its columns
        // known, which is enough for addNew.
        auto rs = conn->openRecordset("select * from SavTran where 1=0", {}, Cursor::Static,
                                      Lock::Optimistic);
        rs->addNew();
        rs->set("group_code", "G1");
        rs->set("trandate", "14/12/2007");
        rs->set("SlNo", 4);
        rs->update();
        // The field was set from text, yet after update it reads as a date without reopening the
        // recordset.
        EXPECT_EQ((*rs)["TranDate"], Value(kDec14));
    }
    // Four rows from three forms of insert and one recordset; one row stored in another form would
    // break the joined text.
    EXPECT_EQ(stored("select group_concat(TranDate, ',') from SavTran"),
              "2007-12-14,2007-12-14,2007-12-14,2007-12-14");
    EXPECT_EQ(stored("select TranDate from GroupIncome"), "2007-12-14");
    EXPECT_EQ(stored("select TranDate from CCTran"), "2007-12-14");

    auto rs = conn->openRecordset("select TranDate from SavTran order by SlNo");
    EXPECT_EQ(rs->field("TranDate").type(), Type::Date);
    for (; !rs->eof(); rs->moveNext()) {
        EXPECT_EQ(rs->field(0).value(), Value(kDec14));
        // The same date has two texts: year first in the file, day first when a field is shown.
        EXPECT_EQ(rs->field(0).text(), "14/12/2007");
    }
    // A time is kept when there is one.
    conn->execute("insert into Fund (Group_Code, TranDate) values (?, ?)",
                  {"G2", DateTime{2008, 1, 5, 9, 5, 3}});
    // Dates without a time are stored without one, so the time part appears only for values that
    // carry it.
    EXPECT_EQ(stored("select TranDate from Fund"), "2008-01-05 09:05:03");
    EXPECT_EQ(scalar("select TranDate from Fund").text(), "05/01/2008 09:05:03");
}

TEST_F(DbTest, DateLiteralsAndDateParametersCompareAsDates) {
    // Parameter texts are day first while literals between # are month first, so 05/01/2008 here
    // and #1/5/2008# below are both 5 January.
    for (auto [day, sl] : {std::pair{"13/12/2007", 1}, {"14/12/2007", 2}, {"15/12/2007", 3},
                           {"05/01/2008", 4}}) {
        conn->execute("insert into SavTran (Group_Code, TranDate, SlNo) values ('G', ?, ?)",
                      {day, sl});
    }
    struct Case {
        const char* sql;
        Params params;
        long long n;
    };
    // The rows are 13, 14 and 15 December 2007 and 5 January 2008. "From 14 December" keeps three,
    // "before 5 January" also three. Compared as day-first text, 05/01/2008 would sort ahead of
    // the December rows and these counts would be wrong.
    const Case cases[] = {
        {"select count(*) from SavTran where TranDate = #12/14/2007#", {}, 1},
        {"select count(*) from SavTran where TranDate >= #12/14/2007#", {}, 3},
        {"select count(*) from SavTran where TranDate < #1/5/2008#", {}, 3},
        {"select count(*) from SavTran where TranDate between #12/14/2007# and #12/15/2007#",
         {}, 2},
        {"select count(*) from SavTran where TranDate between ? and ?",
         {kDec14, DateTime{2008, 1, 5}}, 3},
        {"select count(*) from SavTran where TranDate >= ?", {"14/12/2007"}, 3},
        {"select count(*) from SavTran s where s.TranDate <= ?", {"14/12/2007"}, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(scalar(c.sql, c.params).toInt(), c.n) << c.sql;
}

TEST_F(DbTest, TextComparesWithoutRegardToCase) {
    // Stored in capitals, then searched for in other letter case, both as a literal and as a
    // parameter.
    conn->execute("insert into SavApp (Group_Code, SavAcNo, Type) values ('G1', 'A1', 'SAV')");
    EXPECT_EQ(scalar("select count(*) from SavApp where Type='Sav'").toInt(), 1);
    EXPECT_EQ(scalar("select count(*) from SavApp where Type=?", {"sav"}).toInt(), 1);
    EXPECT_EQ(scalar("select count(*) from SavApp where type = 'sav' and GROUP_CODE = 'g1'").toInt(), 1);
    auto rs = conn->openRecordset("select * from savapp");
    // Ignoring case applies to comparing and to field names; the value comes back with the letters
    // it was stored with.
    EXPECT_EQ((*rs)["type"].text(), "SAV");
    EXPECT_EQ((*rs)["TYPE"].text(), "SAV");
    // name gives the column's declared spelling, not the spelling it was asked for by.
    EXPECT_EQ(rs->field("sAvAcNo").name(), "SavAcNo");
    EXPECT_THROW(rs->field("NoSuchField"), Error);
    EXPECT_THROW(rs->field(99), Error);
}

TEST_F(DbTest, NullRoundTrips) {
    conn->execute("insert into SavApp (Group_Code, SavAcNo, Date, AcBal, Branch) values (?, ?, ?, ?, ?)",
                  {"G1", nullptr, Value(), Value(), nullptr});
    auto rs = conn->openRecordset("select * from SavApp");
    // Type was left out of the insert and is null by default; the other four were passed as null,
    // through nullptr or an empty Value.
    for (const char* f : {"SavAcNo", "Date", "AcBal", "Branch", "Type"}) {
        EXPECT_TRUE(rs->field(f).isNull()) << f;
        EXPECT_EQ(rs->field(f).text(), "") << f;
    }
    // A null converts to 0, to empty text or to the zero date without throwing, so code that must
    // tell a null from a real zero has to ask isNull first.
    EXPECT_EQ((*rs)["AcBal"].toDouble(), 0);
    EXPECT_TRUE((*rs)["Date"].toDate().isZero());
    EXPECT_EQ(stored("select typeof(Date) from SavApp"), "null");
}

TEST_F(DbTest, FailedStatementRaisesTheDatabaseMessage) {
    const struct {
        const char* sql;
        const char* message;
    } cases[] = {
        {"select * from NoSuchTable", "no such table: NoSuchTable"},
        {"select NoSuchColumn from District", "no such column: NoSuchColumn"},
        {"selec * from District", "syntax error"},
    };
    // Each statement goes through both execute and openRecordset, since either may be the first to
    // meet the error.
    for (const auto& c : cases) {
        try {
            conn->execute(c.sql);
            ADD_FAILURE() << c.sql;
        } catch (const Error& e) {
            // The message is searched for, not compared whole, because SQLite's own text may say
            // more, such as the word next to a syntax error.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_THROW(conn->openRecordset(c.sql), Error) << c.sql;
    }
    // SQLite treats a parameter without a value as null and would simply find no rows, so the
    // layer has to compare the number of values with the number of marks itself.
    EXPECT_THROW(conn->execute("select * from District where District_Code = ?"), Error)
        << "a missing parameter value";
    EXPECT_THROW(conn->execute("select * from District", {"x"}), Error) << "one too many";
}

TEST_F(DbTest, RolledBackTransactionLeavesNothing) {
    conn->beginTrans();
    EXPECT_TRUE(conn->inTransaction());
    conn->execute("insert into District values ('01', 'Bankura')");
    conn->execute("insert into Block values ('01', 'Onda', '01')");
    conn->rollbackTrans();
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(count("District"), 0);
    EXPECT_EQ(count("Block"), 0);
    conn->rollbackTrans();  // nothing open: nothing happens

    conn->beginTrans();
    conn->execute("insert into District values ('01', 'Bankura')");
    // SQLite refuses a BEGIN inside a transaction, so an inner level has to be a savepoint. The
    // depth here goes 1, 2, back to 1 with the rollback, and 0 with the commit.
    conn->beginTrans();
    conn->execute("insert into District values ('02', 'Purulia')");
    conn->rollbackTrans();  // the inner one only
    EXPECT_TRUE(conn->inTransaction());
    conn->commitTrans();
    EXPECT_FALSE(conn->inTransaction());
    // District 02 went with the inner rollback; 01 belonged to the outer level and was committed.
    EXPECT_EQ(count("District"), 1);
    // With nothing open a rollback is let pass, as above, but a commit throws.
    EXPECT_THROW(conn->commitTrans(), Error);
}

TEST_F(DbTest, TransactionGuardCommitsOnlyWhenAsked) {
    {
        velk::db::Transaction t(*conn);
        conn->execute("insert into District values ('01', 'Bankura')");
    }  // left without commit: rolled back
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(count("District"), 0);
    try {
        velk::db::Transaction t(*conn);
        conn->execute("insert into District values ('01', 'Bankura')");
        // Unwinding destroys t before the handler is entered, so the rollback is already done when
        // the checks below run.
        throw std::runtime_error("a failing second write");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(count("District"), 0);
    {
        velk::db::Transaction outer(*conn);
        conn->execute("insert into District values ('01', 'Bankura')");
        {
            velk::db::Transaction inner(*conn);  // a savepoint: its own part only
            conn->execute("insert into District values ('02', 'Purulia')");
        }
        // The inner guard has already gone out of scope without a commit and taken 02 with it, so
        // this makes 01 alone permanent.
        outer.commit();
    }
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(count("District"), 1);
}

TEST_F(DbTest, AKeyRefusesASecondRowInWordsAndTheGuardKeepsNothingOfTheSave) {
    conn->execute("insert into Block values ('01', 'Onda', '01')");
    try {
        // Only the name differs: Block_Code and District_Code together are the key, and both are
        // 01 again.
        conn->execute("insert into Block values (?, ?, ?)", {"01", "Hura", "01"});
        ADD_FAILURE() << "a second block 01 of district 01";
    } catch (const KeyError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Block already holds a row with this Block_Code and District_Code: the row "
                  "was not saved");
    }
    {
        // A save of two rows whose second is refused: District accepts its row, then Block refuses
        // one through the recordset.
        Transaction save(*conn);
        conn->execute("insert into District values ('01', 'Bankura')");
        auto rs = conn->openRecordset("select * from Block", {}, Cursor::Static, Lock::Optimistic);
        rs->addNew();
        rs->set("Block_Code", "01");
        rs->set("District_Code", "01");
        // The error is caught inside the guard's scope, so no exception passes the guard. It is
        // leaving the block without a commit that undoes the District row.
        try {
            rs->update();
            ADD_FAILURE() << "the recordset wrote a second block 01";
        } catch (const KeyError& e) {
            EXPECT_NE(std::string(e.what()).find("Block already holds a row"), std::string::npos);
        }
    }  // the save's first row goes with it
    EXPECT_EQ(count("District"), 0);
    EXPECT_EQ(count("Block"), 1);
    // Other refusals keep SQLite's own words.
    try {
        // The 'x' stands in the SQL text and not in a parameter, so the refusal comes from the
        // table's own CHECK and must not be reported as a KeyError.
        conn->execute("insert into SavApp (Group_Code, AcBal) values ('G', 'x')");
        ADD_FAILURE();
    } catch (const KeyError&) {
        ADD_FAILURE() << "not a key";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("CHECK constraint failed"), std::string::npos);
    }
}

TEST_F(DbTest, ACommitTheFileRefusesLetsTheWriteLockGo) {
    conn->execute("insert into District values ('01', 'Bankura')");
    conn->execute("insert into District values ('02', 'Purulia')");
    // Another program in the middle of reading: the commit waits out the busy timeout for it.
    sqlite3* reader = nullptr;
    // A bare SQLite handle plays the other program, so none of the layer's own settings or waits
    // apply to it.
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(reader, "select * from District", -1, &st, nullptr);
    // Stepping once and no further leaves the select unfinished, and an unfinished read keeps its
    // shared lock on the file.
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    {
        Transaction save(*conn);
        // The insert succeeds because a reader does not hinder the start of a write; the exclusive
        // lock that the reader blocks is needed at commit.
        conn->execute("insert into District values ('03', 'Hooghly')");
        EXPECT_THROW(save.commit(), Error);
        // After a busy COMMIT, SQLite keeps the transaction open for another try. Unless commit
        // rolls back itself, this connection would go on holding the write lock and shut other
        // programs out.
        EXPECT_FALSE(conn->inTransaction()) << "rolled back, not left holding the lock";
    }
    // Finalizing ends the read and frees its lock. It has to come before the close, which SQLite
    // refuses while a statement is still alive.
    sqlite3_finalize(st);
    sqlite3_close(reader);
    EXPECT_EQ(count("District"), 2);
    // The next save goes through.
    Transaction save(*conn);
    conn->execute("insert into District values ('03', 'Hooghly')");
    save.commit();
    EXPECT_EQ(count("District"), 3);
}

// Another program holding the write lock past the busy timeout: every way a save meets it
// says so in words, and nothing of the save stays.
TEST_F(DbTest, AFileHeldByAnotherProgramIsReportedInWords) {
    auto other = Connection::open(path);
    other->beginTrans();
    // Left uncommitted, this row keeps the write lock held through the four attempts below, up to
    // rollbackTrans.
    other->execute("insert into District values ('09', 'Nadia')");
    // The timeout belongs to a connection: conn now fails at once instead of waiting, while other
    // keeps its own setting.
    conn->execute("PRAGMA busy_timeout = 0");
    // Gives the message of the Error a step throws, or "no failure", so that a step which wrongly
    // succeeds shows up in the comparison. Exceptions of other kinds pass through and fail the
    // test.
    const auto failure = [](const std::function<void()>& step) {
        try {
            step();
        } catch (const Error& e) {
            return std::string(e.what());
        }
        return std::string("no failure");
    };
    // Building the guard is enough to fail, before any statement: a transaction takes the write
    // lock when it begins, so a save learns that the file is held before it has written anything.
    EXPECT_EQ(failure([&] { Transaction save(*conn); }), velk::db::kInUse);
    // A begin that failed must not count as an open transaction, or later saves would be nested in
    // one that does not exist.
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(failure([&] { conn->execute("insert into District values ('01', 'Bankura')"); }),
              velk::db::kInUse);
    EXPECT_EQ(failure([&] {
                  conn->execute("insert into District values (?, ?)", {"02", "Purulia"});
              }),
              velk::db::kInUse);
    EXPECT_EQ(failure([&] {
                  // A pending write still lets others read, so the recordset opens and it is
                  // update that meets the lock.
                  auto rs = conn->openRecordset("select * from District", {}, Cursor::Static,
                                                Lock::Optimistic);
                  rs->addNew();
                  rs->set("District_Code", "03");
                  rs->update();
              }),
              velk::db::kInUse);
    other->rollbackTrans();
    EXPECT_EQ(count("District"), 0);

    // Opening the file (every window's load) while the other program commits past the wait.
    other->execute("BEGIN EXCLUSIVE");
    // BEGIN EXCLUSIVE shuts out readers too, so open fails as soon as it reads the file. The zero
    // timeout set on conn does not reach this new connection.
    EXPECT_EQ(failure([&] { Connection::open(path); }), velk::db::kInUse);
    other->execute("ROLLBACK");
}

TEST_F(DbTest, OthersVersionMovesOnlyWithAnotherProgramsCommit) {
    auto other = Connection::open(path);
    // Only whether two readings are equal is tested; nothing here relies on the number growing.
    const long long start = conn->othersVersion();
    conn->execute("insert into District values ('01', 'Bankura')");
    EXPECT_EQ(conn->othersVersion(), start) << "its own commits do not count";
    other->openRecordset("select * from District");
    EXPECT_EQ(conn->othersVersion(), start) << "another program's reads do not count";
    other->execute("insert into District values ('02', 'Purulia')");
    const long long after = conn->othersVersion();
    EXPECT_NE(after, start);
    // Asking does not use the change up: the number stays put until another commit from outside,
    // so a caller can keep the last one and compare.
    EXPECT_EQ(conn->othersVersion(), after);
}

TEST_F(DbTest, ParameterTextsAreStoredExactlyAsTyped) {
    // Each text holds something that would be altered, or would end the statement, if it were
    // pasted into the SQL or run through the dialect translation: quotes, comment dashes, a date
    // literal, question marks, brackets with &, outer spaces, or nothing at all.
    const char* texts[] = {"O'Brien",           "x'; drop table District; --", "a -- b",
                           "\"quoted\"",        "#12/14/2007#",                "? and ?",
                           "[bracket] & more", "  spaces  ",                  ""};
    int code = 0;
    for (const char* t : texts) {
        const std::string c = std::to_string(++code);
        conn->execute("insert into District (District_Code, District_Name) values (?, ?)", {c, t});
        EXPECT_EQ(scalar("select District_Name from District where District_Code = ?", {c}).text(), t);
        // For the empty text this also shows that it was stored as text and not as null, since a
        // null equals nothing and the count would be 0.
        EXPECT_EQ(scalar("select count(*) from District where District_Name = ?", {t}).toInt(), 1) << t;
    }
    // Nine rows, so the text with "drop table" was kept as data and District is still there.
    EXPECT_EQ(count("District"), code);
}

TEST_F(DbTest, NumberColumnsTakeNumbersAndNumericTextAndRefuseOtherText) {
    conn->execute("insert into SavApp (Group_Code, AcBal) values (?, ?)", {"G1", "12"});
    conn->execute("insert into SavApp (Group_Code, AcBal) values (?, ?)", {"G2", " 3.5 "});
    conn->execute("insert into SavApp (Group_Code, AcBal) values (?, ?)", {"G3", 0.1 + 0.2});
    // The text "12" lies in the file as a number, so sums and comparisons on the column work.
    EXPECT_EQ(stored("select typeof(AcBal) || ':' || AcBal from SavApp where Group_Code='G1'"),
              "integer:12");
    EXPECT_EQ(scalar("select AcBal from SavApp where Group_Code='G2'").toDouble(), 3.5);
    // As a double 0.1 + 0.2 is 0.30000000000000004; text must not show that tail.
    EXPECT_EQ(scalar("select AcBal from SavApp where Group_Code='G3'").text(), "0.3");

    // A reader that stopped at the first odd character would take "12x" as 12 and "1,000" as 1.
    // Empty text is refused as well, not turned into zero or null.
    for (const char* bad : {"abc", "12x", "", "1,000"}) {
        EXPECT_THROW(conn->execute("insert into SavApp (Group_Code, AcBal) values (?, ?)",
                                   {"G9", bad}),
                     Error)
            << bad;
        EXPECT_THROW(conn->execute("update SavApp set AcBal = ? where Group_Code = ?", {bad, "G1"}),
                     Error)
            << bad;
    }
    // Right in shape, but February has no 31st, so the day is checked against the month.
    EXPECT_THROW(conn->execute("insert into SavTran (Group_Code, TranDate) values ('G', ?)",
                               {"31/02/2007"}),
                 Error);
    auto rs = conn->openRecordset("select * from SavApp where Group_Code = 'G1'", {},
                                  Cursor::Static, Lock::Optimistic);
    // The recordset refuses in set and does not wait for update, so the error comes from the field
    // that caused it.
    EXPECT_THROW(rs->set("AcBal", "abc"), Error);
    EXPECT_EQ(count("SavApp"), 3);
    EXPECT_EQ(scalar("select AcBal from SavApp where Group_Code='G1'").toInt(), 12);

    // A running balance reckoned in the statement takes the same care.
    conn->execute("update SavApp set AcBal = AcBal + ?, Branch = ? where Group_Code = ?",
                  {" 5 ", 7, "G1"});
    // The blanks round the 5 are dropped: 12 + 5 = 17.
    EXPECT_EQ(scalar("select AcBal from SavApp where Group_Code='G1'").toInt(), 17);
    // Branch is a text column, so the number 7 is stored as the text "7": the column decides the
    // type, not the value passed.
    EXPECT_EQ(scalar("select Branch from SavApp where Group_Code='G1'"), Value("7"));
    // Left to itself SQLite counts the text 'abc' as 0 in arithmetic, and the update would pass
    // with the balance silently unchanged.
    EXPECT_THROW(conn->execute("update SavApp set AcBal = AcBal - ? where Group_Code = ?",
                               {"abc", "G1"}),
                 Error);
    EXPECT_EQ(scalar("select AcBal from SavApp where Group_Code='G1'").toInt(), 17);
    try {
        conn->execute("insert into SavApp (Group_Code, AcBal) values (?, ?)", {"G9", "abc"});
    } catch (const Error& e) {
        // The message has to name both the refused text and its column, so that the user can find
        // the entry to correct.
        EXPECT_NE(std::string(e.what()).find("\"abc\" is not a number"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("AcBal"), std::string::npos);
    }
}

TEST_F(DbTest, UpdatableRecordsetAddsAndChangesRows) {
    auto rs = conn->openRecordset("select * from SavApp", {}, Cursor::Static, Lock::Optimistic);
    // With no rows, both ends are true at once.
    EXPECT_TRUE(rs->eof() && rs->bof());
    for (int i = 1; i <= 2; ++i) {
        rs->addNew();
        rs->set("Group_Code", "G" + std::to_string(i));
        rs->set("SavAcNo", "A" + std::to_string(i));
        rs->set("Date", kDec14);
        rs->set("AcBal", 0);
        rs->set("Type", "SAV");
        rs->update();
    }
    // Rows added through the recordset join it, so its count grows without running the query
    // again.
    EXPECT_EQ(rs->recordCount(), 2);
    EXPECT_EQ((*rs)["Group_Code"].text(), "G2");  // the new row is current
    EXPECT_EQ(count("SavApp"), 2);

    // Change the current row of an opened recordset and write it back.
    auto one = conn->openRecordset("select * from SavApp where Group_Code = ? and SavAcNo = ?",
                                   {"g1", "A1"}, Cursor::Static, Lock::Optimistic);
    // The parameter g1 finds G1 because text compares without case. ASSERT stops the test here,
    // since reading a field needs a current row.
    ASSERT_FALSE(one->eof());
    one->set("AcBal", one->field("AcBal").value().toDouble() + 250.5);
    EXPECT_EQ((*one)["AcBal"].toDouble(), 250.5);  // the edit shows before it is saved
    one->update();
    EXPECT_EQ(scalar("select AcBal from SavApp where Group_Code='G1'").toDouble(), 250.5);
    // update writes back the current row alone, so the balance of G2 is still 0.
    EXPECT_EQ(scalar("select AcBal from SavApp where Group_Code='G2'").toDouble(), 0);

    // cancelUpdate forgets the change; moving off a changed row saves it.
    one->set("Branch", "Onda");
    one->cancelUpdate();
    // Branch goes back to null, as it was read, and not to empty text.
    EXPECT_TRUE((*one)["Branch"].isNull());
    auto all = conn->openRecordset("select Group_Code, AcBal from SavApp order by Group_Code", {},
                                   Cursor::ForwardOnly, Lock::Optimistic);
    // The first row is current as soon as the recordset opens, so it can be changed without a
    // move.
    all->set("AcBal", 7);
    // No update before this move: leaving the changed row is what saves the 7.
    all->moveNext();
    all->set("acbal", "8");
    all->update();
    // group_concat joins rows in the order it receives them, so the sorting is done in the inner
    // select.
    EXPECT_EQ(stored("select group_concat(AcBal, ',') from (select AcBal from SavApp order by Group_Code)"),
              "7,8");
    // The cancelled "Onda" did not reach the file; stored shows a null as the word null.
    EXPECT_TRUE(stored("select Branch from SavApp where Group_Code='G1'") == "null");

    // Recordsets that cannot write say so.
    auto ro = conn->openRecordset("select * from SavApp");
    // Opened without a lock argument, a recordset is read only.
    EXPECT_THROW(ro->set("AcBal", 1), Error);
    EXPECT_THROW(ro->addNew(), Error);
    auto joined = conn->openRecordset(
        "select SavApp.AcBal, District.District_Name from SavApp inner join District on "
        "SavApp.Group_Code = District.District_Code",
        {}, Cursor::Static, Lock::Optimistic);
    // A join has no single table to add a row to, so asking for Optimistic is not enough: the
    // recordset opens, and addNew throws.
    EXPECT_THROW(joined->addNew(), Error);
}

TEST_F(DbTest, CursorsMoveAsTheirKindAllows) {
    for (int i = 1; i <= 3; ++i)
        conn->execute("insert into Status values (?, ?)", {i, "Type " + std::to_string(i)});

    auto fwd = conn->openRecordset("select * from Status order by Stat_Code", {},
                                   Cursor::ForwardOnly);
    // A forward-only recordset gives -1 in place of a count, so code that needs the number must
    // use Static.
    EXPECT_EQ(fwd->recordCount(), -1);
    std::vector<long long> seen;
    for (; !fwd->eof(); fwd->moveNext()) seen.push_back((*fwd)["stat_code"].toInt());
    EXPECT_EQ(seen, (std::vector<long long>{1, 2, 3}));
    // Running off the end sets eof alone; both ends are true together only for an empty result.
    EXPECT_FALSE(fwd->bof());
    // Past the last row another step or a field read throws instead of giving stale data, so loops
    // must test eof first.
    EXPECT_THROW(fwd->moveNext(), Error);
    EXPECT_THROW((*fwd)["Stat_Code"], Error);
    EXPECT_THROW(fwd->movePrevious(), Error);
    EXPECT_THROW(fwd->moveLast(), Error);
    fwd->moveFirst();  // runs the query again
    EXPECT_EQ((*fwd)[0].toInt(), 1);

    auto st = conn->openRecordset("select * from Status order by Stat_Code");
    EXPECT_EQ(st->recordCount(), 3);
    EXPECT_FALSE(st->bof());
    st->moveLast();
    EXPECT_EQ((*st)["Description"].text(), "Type 3");
    // From row 3 the three steps go to row 2, row 1 and then before the first, where bof is true
    // and eof is not.
    st->movePrevious();
    st->movePrevious();
    st->movePrevious();
    EXPECT_TRUE(st->bof());
    EXPECT_FALSE(st->eof());
    st->moveFirst();
    EXPECT_EQ((*st)[0].toInt(), 1);
    st->close();
    EXPECT_FALSE(st->isOpen());
    // After close even eof throws; isOpen is the question that can still be asked.
    EXPECT_THROW(st->eof(), Error);

    for (Cursor c : {Cursor::ForwardOnly, Cursor::Static}) {
        auto empty = conn->openRecordset("select * from Status where Stat_Code > ?", {10}, c);
        EXPECT_TRUE(empty->eof() && empty->bof());
        // The columns are known even when no row was found, so headings can be built from an empty
        // result.
        EXPECT_EQ(empty->fieldCount(), 2);
        EXPECT_EQ(empty->fieldNames(), (std::vector<std::string>{"Stat_Code", "Description"}));
    }
}

TEST_F(DbTest, FieldTypesFollowTheDeclaredColumns) {
    conn->execute("insert into SavApp (Group_Code, Date, AcBal) values ('G1', ?, 5)", {kDec14});
    conn->execute("insert into Village (Village_Code) values ('7')");
    auto rs = conn->openRecordset("select Group_Code, Date, AcBal, Type from SavApp");
    EXPECT_EQ(rs->field("Group_Code").type(), Type::Text);
    EXPECT_EQ(rs->field("Date").type(), Type::Date);
    // The stored value is the whole number 5, but the declared column decides the type; its text
    // still shows no decimals.
    EXPECT_EQ(rs->field("AcBal").type(), Type::Double);
    EXPECT_EQ(rs->field("Type").type(), Type::Text);  // declared text, value Null
    EXPECT_EQ((*rs)["AcBal"].text(), "5");
    // Village and SavApp hold one row each, so the unconditional join yields a single row.
    auto m = conn->openRecordset("select max(val(Village_Code)) as MVill, max(Date) as D from "
                                 "Village, SavApp");
    EXPECT_EQ(m->field("MVill").type(), Type::Double);
    EXPECT_EQ((*m)["MVill"].toInt() + 1, 8);
    // SQLite gives no declared type for an expression, yet max(Date) must still come back as a
    // date and not as its ISO text.
    EXPECT_EQ((*m)["D"], Value(kDec14));
    EXPECT_EQ(conn->columnType("savapp", "DATE"), Type::Date);
    EXPECT_EQ(conn->columnType("SavApp", "AcBal"), Type::Double);
    EXPECT_EQ(conn->columnType("SavApp", "Branch"), Type::Text);
    // An unknown column and an unknown table both give Null without throwing, so the caller has to
    // check for it.
    EXPECT_EQ(conn->columnType("SavApp", "Nope"), Type::Null);
    EXPECT_EQ(conn->columnType("Nope", "Branch"), Type::Null);
}

TEST_F(DbTest, SecondConnectionReadsWhatTheFirstHasCommitted) {
    auto reports = Connection::open(path);
    conn->execute("insert into District values ('01', 'Bankura')");
    conn->beginTrans();
    conn->execute("insert into District values ('02', 'Purulia')");
    // While the windows' connection is writing, the reports' one reads the last whole state.
    EXPECT_EQ(reports->openRecordset("select count(*) from District")->field(0).value().toInt(), 1);
    // This commit needs the file to itself, so the read by reports must be over by now; an
    // unfinished one would make it fail after the wait.
    conn->commitTrans();
    EXPECT_EQ(reports->openRecordset("select count(*) from District")->field(0).value().toInt(), 2);
    reports->execute("delete from District where District_Code = ?", {"01"});
    EXPECT_EQ(count("District"), 1);
}

TEST(ValueConversions, DatesAndNumbersAsDaysFromTheZeroDate) {
    // Whole days since 30/12/1899, the time of day as the fraction; before the zero date the
    // days count down while the time still counts forward.
    struct Case {
        DateTime date;
        double serial;
    };
    const Case cases[] = {
        {DateTime::zero(), 0},
        {kDec14, 39430},
        {{2007, 12, 14, 6, 0, 0}, 39430.25},
        {{2007, 12, 14, 18, 0, 0}, 39430.75},
        {{1900, 3, 1}, 61},
        {{1899, 12, 29, 6, 0, 0}, -1.25},
        {{1800, 1, 1}, -36522},
    };
    for (const auto& c : cases) {
        // Both directions are checked. 06:00 on 29/12/1899 is day -1 with a quarter day put on its
        // size, giving -1.25, where plain arithmetic would give -0.75.
        EXPECT_EQ(Value(c.date).toDouble(), c.serial) << velk::regional::isoDate(c.date);
        EXPECT_EQ(Value(c.serial).toDate(), c.date) << c.serial;
    }
    EXPECT_EQ(Value(39430LL).toDate(), kDec14);
    EXPECT_EQ(Value(kDec14).toInt(), 39430);
    // This is 0.000864 seconds short of midnight; rounding has to carry into the 15th, not stop at
    // 24:00 on the 14th.
    EXPECT_EQ(Value(39430.99999999).toDate(), (DateTime{2007, 12, 15}));  // rounds to a second
    EXPECT_EQ(Value("14/12/2007").toDate(), kDec14);
    // Text that is no date throws, unlike a null, which gives the zero date.
    EXPECT_THROW(Value("soon").toDate(), Error);
}
