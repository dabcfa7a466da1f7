// The shared procedures of module Connect that act on windows and grids, and the export of a
// query to a spreadsheet workbook.
#include <climits>
#include <optional>

#include "core/connect.h"
#include "platform/sheet/sheet.h"
#include "platform/ui/application.h"

namespace velk {

using namespace ui::vb;

namespace {

std::string trimSpaces(const std::string& s) {
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Length in characters of a UTF-8 text (continuation bytes are not counted).
size_t characters(const std::string& s) {
    size_t n = 0;
    for (unsigned char ch : s) n += (ch & 0xC0) != 0x80;
    return n;
}

// Runs one step; a failure (other than a mistake in a test script) is ignored.
template <class F>
void ignoringFailure(F&& step) {
    try {
        step();
    } catch (const ui::ScriptError&) {
        throw;
    } catch (const std::exception&) {
    }
}

}  // namespace

void Connect::FillFlexGrid(db::Recordset& rs, ui::Grid& grid) {
    grid.clear();
    const int n = rs.fieldCount();
    grid.setFixedCols(0);
    grid.setCols(n);
    grid.setRows(2);
    grid.setFixedRows(1);
    // A result that knows its size has the grid's room made once (headings, rows, last row).
    const long long count = rs.recordCount();
    if (count > 0 && count < INT_MAX - 2) grid.reserveRows(static_cast<int>(count) + 2);
    int r = 0;
    while (!rs.eof()) {
        for (int i = 0; i < n; ++i) {
            if (r == 0) {
                grid.setTextMatrix(r, i, rs.field(i).name());
            } else {
                const db::Value& v = rs.field(i).value();
                if (!v.isNull()) grid.setTextMatrix(r, i, v.text());
            }
        }
        ++r;
        grid.setRows(r + 1);
        // The heading pass reads the names while the result stays on its first row.
        if (grid.rows() > 2) rs.moveNext();
    }
}

void Connect::FillResultGrid(db::Recordset& rs, ui::Grid& grid, int direction) {
    const int n = rs.fieldCount();
    ignoringFailure([&] { grid.setCols(n); });
    ignoringFailure([&] { rs.moveLast(); });
    ignoringFailure([&] { grid.setRows(static_cast<int>(rs.recordCount()) + 1); });
    ignoringFailure([&] { grid.setRow(0); });
    ignoringFailure([&] { grid.setCol(0); });
    ignoringFailure([&] { grid.setFixedRows(1); });
    ignoringFailure([&] { grid.clear(); });

    auto nextColumn = [&] {
        ignoringFailure([&] {
            if (grid.col() < grid.cols() - 1) grid.setCol(grid.col() + 1);
        });
    };
    for (int i = 0; i < n; ++i) {
        ignoringFailure([&] { grid.setColAlignment(grid.col(), flexAlignLeftCenter); });
        ignoringFailure([&] {
            const std::string name = rs.field(i).name();
            std::string heading = name;
            if (name == "PAC" || name == "RAC") heading = "Account Name";
            else if (name == "PAmt" || name == "RAmt") heading = "Amount";
            grid.setText(heading);
        });
        nextColumn();
    }

    auto writeRow = [&] {
        ignoringFailure([&] { grid.setRow(grid.row() + 1); });
        ignoringFailure([&] { grid.setCol(0); });
        for (int i = 0; i < n; ++i) {
            ignoringFailure([&] {
                const db::Field f = rs.field(i);
                if (f.isNull()) return;
                grid.setText(f.type() == db::Type::Date ? regional::longDateMmm(f.value().toDate())
                                                        : f.text());
            });
            nextColumn();
        }
    };
    // A step that keeps failing must not hold the loop: a failed move ends it.
    if (direction == 1) {
        bool ok = true;
        ignoringFailure([&] { rs.moveFirst(); });
        while (ok && !rs.eof()) {
            writeRow();
            ok = false;
            ignoringFailure([&] { rs.moveNext(); ok = true; });
        }
    } else {
        bool ok = true;
        ignoringFailure([&] { rs.moveLast(); });
        while (ok && !rs.bof() && !rs.eof()) {
            writeRow();
            ok = false;
            ignoringFailure([&] { rs.movePrevious(); ok = true; });
        }
    }
}

bool Connect::ExportToExcel(int startRow, const std::string& /*dbPath*/, const std::string& sql,
                            const std::string& caption, const db::Params& params) {
    std::optional<sheet::Workbook> wb;
    std::string failure;
    bool failed = false;
    try {
        OpenConnection();
        wb.emplace();
        wb->title = caption;
        int c = 1;
        auto rs = gConnection->openRecordset(sql, params, db::Cursor::Static, db::Lock::ReadOnly);
        if (!rs->eof()) {
            for (int i = 0; i < rs->fieldCount(); ++i) {
                const std::string name = rs->field(i).name();
                // The original wrote "'" + text so the spreadsheet kept it as text; a string
                // cell is that, without the apostrophe.
                wb->setText(startRow, c + 1, trimSpaces(name));
                size_t w = characters(name);
                int row = startRow + 2;
                for (; !rs->eof(); rs->moveNext(), ++row) {
                    const std::string text = rs->field(i).text();
                    wb->setText(row, c + 1, trimSpaces(text));
                    w = std::max(w, characters(text));
                }
                rs->moveFirst();
                c += static_cast<int>(w / 9) + 1;
            }
        }
        rs->close();
    } catch (const ui::ScriptError&) {
        throw;
    } catch (const std::exception& e) {
        failed = true;
        failure = e.what();
    }
    // The workbook was on the screen from its creation: what was written stays visible.
    if (wb) {
        try {
            const std::string path = sheet::newWorkbookPath("Book");
            wb->save(path);
            if (!app.frontend().openDocument(path))
                throw std::runtime_error("No program to open the workbook was found. It is saved as\n" + path);
        } catch (const std::exception& e) {
            if (!failed) {
                failed = true;
                failure = e.what();
            }
        }
    }
    if (failed) app.msgBox(failure, vbOKOnly);
    return !failed;
}

void Connect::ShowSelectValue(std::exception_ptr caught) {
    if (!caught) return;
    try {
        std::rethrow_exception(caught);
    } catch (const std::out_of_range&) {  // NoCodePart: a list text without its code
        app.msgBox("Select Value", vbCritical, "");
    } catch (...) {
    }
}

void Connect::ClearForm(ui::Form& form) {
    for (ui::Control* c : form.controls()) {
        if (c->kind() == ui::Kind::TextBox)
            ignoringFailure([&] { static_cast<ui::TextBox*>(c)->setText(""); });
        else if (c->kind() == ui::Kind::ComboBox)
            ignoringFailure([&] { static_cast<ui::ComboBox*>(c)->setText(""); });
    }
}

int Connect::CheckBlank(ui::Form& form) {
    for (ui::Control* c : form.controls()) {
        if (c->kind() == ui::Kind::TextBox && c->text().empty()) {
            app.msgBox("Enter Value", vbCritical, "Bank Value");
            return -1;
        }
        if (c->kind() == ui::Kind::ComboBox && c->text().empty()) {
            app.msgBox("Select Value", vbCritical, "Blank VAlue");
            return -1;
        }
    }
    return 0;
}

}  // namespace velk
