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
    for (const auto& t : raw.query("select name from sqlite_master where type = 'table' "
                                   "order by rowid")) {
        out += *t[0] + ":";
        const char* sep = " ";
        for (const auto& c : raw.query("select name, type from pragma_table_info(?) order by cid",
                                       {t[0]})) {
            const std::string& type = *c[1];
            out += sep + *c[0] + " " + (type == "TEXT" ? "t" : type == "NUMBER" ? "n"
                                        : type == "DATE" ? "d" : "?" + type);
            sep = ", ";
        }
        out += "\n";
    }
    return out;
}

std::string golden() {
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
    const auto group = names("GroupDtls");
    ASSERT_GE(group.size(), 4u);
    EXPECT_EQ(group[0], "Group_Code");
    EXPECT_EQ(group[2], "Group_Name");
    EXPECT_EQ(group[3], "FormDate");
    EXPECT_EQ(names("GroupIncome"),
              (std::vector<std::string>{"TranDate", "Group_Code", "Amount", "Remarks"}));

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
    EXPECT_EQ(raw.query("select count(*) from SavApp where Type = ?", {"Sav"})[0][0], "1");
    EXPECT_EQ(raw.query("select count(*) from UserTable where UserName = ?", {"ASHA"})[0][0], "1");
}

TEST_F(SuppliedDatabase, NumberAndDateColumnsRefuseOtherValues) {
    RawDb raw(path);
    struct Case { const char* column; std::optional<std::string> value; bool accepted; };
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
    for (const auto& c : cases) {
        const std::string sql =
            std::string("insert into GroupDtls (Group_Code, ") + c.column + ") values ('x', ?)";
        EXPECT_EQ(raw.run(sql, {c.value}), c.accepted) << c.column << " = " << c.value.value_or("NULL");
    }
    // A number typed as text is kept as the number.
    EXPECT_EQ(raw.query("select typeof(MMem) from GroupDtls where MMem = 12")[0][0], "integer");
}

TEST_F(SuppliedDatabase, WritesThroughTheDatabaseLayerKeepIsoDatesAndNumbers) {
    {
        auto conn = db::Connection::open(path);
        conn->execute("insert into GroupDtls (Group_Code, FormDate, MMem) values (?, ?, ?)",
                      {"0101001", "05/01/2024", "12"});
        conn->execute("insert into GroupIncome values (?, ?, ?, ?)",
                      {db::DateTime{2024, 3, 1}, "0101001", 250.5, "Sale"});
        auto rs = conn->openRecordset("select * from SavApp", {}, db::Cursor::Static,
                                      db::Lock::Optimistic);
        rs->addNew();
        rs->set("Group_Code", "0101001");
        rs->set("Date", "07/01/2024");
        rs->set("AcBal", 0);
        rs->update();
        rs->close();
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

TEST_F(SuppliedDatabase, HoldsTheSuppliedRows) {
    RawDb raw(path);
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
    for (const auto& code : training)  // whole numbers, without leading zeros
        EXPECT_EQ(std::to_string(std::stoi(code)), code);
    for (const char* empty : {"DRDC", "CCFund", "District", "GroupDtls", "UserLog"})
        EXPECT_EQ(column(std::string("select count(*) from ") + empty)[0], "0") << empty;
    for (const auto& t : tables()) {
        if (!t.work) continue;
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
    const std::string stored = users[0][2].value_or("");
    EXPECT_TRUE(password::isHashed(stored));
    EXPECT_EQ(stored.find("Secret"), std::string::npos);
    EXPECT_TRUE(password::verify(stored, "Secret"));
    for (const char* wrong : {"secret", "Secre", "Secrets"})
        EXPECT_FALSE(password::verify(stored, wrong)) << wrong;
}

TEST_F(SuppliedDatabase, IsRecognisedAsSuppliedOnlyWithEveryTable) {
    {
        auto conn = db::Connection::open(path);
        EXPECT_TRUE(isSuppliedDatabase(*conn));
    }
    {
        RawDb raw(path);
        ASSERT_TRUE(raw.run("drop table tmpIndLoanRepay"));
    }
    auto conn = db::Connection::open(path);
    EXPECT_FALSE(isSuppliedDatabase(*conn));
}

TEST_F(SuppliedDatabase, LeavesNoTemporaryFilesBehind) {
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        files.push_back(e.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"VELK.db"});
}

TEST(MakeSuppliedDatabase, RefusesAnExistingFileAndLeavesItAlone) {
    const auto dir = freshTempDir();
    const auto file = dir / "VELK.db";
    std::ofstream(file) << "precious";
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
    EXPECT_THROW(makeSuppliedDatabase(file.string(), {"Asha Roy", "asha1", "Secret"}, true),
                 std::invalid_argument);
    EXPECT_FALSE(std::filesystem::exists(dir / "a"));
    makeSuppliedDatabase(file.string(), {"Asha Roy", "asha", "Secret"}, true);
    EXPECT_TRUE(std::filesystem::exists(file));
    std::filesystem::remove_all(dir);
}

TEST(CheckFirstUser, AppliesTheUserAdministrationRules) {
    struct Case { FirstUser user; bool ok; };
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
    for (const auto& c : cases)
        EXPECT_EQ(!checkFirstUser(c.user), c.ok) << c.user.userName << " / " << c.user.password;
}

}  // namespace
}  // namespace velk::schema::testing
