/*
 * Loads, picks, checks and writes a group's rows for windows with a New and an Edit mode.
 * refillGrid fills the grid, clickedRow turns a click into a code and date, and itemOf finds that
 * code's place in a list again. saveRow validates nothing itself, so checkSave has to pass first.
 * The grid and the writes use the shared recordset slots of Connect, and each call replaces what
 * its slot held.
 */
#include "accounts/progress/progress.h"

#include "accounts/checks.h"

namespace velk::accounts::progress {

void refillGrid(Connect& g, ui::Grid& grid, const char* sql, const std::string& group) {
    g.gRs3 = g.gConnection->openRecordset(sql, {group}, db::Cursor::ForwardOnly);
    g.FillFlexGrid(*g.gRs3, grid);
    g.gRs3->close();
}

std::optional<SelectedRow> clickedRow(const ui::Grid& grid, int cols, int codeCol,
                                      int dateCol) {
    const int r = grid.row();
    // A column count other than `cols` means the grid does not show this query's layout, so
    // codeCol and dateCol would point at the wrong cells. With one fixed row, row 0 is refused and
    // row 1 is the first accepted.
    if (r < grid.fixedRows() || r >= grid.rows() || grid.cols() != cols) return std::nullopt;
    SelectedRow row{grid.textMatrix(r, codeCol), {}};
    const auto date = regional::parseDateText(grid.textMatrix(r, dateCol));
    if (row.code.empty() || !date) return std::nullopt;
    row.date = *date;
    return row;
}

int itemOf(const ui::ComboBox& list, const std::string& text, const std::string& code,
           const std::function<std::string(int)>& codeOf) {
    int first = -1;
    for (int i = 0; i < list.listCount(); ++i) {
        if (list.list(i) != text) continue;
        if (codeOf(i) == code) return i;
        // Remembers the earliest item with the same text as a fallback. With items A/01 and A/02,
        // a search for A/02 returns 1 and a search for A/09 returns 0.
        if (first < 0) first = i;
    }
    return first;
}

std::optional<Counts> checkSave(Window& w, const std::string& group,
                                const regional::DateTime& date, const std::string& dateMessage,
                                const std::array<const ui::TextBox*, 3>& counts) {
    // The formation date of the group being saved, not of whichever group was picked last.
    auto rs = w.g.gConnection->openRecordset("Select FormDate from GroupDtls where Group_Code=?",
                                             {group}, db::Cursor::ForwardOnly);
    if (rs->eof()) {
        w.msgBox("Select Value", vbCritical, "");
        return std::nullopt;
    }
    const db::Value formed = (*rs)["FormDate"];
    rs->close();
    // Both sides are cut to whole days, so a save dated on the formation day passes whatever its
    // time.
    if (formed.type() == db::Type::Date && date.dateOnly() < formed.toDate().dateOnly()) {
        w.msgBox(dateMessage, vbCritical, "Wrong Date");
        return std::nullopt;
    }
    Counts out{};
    for (size_t i = 0; i < counts.size(); ++i) {
        // The first count refused ends the check, so later boxes raise no further message.
        const auto n = countOrRefuse(w, counts[i]->text());
        if (!n) return std::nullopt;
        out[i] = *n;
    }
    return out;
}

void saveRow(Window& w, const ui::OptionButton& optNew, const ui::OptionButton& optExt,
             const RowWrite& row) {
    Connect& g = w.g;
    if (optNew.value()) {
        // A query of no rows: the new row needs the table's columns, not its rows.
        g.gRs2 = g.gConnection->openRecordset(std::string("Select * from ") + row.table +
                                                  " where 0=1",
                                              {}, db::Cursor::Static, db::Lock::Optimistic);
        g.gRs2->addNew();
        g.gRs2->set("Group_Code", row.group);
        row.write(*g.gRs2);
        g.gRs2->update();
        g.gRs2->close();
        w.msgBox("Record Inserted Successfully", vbInformation, "New Record");
    }
    if (optExt.value() && row.editSql) {
        g.gRs3 = g.gConnection->openRecordset(row.editSql, row.editParams, db::Cursor::Static,
                                              db::Lock::Optimistic);
        if (!g.gRs3->eof()) {
            row.write(*g.gRs3);
            g.gRs3->update();
            w.msgBox(row.updateMessage, vbInformation, "Record Updated");
        }
        g.gRs3->close();
    }
    // Reached even when the edit found no row; a database exception skips it.
    g.ClearForm(w);
}

}  // namespace velk::accounts::progress
