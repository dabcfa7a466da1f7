// Module Connect's own state and helpers: the run-wide variables, OpenConnection, listPart.
#include "core/connect.h"

#include <cstdlib>
#include <memory>

#include "platform/os/os.h"
#include "platform/ui/application.h"
#include "schema_fixture.h"

namespace velk::schema::testing {
namespace {

// VELK_DB set to `value` (or unset) for the life of the object.
class ScopedVelkDb {
public:
    explicit ScopedVelkDb(const char* value) {
        if (const char* v = std::getenv("VELK_DB")) saved_ = v;
        os::setEnvironment("VELK_DB", value ? std::optional<std::string>(value) : std::nullopt);
    }
    ~ScopedVelkDb() { os::setEnvironment("VELK_DB", saved_); }

private:
    std::optional<std::string> saved_;
};

class ConnectTest : public SuppliedDatabase {
protected:
    // A fresh run: its application object and module Connect, on the made database.
    struct Run {
        explicit Run(const std::string& path) : velkDb(path.c_str()), g(connectOf(app)) {}
        ScopedVelkDb velkDb;
        ui::Application app;
        Connect& g;
    };
};

TEST_F(ConnectTest, ARunStartsWithEmptyStateOnTheDatabaseVelkDbNames) {
    Run run(path);
    Connect& g = run.g;
    EXPECT_EQ(g.dbPath, path);
    EXPECT_EQ(g.gConnection, nullptr);
    for (const auto* rs : {&g.gRs1, &g.gRs2, &g.gRs3, &g.gRs4, &g.gRs5}) EXPECT_EQ(*rs, nullptr);
    for (const auto* s : {&g.strUserName, &g.strDesignation, &g.strDistCode, &g.strDistName,
                          &g.strSelGrpCode, &g.strSelGrpName, &g.strGrpPopMode, &g.strSelMemoNo,
                          &g.strSearchSQL, &g.strLastSearchSQL.text})
        EXPECT_EQ(*s, "");
    EXPECT_TRUE(g.strLastSearchSQL.params.empty());
    EXPECT_TRUE(g.dtSelGrpDate.isZero());
    EXPECT_EQ(g.dblSelMemoAmt, 0);
    EXPECT_EQ(&connectOf(run.app), &g) << "one Connect per run";
}

TEST_F(ConnectTest, EachRunHasItsOwnState) {
    Run first(path);
    first.g.strDistCode = "01";
    first.g.OpenConnection();
    Run second(path);
    EXPECT_EQ(second.g.strDistCode, "");
    EXPECT_EQ(second.g.gConnection, nullptr);
}

TEST_F(ConnectTest, OpenConnectionKeepsTheRunsConnectionToTheSameFile) {
    Run run(path);
    Connect& g = run.g;
    g.OpenConnection();
    ASSERT_NE(g.gConnection, nullptr);
    EXPECT_EQ(g.gConnection->path(), path);
    const auto first = g.gConnection;
    g.OpenConnection();
    EXPECT_EQ(g.gConnection, first) << "a window's load keeps the open connection";

    // Held while a save's transaction is open: a window opened in between reads through it.
    g.gConnection->beginTrans();
    g.gConnection->execute("insert into District values (?, ?)", {"01", "Bankura"});
    g.OpenConnection();
    EXPECT_EQ(g.gConnection, first);
    EXPECT_TRUE(g.gConnection->inTransaction());
    g.gConnection->commitTrans();
    EXPECT_EQ(g.gConnection->openRecordset("select District_Name from District")->field(0).text(),
              "Bankura");
}

TEST_F(ConnectTest, OpenConnectionOpensANewOneWhenTheFileChanged) {
    Run run(path);
    Connect& g = run.g;
    g.OpenConnection();
    g.gRs1 = g.gConnection->openRecordset("select UserName from UserTable");
    std::weak_ptr<db::Connection> old = g.gConnection;

    // Another file at the path (a restored copy): the next load opens it.
    const auto copy = dir / "copy.db";
    std::filesystem::copy_file(path, copy);
    {
        RawDb raw(copy.string());
        ASSERT_TRUE(raw.run("insert into District values ('09', 'Restored')"));
    }
    std::filesystem::rename(copy, path);
    g.OpenConnection();
    EXPECT_NE(g.gConnection, old.lock());
    // The recordset opened on the old connection keeps it open until it is replaced.
    ASSERT_FALSE(old.expired());
    EXPECT_EQ((*g.gRs1)["UserName"].text(), "asha");
    g.gRs1 = g.gConnection->openRecordset("select District_Name from District");
    EXPECT_TRUE(old.expired());
    EXPECT_EQ((*g.gRs1)[0].text(), "Restored");

    // Another path: a connection to that file.
    const auto other = dir / "other.db";
    std::filesystem::copy_file(path, other);
    g.dbPath = other.string();
    g.OpenConnection();
    EXPECT_EQ(g.gConnection->path(), other.string());
}

TEST_F(ConnectTest, AMissingFileFailsWithoutBeingMadeAndKeepsThePreviousConnection) {
    Run run(path);
    Connect& g = run.g;
    g.OpenConnection();
    const auto previous = g.gConnection;
    g.dbPath = (dir / "elsewhere" / "VELK.db").string();
    EXPECT_THROW(g.OpenConnection(), db::Error);
    EXPECT_FALSE(std::filesystem::exists(g.dbPath));
    EXPECT_EQ(g.gConnection, previous);
}

TEST(ConnectPath, WithoutVelkDbTheDefaultPlace) {
    ScopedVelkDb none(nullptr);
    ui::Application app;
    EXPECT_EQ(connectOf(app).dbPath, defaultDatabasePath());
    EXPECT_NE(connectOf(app).dbPath.find("Tarvelon"), std::string::npos);
}

TEST(ListPart, SplitsAListTextAtItsSeparator) {
    struct Case {
        const char* text;
        int index;
        char sep;
        std::optional<std::string> part;  // nullopt: there is no such part
    };
    const Case cases[] = {
        {"Bankura=01", 0, '=', "Bankura"},
        {"Bankura=01", 1, '=', "01"},
        {"Bankura=01", 2, '=', std::nullopt},
        {"Bankura", 0, '=', "Bankura"},
        {"Bankura", 1, '=', std::nullopt},  // no code part: "Select Value"
        {"", 0, '=', std::nullopt},         // an empty text has no parts at all
        {"", 1, '=', std::nullopt},
        {"Bankura=", 1, '=', ""},
        {"=01", 0, '=', ""},
        {"=01", 1, '=', "01"},
        {"Male Group=1=x", 1, '=', "1"},
        {"Male Group=1=x", 2, '=', "x"},
        {"Bankura-01", 1, '-', "01"},       // the block register joins with "-"
        {"Bankura=01", 1, '-', std::nullopt},
        {"Bankura=01", -1, '=', std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.index) + " / " + c.sep);
        if (c.part) {
            EXPECT_EQ(listPart(c.text, c.index, c.sep), *c.part);
        } else {
            EXPECT_THROW(listPart(c.text, c.index, c.sep), NoCodePart);
        }
    }
    EXPECT_EQ(listPart("Onda=02", 1), "02") << "\"=\" unless told otherwise";
}

}  // namespace
}  // namespace velk::schema::testing
