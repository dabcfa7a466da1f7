/*
 * Keeps a sparse set of text cells in a map and writes it to an .xlsx file through libxlsxwriter.
 * setText fills the map, and save walks it in key order, so rows go out from top to bottom.
 * Coordinates are 1-based here and 0-based in the library, so save subtracts one from each.
 */
#include "platform/sheet/sheet.h"

#include <xlsxwriter.h>

#include <filesystem>
#include <system_error>

#include "platform/os/os.h"

namespace velk::sheet {

std::string cellName(int row, int col) {
    if (row < 1 || col < 1) throw Error("no cell at row " + std::to_string(row) + ", column " +
                                        std::to_string(col));
    std::string letters;
    // Base 26 without a zero digit, hence the minus one. Column 28: 27 % 26 = 1 gives B, then 27 /
    // 26 = 1 gives A, so "AB".
    for (int c = col; c > 0; c = (c - 1) / 26) letters.insert(letters.begin(), char('A' + (c - 1) % 26));
    return letters + std::to_string(row);
}

std::pair<int, int> parseCellName(std::string_view name) {
    size_t i = 0;
    int col = 0;
    while (i < name.size() && name[i] >= 'A' && name[i] <= 'Z') col = col * 26 + (name[i++] - 'A' + 1);
    int row = 0;
    const size_t digits = i;
    while (i < name.size() && name[i] >= '0' && name[i] <= '9') row = row * 10 + (name[i++] - '0');
    // In order: "12" has no letters, "AB" no digits, "A1x" leaves a tail, "A0" has row 0.
    if (col == 0 || digits == i || i != name.size() || row == 0)
        throw Error("not a cell name: " + std::string(name));
    return {row, col};
}

void Workbook::setText(int row, int col, std::string text) {
    if (row < 1 || col < 1 || row > 1048576 || col > 16384)
        throw Error("no cell at row " + std::to_string(row) + ", column " + std::to_string(col));
    cells_[{row, col}] = std::move(text);
}

std::optional<std::string> Workbook::cell(int row, int col) const {
    auto it = cells_.find({row, col});
    if (it == cells_.end()) return std::nullopt;
    return it->second;
}

void Workbook::save(const std::string& path) const {
    lxw_workbook* wb = workbook_new(path.c_str());
    if (!wb) throw Error("cannot create the workbook " + path);
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    lxw_doc_properties props{};
    std::string titleText = title;  // the library takes a non-const pointer it does not change
    props.title = titleText.data();
    lxw_error err = ws ? workbook_set_properties(wb, &props) : LXW_ERROR_MEMORY_MALLOC_FAILED;
    for (const auto& [at, text] : cells_) {
        if (err != LXW_NO_ERROR) break;
        if (text.empty()) continue;  // an empty text cell is a blank cell
        err = worksheet_write_string(ws, static_cast<lxw_row_t>(at.first - 1),
                                     static_cast<lxw_col_t>(at.second - 1), text.c_str(), nullptr);
    }
    // Closing writes the file and frees the workbook, so it runs after an earlier error too; the
    // first error is the one reported.
    const lxw_error closed = workbook_close(wb);
    if (err == LXW_NO_ERROR) err = closed;
    if (err != LXW_NO_ERROR) {
        std::error_code ec;
        // Removes a partly written file; ec keeps a failed removal from hiding the write error.
        std::filesystem::remove(os::fromUtf8(path), ec);
        throw Error(std::string("cannot write the workbook ") + path + ": " + lxw_strerror(err));
    }
}

std::string newWorkbookPath(std::string_view stem) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path dir = os::documentsFolder();
    if (dir.empty()) {
        dir = fs::temp_directory_path(ec);
        if (ec) throw Error("no folder to save the workbook in");
    }
    for (int n = 1;; ++n) {
        fs::path p = dir / (std::string(stem) + std::to_string(n) + ".xlsx");
        if (!fs::exists(p, ec)) return os::utf8(p);
    }
}

}  // namespace velk::sheet
