// Spreadsheet export: a workbook of text cells, written to an .xlsx file (libxlsxwriter) and
// read back from one (a small zip and sheet-XML reader, enough for the files written here).
#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace velk::sheet {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "B2" for (2, 2): row and column are 1-based, as in the spreadsheet.
std::string cellName(int row, int col);
// (row, col) of "B2"; Error when the text is not a cell name.
std::pair<int, int> parseCellName(std::string_view name);

class Workbook {
public:
    std::string title;  // the workbook's title property

    void setText(int row, int col, std::string text);  // a text cell (1-based)
    std::optional<std::string> cell(int row, int col) const;  // nothing when never written
    std::optional<std::string> cell(std::string_view name) const { auto [r, c] = parseCellName(name); return cell(r, c); }
    std::string text(int row, int col) const { return cell(row, col).value_or(""); }
    std::string text(std::string_view name) const { return cell(name).value_or(""); }
    const std::map<std::pair<int, int>, std::string>& cells() const { return cells_; }
    bool empty() const { return cells_.empty(); }

    // Writes the workbook as an .xlsx file, one sheet "Sheet1", every cell a string cell
    // (an empty text leaves its cell blank). Throws Error.
    void save(const std::string& path) const;
    // Reads an .xlsx file written by save (string, inline-string and number cells; the title).
    // Throws Error when the file is not such a workbook.
    static Workbook load(const std::string& path);

private:
    std::map<std::pair<int, int>, std::string> cells_;
};

// A new file name for an export: under the user's documents folder (XDG_DOCUMENTS_DIR or
// ~/Documents when it exists), else the temporary folder; `stem` plus a number not yet used.
std::string newWorkbookPath(std::string_view stem = "Book");

}  // namespace velk::sheet
