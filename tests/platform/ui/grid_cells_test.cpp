// The grid keeps every cell where it was written through changes of its shape: more or fewer
// columns, rows added and removed, room reserved ahead.
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "platform/ui/ui.h"

namespace velk::ui {
namespace {

class GridCellsTest : public ::testing::Test {
protected:
    Application app;
    Form w{app, "w"};
    Grid grd{&w, "grd"};

    // Rows x cols cells, each holding "r,c".
    void fill(int rows, int cols) {
        grd.setCols(cols);
        grd.setRows(rows);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                grd.setTextMatrix(r, c, std::to_string(r) + "," + std::to_string(c));
    }
};

TEST_F(GridCellsTest, ColumnsAddedOrRemovedKeepTheOtherCellsInPlace) {
    fill(3, 3);
    grd.setCols(5);
    EXPECT_EQ(grd.items(), (std::vector<std::string>{"0,0\t0,1\t0,2\t\t", "1,0\t1,1\t1,2\t\t",
                                                     "2,0\t2,1\t2,2\t\t"}));
    grd.setCols(2);
    EXPECT_EQ(grd.items(), (std::vector<std::string>{"0,0\t0,1", "1,0\t1,1", "2,0\t2,1"}));
    grd.setCols(3);
    EXPECT_EQ(grd.textMatrix(1, 2), "");  // a column given back starts empty
    EXPECT_THROW(grd.textMatrix(3, 0), PropertyError);
}

TEST_F(GridCellsTest, RowsAddedRemovedAndReservedKeepTheirCells) {
    fill(3, 2);
    grd.reserveRows(1000);
    EXPECT_EQ(grd.rows(), 3);
    grd.addItem("a\tb", 1);
    grd.addItem("end");
    EXPECT_EQ(grd.items(),
              (std::vector<std::string>{"0,0\t0,1", "a\tb", "1,0\t1,1", "2,0\t2,1", "end\t"}));
    grd.removeItem(2);
    grd.setRows(3);
    grd.setRows(4);
    EXPECT_EQ(grd.items(), (std::vector<std::string>{"0,0\t0,1", "a\tb", "2,0\t2,1", "\t"}));
    grd.clear();
    EXPECT_EQ(grd.items(), std::vector<std::string>(4, "\t"));
}

// Rows filled on demand read as if they had been filled at once; only the pages read are made.
class GridOnDemandTest : public GridCellsTest {
protected:
    std::vector<std::pair<int, int>> asked;  // the pages the source was asked for
    bool failing = false;

    // A heading row, `n` rows on demand whose cells hold "r:c", and an empty last row.
    void list(int n) {
        grd.setCols(2);
        grd.setRows(1);
        grd.setTextMatrix(0, 0, "A");
        grd.appendRowsOnDemand(n, [this](Grid& g, int from, int to) {
            asked.emplace_back(from, to);
            if (failing) throw std::runtime_error("the file is gone");
            for (int r = from; r <= to; ++r)
                for (int c = 0; c < 2; ++c)
                    g.setTextMatrix(r, c, std::to_string(r) + ":" + std::to_string(c));
        });
        grd.setRows(grd.rows() + 1);
    }
};

TEST_F(GridOnDemandTest, ReadsFillTheirPageOnlyAndWritesStay) {
    list(1000);
    EXPECT_EQ(grd.rows(), 1002);
    EXPECT_TRUE(asked.empty()) << "nothing read, nothing made";
    EXPECT_EQ(grd.textMatrix(0, 0), "A");
    EXPECT_EQ(grd.textMatrix(1001, 1), "") << "the empty last row";
    EXPECT_EQ(grd.textMatrix(1, 1), "1:1");
    EXPECT_EQ(grd.textMatrix(64, 0), "64:0");
    EXPECT_EQ(grd.textMatrix(700, 0), "700:0");
    const int page = Grid::kPageRows;
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{1, page}, {1 + 10 * page, 11 * page}}));
    grd.setTextMatrix(900, 1, "mine");  // a handler's write before the row was read
    EXPECT_EQ(grd.textMatrix(900, 1), "mine");
    EXPECT_EQ(grd.textMatrix(900, 0), "900:0");
    grd.setRow(950);
    grd.setCol(1);
    EXPECT_EQ(grd.text(), "950:1");
    const auto all = grd.items();
    ASSERT_EQ(all.size(), 1002u);
    EXPECT_EQ(all[1000], "1000:0\t1000:1");
    EXPECT_FALSE(grd.hasRowsOnDemand()) << "every page made";
}

TEST_F(GridOnDemandTest, ShapeChangesActOnTheCellsAsIfFilled) {
    list(200);
    grd.setRows(100);  // rows cut off are not made
    EXPECT_EQ(grd.textMatrix(99, 1), "99:1");
    EXPECT_EQ(asked.back().second, 99);
    list(300);  // a new list
    grd.setCols(3);
    EXPECT_FALSE(grd.hasRowsOnDemand());
    EXPECT_EQ(grd.textMatrix(250, 1), "250:1");
    EXPECT_EQ(grd.textMatrix(250, 2), "");
    list(100);
    grd.removeItem(1);
    EXPECT_FALSE(grd.hasRowsOnDemand());
    list(100);
    grd.clear();  // every cell empty, nothing left to make
    EXPECT_FALSE(grd.hasRowsOnDemand());
    EXPECT_EQ(grd.textMatrix(grd.rows() - 2, 0), "");
}

TEST_F(GridOnDemandTest, ASourceThatFailsLeavesItsRowsEmpty) {
    list(100);
    failing = true;
    EXPECT_EQ(grd.textMatrix(5, 0), "");
    failing = false;
    EXPECT_EQ(grd.textMatrix(70, 0), "70:0") << "the next page is asked again";
}

}  // namespace
}  // namespace velk::ui
