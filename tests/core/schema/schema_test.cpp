/*
 * Checks a newly made database from the outside: its tables, column checks, keys, query plans,
 * supplied rows and first user. The fixture makes a new file for each of its tests, and RawDb
 * reads that file through plain SQLite. Two helpers turn the file's catalogue into text, which is
 * compared with a golden file for the tables and with indexes() for the keys, so a change of
 * tables needs a new golden file as well. Where a test goes through the database layer, that
 * connection is closed before RawDb opens the file. The last tests call makeSuppliedDatabase and
 * checkFirstUser directly to see what they refuse.
 */
#include <fstream>
#include <set>
#include <sstream>

#include "core/password.h"
#include "core/schema/schema.h"
#include "platform/db/db.h"
#include "schema_fixture.h"

namespace velk::schema::testing {
namespace {

// The file's own description of its tables, one line per table: "Name: column t|n|d, ...".
std::string describe(RawDb& raw) {
    std::string out;
    // The row order of sqlite_master follows the order in which the tables were made, so the
    // golden file fixes that order too.
    for (const auto& t : raw.query("select name from sqlite_master where type = 'table' "
                                   "order by rowid")) {
        out += *t[0] + ":";
        const char* sep = " ";
        for (const auto& c : raw.query("select name, type from pragma_table_info(?) order by cid",
                                       {t[0]})) {
            const std::string& type = *c[1];
            // A type other than the three expected ones is written out behind a question mark, for
            // example "?BLOB", so it shows up as a difference from the golden text.
            out += sep + *c[0] + " " + (type == "TEXT" ? "t" : type == "NUMBER" ? "n"
                                        : type == "DATE" ? "d" : "?" + type);
            sep = ", ";
        }
        out += "\n";
    }
    return out;
}

std::string golden() {
    // The path starts from the source folder, so the test does not depend on where it is run. A
    // golden file that cannot be opened gives an empty text, and the comparison then fails.
    const auto file = std::filesystem::path(VELK_SOURCE_DIR) / "tests/core/schema/tables.golden";
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(SuppliedDatabase, HoldsExactlyTheTablesAndColumnsOfTheSchema) {
    RawDb raw(path);
    EXPECT_EQ(describe(raw), golden());
    int permanent = 0, work = 0;
    // The conditional picks which counter to increase. The golden text does not tell work tables
    // from permanent ones, so moving a table from one kind to the other is noticed only by these
    // counts.
    for (const auto& t : tables()) (t.work ? work : permanent)++;
    EXPECT_EQ(permanent, 34);
    EXPECT_EQ(work, 12);
}

TEST_F(SuppliedDatabase, PositionalReadersFindTheirColumns) {
    RawDb raw(path);
    auto names = [&](const char* table) {
        std::vector<std::string> v;
        for (const auto& c : raw.query("select name from pragma_table_info(?) order by cid",
                                       {table}))
            v.push_back(*c[0]);
        return v;
    };
    // Positions count from 0 in column order. A column put in before FormDate would move it from 3
    // to 4 and break whatever reads it by position; columns added after it do no harm here.
    const auto group = names("GroupDtls");
    ASSERT_GE(group.size(), 4u);
    EXPECT_EQ(group[0], "Group_Code");
    EXPECT_EQ(group[2], "Group_Name");
    EXPECT_EQ(group[3], "FormDate");
    EXPECT_EQ(names("GroupIncome"),
              (std::vector<std::string>{"TranDate", "Group_Code", "Amount", "Remarks"}));

    // The insert names no columns, so the values go in by position, and reading them back by name
    // shows that each landed in the right one.
    ASSERT_TRUE(raw.run("insert into GroupIncome values (?, ?, ?, ?)",
                        {"2024-03-01", "0101001", "250.5", "Sale of mats"}));
    const auto rows = raw.query("select TranDate, Group_Code, Amount, Remarks from GroupIncome");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (Row{"2024-03-01", "0101001", "250.5", "Sale of mats"}));
}

TEST_F(SuppliedDatabase, TextComparesWithoutRegardToCase) {
    RawDb raw(path);
    ASSERT_TRUE(raw.run("insert into SavApp (Group_Code, SavAcNo, Type) values (?, ?, ?)",
                        {"0101001", "SB-1", "SAV"}));
    // The queries name no collation, so a match of "Sav" with the stored "SAV", and of "ASHA" with
    // "asha", has to come from the columns' own definition.
    EXPECT_EQ(raw.query("select count(*) from SavApp where Type = ?", {"Sav"})[0][0], "1");
    EXPECT_EQ(raw.query("select count(*) from UserTable where UserName = ?", {"ASHA"})[0][0], "1");
}

TEST_F(SuppliedDatabase, NumberAndDateColumnsRefuseOtherValues) {
    RawDb raw(path);
    struct Case { const char* column; std::optional<std::string> value; bool accepted; };
    // NUMBER and DATE columns have numeric affinity: SQLite turns text that looks like a number
    // into one before the check sees it. So "12 " is stored as 12 despite its blank, while
    // "twelve" and the empty text stay text and are refused. "20240105" becomes a whole number in
    // the date column and is refused there, while "2024-01-05" stays text.
    const Case cases[] = {
        {"MMem", "12", true},         {"MMem", "12.5", true},  {"MMem", std::nullopt, true},
        {"MMem", "twelve", false},    {"MMem", "", false},     {"MMem", "12 ", true},
        {"FormDate", "2024-01-05", true},
        {"FormDate", "2024-01-05 10:20:30", true},
        {"FormDate", std::nullopt, true},
        {"FormDate", "05/01/2024", false},
        {"FormDate", "yesterday", false},
        {"FormDate", "20240105", false},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each row its own group code: the code is a key.
        const std::string sql = std::string("insert into GroupDtls (Group_Code, ") + c.column +
                                ") values ('x" + std::to_string(++n) + "', ?)";
        EXPECT_EQ(raw.run(sql, {c.value}), c.accepted) << c.column << " = " << c.value.value_or("NULL");
    }
    // A number typed as text is kept as the number.
    EXPECT_EQ(raw.query("select typeof(MMem) from GroupDtls where MMem = 12")[0][0], "integer");
}

TEST_F(SuppliedDatabase, WritesThroughTheDatabaseLayerKeepIsoDatesAndNumbers) {
    {
        auto conn = db::Connection::open(path);
        // The layer reads a date with slashes day first: "05/01/2024" is found in the file as
        // 2024-01-05, the fifth of January. RawDb's direct insert of the same text is refused by
        // the column, so the conversion must happen before the value reaches SQLite.
        conn->execute("insert into GroupDtls (Group_Code, FormDate, MMem) values (?, ?, ?)",
                      {"0101001", "05/01/2024", "12"});
        conn->execute("insert into GroupIncome values (?, ?, ?, ?)",
                      {db::DateTime{2024, 3, 1}, "0101001", 250.5, "Sale"});
        // The same conversion has to hold for a row added through a recordset: "07/01/2024" must
        // arrive as 2024-01-07.
        auto rs = conn->openRecordset("select * from SavApp", {}, db::Cursor::Static,
                                      db::Lock::Optimistic);
        rs->addNew();
        rs->set("Group_Code", "0101001");
        rs->set("Date", "07/01/2024");
        rs->set("AcBal", 0);
        rs->update();
        rs->close();
        // The column's refusal must surface as an exception. The query on GroupDtls below expects
        // a single row, which also shows that "0101002" was not stored.
        EXPECT_THROW(conn->execute("insert into GroupDtls (Group_Code, WMem) values (?, ?)",
                                   {"0101002", "many"}),
                     db::Error);
    }
    RawDb raw(path);
    EXPECT_EQ(raw.query("select FormDate, MMem, typeof(MMem) from GroupDtls"),
              (std::vector<Row>{{"2024-01-05", "12", "integer"}}));
    EXPECT_EQ(raw.query("select TranDate, Amount from GroupIncome"),
              (std::vector<Row>{{"2024-03-01", "250.5"}}));
    EXPECT_EQ(raw.query("select Date, AcBal from SavApp"), (std::vector<Row>{{"2024-01-07", "0"}}));
}

// The keys and indexes as the file holds them: "table: column, column", "!" before a unique key.
std::set<std::string> keysAndIndexes(RawDb& raw) {
    std::set<std::string> out;
    // Indexes that SQLite makes by itself for a PRIMARY KEY or UNIQUE clause have no sql text and
    // are left out. A key therefore counts here only if a create index statement made it.
    for (const auto& ix : raw.query("select name, tbl_name from sqlite_master where type = "
                                    "'index' and sql is not null")) {
        const auto unique = raw.query("select \"unique\" from pragma_index_list(?) where name = ?",
                                      {ix[1], ix[0]});
        std::string line = (unique.at(0)[0] == "1" ? "!" : "") + *ix[1] + ":";
        const char* sep = " ";
        // The order within the index matters, since a look-up can use only its leading columns:
        // "GP: District_Code, Block_Code, GP_Code" serves a search by district, but not one by
        // GP_Code alone.
        for (const auto& c : raw.query("select name from pragma_index_info(?) order by seqno",
                                       {ix[0]})) {
            line += sep + *c[0];
            sep = ", ";
        }
        out.insert(line);
    }
    return out;
}

TEST_F(SuppliedDatabase, HoldsAUniqueKeyOnEveryIssuedCodeAndTheIndexesOfTheLookUps) {
    RawDb raw(path);
    const auto present = keysAndIndexes(raw);
    std::set<std::string> defined;
    // The definitions are put into the same form as the file's: a unique index on Block_Code and
    // District_Code becomes "!Block: Block_Code, District_Code".
    for (const auto& ix : indexes()) {
        std::string line = (ix.unique ? "!" : "") + ix.table + ":";
        for (size_t i = 0; i < ix.columns.size(); ++i) line += (i ? ", " : " ") + ix.columns[i];
        defined.insert(line);
    }
    // Equality finds both a missing and an extra index, but not one dropped from the definitions,
    // as it would then be gone from both sides. The two lists below name the needed ones outright
    // for that reason.
    EXPECT_EQ(present, defined);
    // The codes the system issues, the district code and the block code with its district.
    for (const char* key :
         {"!District: District_Code", "!Block: Block_Code, District_Code", "!GP: GP_Code",
          "!Village: Village_Code", "!BankMaster: BankCode", "!Bank: Bank_Code",
          "!NGO: NGO_Code", "!Status: Stat_Code", "!ActivityMaster: Act_Code",
          "!GroupDtls: Group_Code", "!Bill: MemoNo"})
        EXPECT_TRUE(present.count(key)) << key;
    // The look-ups of the registers, a group's accounts and an account's transactions by date.
    for (const char* ix :
         {"Block: District_Code", "GP: District_Code, Block_Code, GP_Code",
          "Village: District_Code, Block_Code, GP_Code",
          "GroupDtls: District_Code", "GroupDtls: NGO_Code",
          "SavApp: Group_Code", "SavTran: Group_Code, SavAcNo, TranDate",
          "CCTran: Group_Code, CCAcNo, TranDate", "LoanTran: Group_Code",
          "CCEnhancement: Group_Code", "LoanDetail: Group_Code",
          "ProjTran: Group_Code", "PFTran: Group_Code",
          "TrnDetails: Group_Code", "ActivityDetails: Group_Code",
          "Achievements: Group_Code", "Achievements: Status", "Fund: Group_Code",
          "GroupIncome: Group_Code", "BillDetails: MemoNo", "RecBill: MemoNo"})
        EXPECT_TRUE(present.count(ix)) << ix;
}

TEST_F(SuppliedDatabase, AKeyRefusesASecondRowWithItsCodeInAnyLetterCase) {
    RawDb raw(path);
    struct Case { const char* first; const char* second; bool accepted; };
    // All cases share one database, so rows from earlier cases stay and later ones need codes of
    // their own: the fourth uses block 02 because 01 is taken in district 01. Status 7 and 7.0
    // clash because numbers compare by value. The last case shows that SavApp holds no unique key
    // over these columns: the same row goes in twice.
    const Case cases[] = {
        {"insert into District values ('01', 'Bankura')",
         "insert into District values ('01', 'Purulia')", false},
        {"insert into NGO (NGO_Code) values ('01SHPI1')",
         "insert into NGO (NGO_Code) values ('01shpi1')", false},  // codes compare without case
        {"insert into Block values ('01', 'Onda', '01')",
         "insert into Block values ('01', 'Hura', '02')", true},  // a block code per district
        {"insert into Block values ('02', 'Onda', '01')",
         "insert into Block values ('02', 'Hura', '01')", false},
        {"insert into GroupDtls (Group_Code) values ('01011')",
         "insert into GroupDtls (Group_Code) values ('01011')", false},
        {"insert into Status values (7, 'A')", "insert into Status values (7.0, 'B')", false},
        {"insert into SavApp (Group_Code, SavAcNo, Type) values ('01011', 'S1', 'SAV')",
         "insert into SavApp (Group_Code, SavAcNo, Type) values ('01011', 'S1', 'SAV')", true},
    };
    for (const auto& c : cases) {
        // The first insert must succeed, or the outcome of the second would say nothing about the
        // key.
        ASSERT_TRUE(raw.run(c.first)) << c.first;
        EXPECT_EQ(raw.run(c.second), c.accepted) << c.second;
    }
}

TEST_F(SuppliedDatabase, TheLookUpsByCodeAndByDistrictAndBlockUseTheirIndexes) {
    RawDb raw(path);
    // The readable step is the last column of each plan row, hence back(). Each step ends in "; ",
    // which the search for "SCAN GroupDtls;" relies on: a walk along an index reads "SCAN
    // GroupDtls USING INDEX ..." and does not match.
    auto plan = [&](const std::string& sql) {
        std::string out;
        for (const auto& r : raw.query("explain query plan " + sql))
            out += r.back().value_or("") + "; ";
        return out;
    };
    const char* lookUps[] = {
        "select * from GroupDtls where Group_Code = 'x'",
        "select max(Group_Code) from GroupDtls where District_Code = '01' and Block_Code = '01'",
        "select * from GroupDtls order by Group_Code",
        "select * from Block where District_Code = '01'",
        "select * from GP where District_Code = '01' and Block_Code = '01' order by GP_Code",
        "select * from Village where District_Code = '01' and Block_Code = '01' and GP_Code = '1'",
        "select * from SavTran where Group_Code = 'x' and SavAcNo = '1' order by TranDate",
        "select * from SavApp where Group_Code = 'x'",
        "select * from BillDetails where MemoNo = '202401011'",
    };
    for (const char* sql : lookUps) {
        const std::string p = plan(sql);
        // Three things are asked of each plan: no scan of the bare group table, an index in use,
        // and no temporary B-tree, which is SQLite's sorting step. The SavTran query needs no sort
        // because its index fixes Group_Code and SavAcNo and then runs on by TranDate. The plain
        // listing of GroupDtls may walk the whole table, provided it follows the index on
        // Group_Code.
        EXPECT_EQ(p.find("SCAN GroupDtls;"), std::string::npos) << sql << ": " << p;
        EXPECT_NE(p.find("INDEX"), std::string::npos) << sql << ": " << p;
        EXPECT_EQ(p.find("TEMP B-TREE"), std::string::npos) << sql << ": " << p;
    }
}

// The pending applications, which the gradation windows list from the whole table when they
// open, are read alone; every other read of the table keeps its way (a group's rows by the
// group's index).
TEST_F(SuppliedDatabase, ThePendingApplicationsAreReadAloneAndAGroupsRowsByTheGroup) {
    RawDb raw(path);
    auto plan = [&](const std::string& sql) {
        std::string out;
        for (const auto& r : raw.query("explain query plan " + sql)) out += r.back().value_or("") + "; ";
        return out;
    };
    struct Case { const char* sql; const char* index; };
    // The first two ask for Status 'D' and must go by the status index. The third also names a
    // Status, but 'A', and must still go by the group. In the second, 'D'order without a blank is
    // valid SQL, because the closing quote ends the text.
    const Case cases[] = {
        {"Select GroupDtls.Group_Name, GroupDtls.Group_Code from Achievements inner join "
         "GroupDtls on Achievements.Group_Code = GroupDtls.Group_Code "
         "where Achievements.Status='D' order by Achievements.Group_Code", "ix_Achievements_Status"},
        {"Select * from Achievements where Status='D'order by AchDate", "ix_Achievements_Status"},
        {"Select * from Achievements where Group_Code='01011' and Gradation='Grade-I' and "
         "Status='A'", "ix_Achievements_Group_Code"},
        {"Select * from Achievements where Group_Code='01011' and Gradation='Grade-I'",
         "ix_Achievements_Group_Code"},
    };
    for (const auto& c : cases) {
        const std::string p = plan(c.sql);
        EXPECT_NE(p.find(std::string("SEARCH Achievements USING INDEX ") + c.index), std::string::npos)
            << c.sql << ": " << p;
    }
    // The passed ones of a grade are read as before, in the order they were stored.
    EXPECT_NE(plan("Select GroupDtls.Group_Name from Achievements inner join GroupDtls on "
                   "Achievements.Group_Code = GroupDtls.Group_Code "
                   "where Achievements.Gradation='Grade-I' and Achievements.Status='A'")
                  .find("SCAN Achievements;"),
              std::string::npos);
}

TEST_F(SuppliedDatabase, HoldsTheSuppliedRows) {
    RawDb raw(path);
    // A NULL becomes the word "NULL", so an unexpected one makes a comparison fail visibly.
    auto column = [&](const std::string& sql) {
        std::vector<std::string> v;
        for (const auto& r : raw.query(sql)) v.push_back(r[0].value_or("NULL"));
        return v;
    };
    EXPECT_EQ(column("select Gradation from Gradation order by Gradation"),
              (std::vector<std::string>{"Grade-I", "Grade-II"}));
    EXPECT_EQ(column("select FOrmedBy from Formation where Form_Code = '002'"),
              (std::vector<std::string>{"SHPI"}));
    EXPECT_EQ(column("select Stat_Code from Status order by Stat_Code"),
              (std::vector<std::string>{"1", "2", "3"}));
    const auto training = column("select Trn_Code from TrnMaster order by Trn_Code");
    EXPECT_FALSE(training.empty());
    // Turning the code into a number and back must give the same text: "07" would come back as "7"
    // and fail, as would "7a". A code that does not start with a number makes stoi throw, which
    // fails the test too.
    for (const auto& code : training)  // whole numbers, without leading zeros
        EXPECT_EQ(std::to_string(std::stoi(code)), code);
    // District is empty because the fixture passes only a first user; the district and block of an
    // office are not among the details it gives.
    for (const char* empty : {"DRDC", "CCFund", "District", "GroupDtls", "UserLog"})
        EXPECT_EQ(column(std::string("select count(*) from ") + empty)[0], "0") << empty;
    for (const auto& t : tables()) {
        if (!t.work) continue;
        // The name comes from the table list and is quoted, so it works even if it is not a plain
        // SQL word.
        EXPECT_EQ(column("select count(*) from \"" + t.name + "\"")[0], "0") << t.name;
    }
    // List items join name and code with "=", so no supplied name may hold one.
    for (const auto& n : column("select FOrmedBy from Formation union all "
                                "select Description from Status"))
        EXPECT_EQ(n.find('='), std::string::npos) << n;
}

TEST_F(SuppliedDatabase, FirstUserIsTheSuperAdministratorWithAHashedPassword) {
    RawDb raw(path);
    const auto users =
        raw.query("select Name, UserName, Password, Designation, Permitions from UserTable");
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0][0], "Asha Roy");
    EXPECT_EQ(users[0][1], "asha");
    EXPECT_EQ(users[0][3], "Sadministrator");
    EXPECT_EQ(users[0][4], "ABCDPRU");
    // The indexes follow the select list, so 2 is Password. A NULL becomes an empty text, which
    // fails the checks below instead of stopping the test with an exception.
    const std::string stored = users[0][2].value_or("");
    EXPECT_TRUE(password::isHashed(stored));
    EXPECT_EQ(stored.find("Secret"), std::string::npos);
    EXPECT_TRUE(password::verify(stored, "Secret"));
    // One differs in case, one is a letter short and one a letter long, so neither a comparison
    // without case nor one of a common beginning would pass.
    for (const char* wrong : {"secret", "Secre", "Secrets"})
        EXPECT_FALSE(password::verify(stored, wrong)) << wrong;
}

TEST_F(SuppliedDatabase, IsRecognisedAsSuppliedOnlyWithEveryTable) {
    {
        // Each connection has its own block and is closed before the next opens, so no earlier one
        // can hold a lock when the table is dropped, and the second check reads the changed file
        // afresh.
        auto conn = db::Connection::open(path);
        EXPECT_TRUE(isSuppliedDatabase(*conn));
    }
    {
        RawDb raw(path);
        // One missing table out of all is enough to lose recognition, even though the rest of the
        // file is unchanged.
        ASSERT_TRUE(raw.run("drop table tmpIndLoanRepay"));
    }
    auto conn = db::Connection::open(path);
    EXPECT_FALSE(isSuppliedDatabase(*conn));
}

TEST_F(SuppliedDatabase, LeavesNoTemporaryFilesBehind) {
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        files.push_back(e.path().filename().string());
    // Comparing the whole list also catches a journal or any other file beside the database,
    // whatever its name.
    EXPECT_EQ(files, std::vector<std::string>{"VELK.db"});
}

TEST(MakeSuppliedDatabase, RefusesAnExistingFileAndLeavesItAlone) {
    // These tests do not use the fixture, because they need a folder without a database in it; so
    // they make and remove the folder themselves.
    const auto dir = freshTempDir();
    const auto file = dir / "VELK.db";
    std::ofstream(file) << "precious";
    // The details are valid, so the only ground for refusal is the file already there. Its content
    // is no database, and it must still be kept.
    EXPECT_THROW(makeSuppliedDatabase(file.string(), {"Asha Roy", "asha", "Secret"}, true),
                 FileExists);
    std::ifstream in(file);
    std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content, "precious");
    std::filesystem::remove_all(dir);
}

TEST(MakeSuppliedDatabase, MakesTheMissingFoldersAndNothingOnBadDetails) {
    const auto dir = freshTempDir();
    const auto file = dir / "a" / "b" / "VELK.db";
    // The digit in "asha1" makes the details bad. That not even folder "a" exists afterwards shows
    // that they are checked before anything is made. The second call, with only the user name
    // corrected, then has to make both "a" and "b".
    EXPECT_THROW(makeSuppliedDatabase(file.string(), {"Asha Roy", "asha1", "Secret"}, true),
                 std::invalid_argument);
    EXPECT_FALSE(std::filesystem::exists(dir / "a"));
    makeSuppliedDatabase(file.string(), {"Asha Roy", "asha", "Secret"}, true);
    EXPECT_TRUE(std::filesystem::exists(file));
    std::filesystem::remove_all(dir);
}

TEST(CheckFirstUser, AppliesTheUserAdministrationRules) {
    struct Case { FirstUser user; bool ok; };
    // The limit of eight applies to the password only: "abcdefgh" passes and "abcdefghi" does not,
    // while a user name of twenty letters is accepted. Digits are refused in both the user name
    // and the password, and a blank is refused in the user name though the full name may hold one.
    const Case cases[] = {
        {{"Asha Roy", "asha", "Secret"}, true},
        {{"Asha Roy", "AshaRoyAdministrator", "abcdefgh"}, true},  // no limit on user names
        {{"", "asha", "Secret"}, false},
        {{"Asha Roy", "", "Secret"}, false},
        {{"Asha Roy", "asha1", "Secret"}, false},
        {{"Asha Roy", "asha roy", "Secret"}, false},
        {{"Asha Roy", "asha", ""}, false},
        {{"Asha Roy", "asha", "abcdefghi"}, false},  // more than 8
        {{"Asha Roy", "asha", "Secret1"}, false},
    };
    // checkFirstUser returns something that tests as true when it objects and as false when the
    // details are good, hence the negation.
    for (const auto& c : cases)
        EXPECT_EQ(!checkFirstUser(c.user), c.ok) << c.user.userName << " / " << c.user.password;
}

}  // namespace
}  // namespace velk::schema::testing
