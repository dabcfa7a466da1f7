/*
 * Fills drop-down lists with name and code texts, fills large grids page by page, and wraps the
 * handlers that take codes back out of such texts. The district, block and GP fillers each run one
 * query through gRs1, hand the rows to addCodedItems and close it. The on-demand grid first reads
 * only the row keys, then leaves a callback with the grid that reads cells when they are wanted.
 */
#include "registers/listfill.h"

#include <exception>
#include <unordered_map>
#include <vector>

namespace velk::registers {

void addCodedItems(ui::ComboBox& list, db::Recordset& rs, const char* name, const char* code,
                   char sep) {
    for (; !rs.eof(); rs.moveNext()) list.addItem(rs[name].text() + sep + rs[code].text());
}

void fillDistrictList(Connect& g, ui::ComboBox& cmbDistrict, char sep) {
    g.gRs1 = g.gConnection->openRecordset("Select * from District where District_Code = ?",
                                          {g.strDistCode});
    addCodedItems(cmbDistrict, *g.gRs1, "District_Name", "District_Code", sep);
    g.gRs1->close();
}

void fillBlockList(Connect& g, ui::ComboBox& cmbBlock, const std::string& districtText,
                   bool byCode) {
    // Emptied before the code is taken out of the district text, so a text without one leaves no
    // blocks of an earlier district on offer.
    cmbBlock.clear();
    g.gRs1 = g.gConnection->openRecordset(
        byCode ? "Select * from Block where District_Code = ? order by Block_Code"
               : "Select * from Block where District_Code = ?",
        {listPart(districtText, 1)});
    addCodedItems(cmbBlock, *g.gRs1, "Block_Name", "Block_Code");
    g.gRs1->close();
}

void fillGPList(Connect& g, ui::ComboBox& cmbGP, const std::string& blockCode,
                const std::string& distCode) {
    g.gRs1 = g.gConnection->openRecordset(
        "Select * from GP where Block_Code = ? and District_Code = ? order by GP_Code",
        {blockCode, distCode});
    cmbGP.clear();
    addCodedItems(cmbGP, *g.gRs1, "GP_Name", "GP_Code");
    g.gRs1->close();
}

void FillFlexGridOnDemand(Connect& g, std::shared_ptr<db::Recordset>& scratch,
                          const std::string& listSql, const db::Params& params, ui::Grid& grid) {
    static const std::string kAll = "Select * from ";
    // The table name runs from position 14 to the next blank: in "Select * from GroupDtls order by
    // X" it ends at 23. A text that begins otherwise, or has nothing after the table name, is read
    // whole instead.
    const size_t tableEnd = listSql.find(' ', kAll.size());
    if (listSql.compare(0, kAll.size(), kAll) != 0 || tableEnd == std::string::npos) {
        scratch = g.gConnection->openRecordset(listSql, params, db::Cursor::ForwardOnly);
        g.FillFlexGrid(*scratch, grid);
        return;
    }
    const std::string table = listSql.substr(kAll.size(), tableEnd - kAll.size());
    // The list's rows, in its order, by their row keys: the same query asking for the keys.
    scratch.reset();
    scratch = g.gConnection->openRecordset(
        "Select rowid " + listSql.substr(std::string("Select * ").size()), params,
        db::Cursor::ForwardOnly);
    // Shared with the callback, which the grid still uses after this function has returned; the
    // connection is captured by value for the same reason.
    auto keys = std::make_shared<std::vector<long long>>();
    for (; !scratch->eof(); scratch->moveNext()) keys->push_back((*scratch)[0].toInt());

    // A page of rows by their keys; the keys a short page lacks stay Null and match nothing.
    std::string pageSql = "Select rowid as velk_key, * from " + table + " where rowid in (";
    // The number of marks is fixed, so one SQL text serves full and short pages alike.
    for (int i = 0; i < ui::Grid::kPageRows; ++i) pageSql += i ? ",?" : "?";
    pageSql += ")";
    const std::shared_ptr<db::Connection> conn = g.gConnection;
    auto page = [conn, keys, pageSql](int from, int to) {
        db::Params ids(ui::Grid::kPageRows);
        // Grid rows count from 1 below the heading, so row r has its key at r - 1.
        for (int r = from; r <= to; ++r)
            ids[static_cast<size_t>(r - from)] = (*keys)[static_cast<size_t>(r - 1)];
        return conn->openRecordset(pageSql, ids, db::Cursor::ForwardOnly);
    };

    grid.clear();
    grid.setFixedCols(0);
    const auto names = page(1, 0);  // no keys: the columns alone
    // The first field is velk_key, which is not shown: a table of 5 columns gives 6 fields and n =
    // 5.
    const int n = names->fieldCount() - 1;
    grid.setCols(n);
    grid.setRows(2);
    grid.setFixedRows(1);
    // The current row as a filled grid keeps it (the first line), not the heading that the
    // rows' making passes through: the keys in the list start from the first group.
    const int row = grid.row();
    // Left before the headings are written, so an empty list keeps two blank rows.
    if (keys->empty()) return;
    for (int i = 0; i < n; ++i) grid.setTextMatrix(0, i, names->field(i + 1).name());
    // Cut back to the heading, so that the first appended row is row 1 and matches the first key.
    grid.setRows(1);
    const int count = static_cast<int>(keys->size());
    grid.appendRowsOnDemand(count, [page, keys](ui::Grid& gr, int from, int to) {
        auto rs = page(from, to);
        // An "in" query promises no order, so each row is put in its place by its key. A key whose
        // row has since been deleted returns nothing and its cells are not written.
        std::unordered_map<long long, int> rowOf;
        for (int r = from; r <= to; ++r) rowOf[(*keys)[static_cast<size_t>(r - 1)]] = r;
        const int cols = rs->fieldCount();
        for (; !rs->eof(); rs->moveNext()) {
            const int r = rowOf[rs->field(0).value().toInt()];
            for (int i = 1; i < cols; ++i) {
                const db::Value& v = rs->field(i).value();
                if (!v.isNull()) gr.setTextMatrix(r, i - 1, v.text());
            }
        }
    });
    grid.setRows(grid.rows() + 1);  // the empty last row
    grid.setRow(row);
}

void runListHandler(const std::function<void()>& body, const std::function<void()>& noCodePart) {
    try {
        body();
    } catch (const ui::ScriptError&) {
        // This catch must stand before the catch-all, which would otherwise take the error and
        // drop it.
        throw;  // a mistake of a test script is never swallowed
    } catch (const NoCodePart&) {
        noCodePart();
    } catch (...) {
    }
}

void runListHandler(Connect& g, const std::function<void()>& body) {
    std::exception_ptr err;
    try {
        body();
    } catch (const ui::ScriptError&) {
        throw;
    } catch (...) {
        err = std::current_exception();
    }
    // Called after a success too, with err still null.
    g.ShowSelectValue(err);
}

}  // namespace velk::registers
