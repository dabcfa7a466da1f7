// The grid keeps every cell where it was written through changes of its shape: more or fewer
// columns, rows added and removed, room reserved ahead.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace velk::ui
