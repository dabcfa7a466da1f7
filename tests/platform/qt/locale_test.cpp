// Numbers in the database layer under a user locale with a decimal comma: Qt adopts the user's
// locale when it starts (LC_NUMERIC included), and nothing the layer reads or writes may follow
// it.
#include <gtest/gtest.h>

#include <QLocale>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/schema/schema.h"
#include "platform/db/db.h"
#include "platform/os/os.h"
#include "tests/platform/qt/sample.h"

namespace velk::qtsample {
namespace {

// Sets LC_NUMERIC to a German locale, compiling one into a temporary folder (LOCPATH) when the
// system has none; false when neither works.
bool germanNumbers(const std::filesystem::path& dir) {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "de-DE"})  // glibc's, then Windows' name
        if (std::setlocale(LC_NUMERIC, name)) return true;
    const auto target = dir / "de_DE.UTF-8";
    const std::string cmd = "localedef -i de_DE -f UTF-8 '" + target.string() + "' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0 && !std::filesystem::exists(target)) return false;
    os::setEnvironment("LOCPATH", dir.string());
    return std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
}

TEST(NumbersUnderAUserLocale, ValAndTheLayersNumbersReadAPointAfterQtStarted) {
    qtApp();  // Qt has started and adopted the environment's locale
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    const auto dir = std::filesystem::temp_directory_path() /
                     ("velk-locale-" + std::to_string(os::processId()));
    std::filesystem::create_directories(dir);
    if (!germanNumbers(dir)) {
        std::filesystem::remove_all(dir);
        GTEST_SKIP() << "no German locale can be made here";
    }
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 2.5);
    ASSERT_EQ(std::string(probe), "2,5") << "the C library now writes a decimal comma";

    const auto path = (dir / "VELK.db").string();
    {
        auto conn = db::Connection::create(path);
        schema::createSchema(*conn);
        auto scalar = [&](const std::string& sql, const db::Params& p = {}) {
            return conn->openRecordset(sql, p)->field(0).value();
        };
        struct Case { const char* sql; double value; };
        const Case cases[] = {
            {"select val('2.5')", 2.5},    {"select val('1.75')", 1.75},
            {"select val(' 12.5kg')", 12.5}, {"select val('-3.5e2x')", -350.0},
            {"select val('2,5')", 2.0},    // a comma ends the number, as it always did
        };
        for (const auto& c : cases) EXPECT_EQ(scalar(c.sql).toDouble(), c.value) << c.sql;

        // Writes and reads of the layer: numeric text into a number column, numbers as text.
        conn->execute("insert into SavApp (Group_Code, AcBal) values (?, ?)", {"G1", "1.75"});
        conn->execute("insert into SavApp (Group_Code, AcBal) values (?, ?)", {"G2", 0.1 + 0.2});
        EXPECT_EQ(scalar("select AcBal from SavApp where Group_Code = 'G1'").toDouble(), 1.75);
        EXPECT_EQ(scalar("select AcBal from SavApp where Group_Code = 'G2'").text(), "0.3");
        EXPECT_EQ(scalar("select cstr(AcBal) from SavApp where Group_Code = 'G1'").text(), "1.75");
        EXPECT_EQ(db::Value("2.5").toDouble(), 2.5);
        EXPECT_EQ(scalar("select max(val(trim(mid(Group_Code, 2)))) from SavApp").toDouble(), 2);
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace velk::qtsample
