// Module Connect: the run-wide state of one program run (the shared connection, the scratch
// recordsets, the logged-in user, the working district, the pickers' results, the free
// search's queries) and the procedures every window calls. One object per run, held by the
// application object, so that every test starts from a fresh one.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <string>

#include "core/schema/paths.h"
#include "platform/db/db.h"
#include "platform/regional/regional.h"

namespace velk::ui {
class Application;
class Form;
class Grid;
}  // namespace velk::ui

namespace velk {

// Raised when a list text has no code part (no "=" in it); ShowSelectValue recognises it.
class NoCodePart : public std::out_of_range {
public:
    NoCodePart() : std::out_of_range("Subscript out of range") {}
};

// Part `index` (0-based) of a list text split at `sep`: listPart("Bankura=01", 1) is "01".
// Throws NoCodePart when the text has fewer parts.
std::string listPart(const std::string& text, int index, char sep = '=');

// A query as the free search hands it on: its text and the values of its placeholders, in order.
struct SearchQuery {
    std::string text;
    db::Params params;
    bool empty() const { return text.empty(); }
};

struct Connect {
    explicit Connect(ui::Application& app);

    ui::Application& app;
    std::string dbPath = schema::defaultDatabasePath();  // VELK_DB, else the default place

    std::shared_ptr<db::Connection> gConnection;
    std::shared_ptr<db::Recordset> gRs1, gRs2, gRs3, gRs4, gRs5;

    std::string strUserName;     // full name of the logged-in user
    std::string strDesignation;  // designation of the logged-in user
    std::string strDistCode, strDistName;
    std::string strSelGrpCode, strSelGrpName;
    regional::DateTime dtSelGrpDate;
    std::string strGrpPopMode;
    std::string strSelMemoNo;
    double dblSelMemoAmt = 0;
    std::string strSearchSQL;     // the search's text while Search composes it; empty between
    SearchQuery strLastSearchSQL;  // the last search run, with its parameter values

    // Makes a connection to dbPath the shared one: keeps the open one while it is on that file
    // (the same file at the path, or any while a transaction is open on it), else opens a new
    // one; throws db::Error when it cannot.
    void OpenConnection();

    void FillFlexGrid(db::Recordset& rs, ui::Grid& grid);
    void FillResultGrid(db::Recordset& rs, ui::Grid& grid, int direction);
    // Writes the query's rows into a new workbook and opens it; false (after showing the
    // failure) when the query or the workbook failed.
    bool ExportToExcel(int startRow, const std::string& dbPath, const std::string& sql,
                       const std::string& caption, const db::Params& params = {});
    // Shows "Select Value" when `caught` is a NoCodePart; nothing otherwise (also for null).
    void ShowSelectValue(std::exception_ptr caught);
    void ClearForm(ui::Form& form);
    int CheckBlank(ui::Form& form);

private:
    std::optional<std::pair<unsigned long long, unsigned long long>> connectionFile_;
};

// The run's Connect, held by the application object.
Connect& connectOf(ui::Application& app);

}  // namespace velk
