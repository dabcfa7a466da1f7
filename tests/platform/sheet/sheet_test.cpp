/*
 * Writes workbooks to disk and checks what comes back, both through the loader and through an
 * outside unzip program. Cells are set by row and column, counted from 1, and read back by names
 * such as B2, so the name conversion links the two. Tests that touch files use a folder made by
 * the fixture and removed after each test. Failures are expected as Error.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/os/os.h"
#include "platform/sheet/sheet.h"

namespace velk::sheet {
namespace {

// A null value is passed on as no value at all, not as an empty text.
void setEnv(const char* name, const char* value) {
    os::setEnvironment(name, value ? std::optional<std::string>(value) : std::nullopt);
}

class SheetTest : public ::testing::Test {
protected:
    SheetTest() {
        // The test's own name is part of the folder, which keeps tests running side by side apart.
        dir = std::filesystem::temp_directory_path() /
              ("velk-sheet-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    ~SheetTest() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST(CellNameTest, NamesAndBack) {
    // Pairs are row, then column. Letters have no zero: after ZZ, column 702, comes AAA, since 703
    // = 26 x 26 + 26 + 1.
    const std::pair<std::pair<int, int>, const char*> cases[] = {
        {{2, 2}, "B2"}, {{1, 26}, "Z1"}, {{10, 27}, "AA10"}, {{3, 703}, "AAA3"}};
    for (const auto& [rc, name] : cases) {
        EXPECT_EQ(cellName(rc.first, rc.second), name);
        EXPECT_EQ(parseCellName(name), rc);
    }
    EXPECT_THROW(parseCellName("2B"), Error);
    EXPECT_THROW(cellName(0, 1), Error);
}

TEST_F(SheetTest, TextCellsAndTitleSurviveTheFile) {
    Workbook wb;
    wb.title = "List";
    wb.setText(2, 2, "Group_Code");
    wb.setText(4, 2, "0101001");           // stays text: leading zeros kept
    wb.setText(5, 2, "A & B <Onda> \"x\"");
    wb.setText(4, 3, "Bānkurā");
    wb.setText(5, 3, "");
    const std::string path = (dir / "book.xlsx").string();
    wb.save(path);

    const Workbook back = Workbook::load(path);
    EXPECT_EQ(back.title, "List");
    EXPECT_EQ(back.text("B2"), "Group_Code");
    EXPECT_EQ(back.text("B4"), "0101001");
    EXPECT_EQ(back.text("B5"), "A & B <Onda> \"x\"");
    EXPECT_EQ(back.text("C4"), "Bānkurā");
    EXPECT_FALSE(back.cell("B3"));
    EXPECT_FALSE(back.cell("C5")) << "an empty text leaves a blank cell";
    // Five texts were set, but the empty one stores no cell.
    EXPECT_EQ(back.cells().size(), 4u);
}

TEST_F(SheetTest, TheFileIsAnOrdinaryXlsxPackage) {
    Workbook wb;
    wb.setText(1, 1, "x");
    const std::string path = (dir / "pkg.xlsx").string();
    wb.save(path);
    // Read back by an independent unzip: the sheet holds a string cell at A1.
    FILE* p = popen(("unzip -p '" + path + "' xl/worksheets/sheet1.xml").c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string xml;
    char buf[4096];
    // Output arrives in pieces, so it is gathered until fread returns 0.
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) xml.append(buf, n);
    EXPECT_EQ(pclose(p), 0);
    // The type s marks a shared string: the cell holds an index and the text itself is kept
    // elsewhere in the package.
    EXPECT_NE(xml.find("<c r=\"A1\" t=\"s\">"), std::string::npos) << xml;
}

TEST_F(SheetTest, AnEmptyWorkbookIsStillAWorkbook) {
    Workbook wb;
    const std::string path = (dir / "empty.xlsx").string();
    wb.save(path);
    EXPECT_TRUE(Workbook::load(path).empty());
}

TEST_F(SheetTest, FilesThatAreNotWorkbooksAreRefused) {
    const std::string path = (dir / "not.xlsx").string();
    std::ofstream(path) << "plain text, not a zip";
    EXPECT_THROW(Workbook::load(path), Error);
    EXPECT_THROW(Workbook::load((dir / "missing.xlsx").string()), Error);
    // Saving does not create missing folders.
    EXPECT_THROW(Workbook().save((dir / "no" / "such" / "dir.xlsx").string()), Error);
}

TEST_F(SheetTest, NewPathsAreUniqueInTheDocumentsFolder) {
    setEnv("XDG_DOCUMENTS_DIR", dir.string().c_str());
    const std::string first = newWorkbookPath("List");
    EXPECT_EQ(std::filesystem::path(first).parent_path(), dir);
    // With a file now at the first path, the second call has to choose another.
    std::ofstream(first) << "";
    EXPECT_NE(newWorkbookPath("List"), first);
    // The variable belongs to the whole process and would otherwise point later tests at a removed
    // folder.
    setEnv("XDG_DOCUMENTS_DIR", nullptr);
}

}  // namespace
}  // namespace velk::sheet
