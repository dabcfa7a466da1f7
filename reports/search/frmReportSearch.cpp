/*
 * Turns the window's boxes into one parameterised select and passes its rows on through the shared
 * g. The focus handlers fill the lists from the chosen table's columns and from two fixed lists,
 * and composeQuery later checks the boxes against the same sources. cmdSearch_Click opens the
 * query, puts the recordset in g.gRs3 and only then shows frmSearchResult, which reads it while
 * loading. Query text and parameters stay in g.strLastSearchSQL for sorting and export there.
 * Form_Load has to come first, since the other steps use g.gConnection without testing it.
 */
#include "reports/search/frmReportSearch.h"

#include <algorithm>
#include <cctype>

#include "platform/regional/regional.h"

namespace velk::reports {

namespace {

constexpr unsigned kBack = 0xFFE0C0;    // RGB 255, 224, 192
constexpr unsigned kButton = 0xFFC080;  // RGB 255, 192, 128

// Names compare as the database compares them: ASCII letters without regard to case.
bool sameName(std::string_view a, std::string_view b) {
    // The form of std::equal with both ends gives false for different lengths, so "Like" does not
    // match "Not Like". The casts are needed because std::tolower is undefined for negative char
    // values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

// The list item that `text` names, written as the list writes it.
std::optional<std::string> canonicalName(const std::vector<std::string>& offered,
                                         std::string_view text) {
    // The first match wins. Typed "LIKE" comes back as "Like", so callers can put the result into
    // query text or compare it exactly, and the typed spelling goes no further.
    for (const std::string& o : offered)
        if (sameName(o, text)) return o;
    return std::nullopt;
}

namespace {

// Compares exactly, so it must be given an operator that canonicalName has already respelled; a
// raw "like" would not count as a pattern.
bool isPattern(const std::string& op) { return op == "Like" || op == "Not Like"; }

}  // namespace

// Serves both to fill the operator boxes and to check them in composeQuery, so an operator added
// here is offered and accepted at once.
const std::vector<std::string>& frmReportSearch::operators() {
    static const std::vector<std::string> ops{"=", "<>", "Like", "Not Like", ">=", "<="};
    return ops;
}

const std::vector<std::string>& frmReportSearch::connectors() {
    static const std::vector<std::string> cls{"and", "or"};
    return cls;
}

frmReportSearch::frmReportSearch(ui::Application& app)
    : Window(app, "frmReportSearch", ui::FormKind::Separate) {
    caption = "Search Engine";
    backColor = kBack;
    borderStyle = ui::BorderStyle::Sizable;
    minButton = true;
    maxButton = false;
    showInTaskbar = true;
    left = 2370;
    top = 1635;
    width = 6495;
    height = 3585;

    Frame1.at(120, 120, 6255, 2415).backColor = kBack;
    Label1.at(1320, 360, 975, 255).in(Frame1);
    Label1.font.bold = true;
    Label1.backColor = kBack;
    int tab = 0;
    cmbTable.at(2520, 360, 1455, 315).in(Frame1).tabIndex = tab++;
    // Each connector box stands between two criterion rows, for instance 1320 between 840 and
    // 1800. The shared counter makes Tab follow the reading order: the table is 0, row 0 takes 1
    // to 3, its connector 4, row 1 starts at 5, and the search button ends with 17.
    const int rowTop[4] = {840, 1800, 3240, 4200}, clsTop[3] = {1320, 2760, 3720};
    for (int i = 0; i < 4; ++i) {
        cmbFld[i].at(240, rowTop[i], 2055, 315).in(Frame1).tabIndex = tab++;
        cmbOptr[i].at(2520, rowTop[i], 1455, 315).in(Frame1).tabIndex = tab++;
        txtVal[i].at(4200, rowTop[i], 1815, 375).in(Frame1).tabIndex = tab++;
        if (i < 3) cmbCls[i].at(2520, clsTop[i], 1455, 315).in(Frame1).tabIndex = tab++;
    }
    Frame2.at(0, 5160, 5775, 735).in(Frame1);
    Frame2.font.bold = true;
    Frame2.backColor = kBack;
    cmbAgFld.at(1920, 240, 2055, 315).in(Frame2).tabIndex = tab++;
    Frame3.at(120, 2640, 6255, 855).backColor = kBack;
    cmdSearch.at(2520, 120, 1455, 375).in(Frame3).tabIndex = tab++;
    cmdSearch.font.bold = true;
    cmdSearch.backColor = kButton;

    bind(Load, &frmReportSearch::Form_Load);
    bind(cmbTable.LostFocus, &frmReportSearch::cmbTable_LostFocus);
    // One handler serves a whole array of boxes and receives the position of the box that got the
    // focus.
    ui::bindArray(this, cmbFld, &ui::Control::GotFocus, &frmReportSearch::cmbFld_GotFocus);
    ui::bindArray(this, cmbOptr, &ui::Control::GotFocus, &frmReportSearch::cmbOptr_GotFocus);
    ui::bindArray(this, cmbCls, &ui::Control::GotFocus, &frmReportSearch::cmbCls_GotFocus);
    bind(cmbAgFld.GotFocus, &frmReportSearch::cmbAgFld_GotFocus);
    bind(cmdSearch.Click, &frmReportSearch::cmdSearch_Click);
}

// The search works on the program's shared connection; it opens one only when the run has none.
void frmReportSearch::Form_Load() {
    if (!g.gConnection) g.OpenConnection();
    cmbTable.addItem("SavApp");
}

void frmReportSearch::cmbTable_LostFocus() {
    // Only an empty box is reported here. A name that the list lacks passes, yields empty field
    // lists, and is refused when Search is clicked.
    if (!cmbTable.text().empty()) return;
    msgBox("Wrong Input", vbCritical);
    app().beep();
}

std::optional<std::string> frmReportSearch::chosenTable() const {
    return canonicalName(cmbTable.items(), cmbTable.text());
}

// A list of the table's columns in the table's order (only the number columns for the
// aggregate list); a table the table list does not offer lists nothing.
void frmReportSearch::fillFieldList(ui::ComboBox& list, bool numbersOnly) {
    // Refilled at every focus so that the list follows the table chosen now. The price is that
    // coming back to a box drops its earlier choice, even if the table is the same.
    list.clear();
    list.setText("");
    const auto table = chosenTable();
    if (!table) return;
    // The condition 1 = 0 is never true, so the query brings the column names without any rows.
    // The table name can be joined into the text because it comes from the list and not from the
    // keyboard.
    auto rs = g.gConnection->openRecordset("select * from " + *table + " where 1 = 0");
    for (const std::string& name : rs->fieldNames()) {
        const db::Type t = g.gConnection->columnType(*table, name);
        if (!numbersOnly || t == db::Type::Double || t == db::Type::Integer) list.addItem(name);
    }
}

void frmReportSearch::cmbFld_GotFocus(int index) { fillFieldList(cmbFld[index], false); }

void frmReportSearch::cmbAgFld_GotFocus() { fillFieldList(cmbAgFld, true); }

void frmReportSearch::cmbOptr_GotFocus(int index) {
    cmbOptr[index].clear();
    cmbOptr[index].setText("");
    for (const std::string& op : operators()) cmbOptr[index].addItem(op);
}

void frmReportSearch::cmbCls_GotFocus(int index) {
    cmbCls[index].clear();
    cmbCls[index].setText("");
    for (const std::string& c : connectors()) cmbCls[index].addItem(c);
}

std::optional<SearchQuery> frmReportSearch::composeQuery() {
    const auto table = chosenTable();
    if (!table) return std::nullopt;
    auto probe = g.gConnection->openRecordset("select * from " + *table + " where 1 = 0");
    const std::vector<std::string> columns = probe->fieldNames();
    probe->close();

    // A connector that is neither "and" nor "or" refuses the whole query, even beside rows that
    // are left empty. An empty one passes here and matters only if two filled rows need it.
    for (const auto& c : cmbCls)
        if (!c.text().empty() && !canonicalName(connectors(), c.text())) return std::nullopt;

    SearchQuery q;
    q.text = "select * from " + *table;
    std::string condition;
    // -1 means that no criterion has been taken yet, so the first filled row, whichever it is,
    // needs no connector.
    int lastRow = -1;
    for (int i = 0; i < 4; ++i) {
        const std::string& fieldText = cmbFld[i].text();
        const std::string& opText = cmbOptr[i].text();
        const std::string& valueText = txtVal[i].text();
        // A wholly empty row is skipped; one that is partly filled falls through to the checks
        // below and refuses the query.
        if (fieldText.empty() && opText.empty() && valueText.empty()) continue;
        const auto field = canonicalName(columns, fieldText);
        const auto op = canonicalName(operators(), opText);
        if (!field || !op || valueText.empty()) return std::nullopt;

        db::Value value;
        if (isPattern(*op)) {
            // Taken as text whatever the column's type, so a pattern on a number or date column is
            // not parsed.
            value = valueText;  // a pattern with % and _
        } else {
            switch (g.gConnection->columnType(*table, *field)) {
            case db::Type::Double:
            case db::Type::Integer: {
                const auto n = regional::parseNumber(valueText);
                if (!n) return std::nullopt;
                value = *n;
                break;
            }
            case db::Type::Date: {
                const auto d = regional::parseShortDate(valueText);
                if (!d) return std::nullopt;
                value = *d;
                break;
            }
            default:
                value = valueText;
            }
        }

        if (lastRow >= 0) {
            // The first connector between the previous filled row and this one joins them.
            std::optional<std::string> join;
            // Connector k stands between rows k and k + 1. With rows 0 and 2 filled, connectors 0
            // and 1 are tried in that order: if 0 is empty and 1 says "OR", the join is "or". If
            // both are empty, the query is refused.
            for (int k = lastRow; k < i && !join; ++k)
                if (!cmbCls[k].text().empty()) join = canonicalName(connectors(), cmbCls[k].text());
            if (!join) return std::nullopt;
            condition += " " + *join + " ";
        }
        // Adds one placeholder and one parameter per criterion, in the same order, which is what
        // pairs them. No parentheses are written, so SQL's precedence holds: a or b and c reads as
        // a or (b and c).
        condition += *field + " " + *op + " ?";
        q.params.push_back(std::move(value));
        lastRow = i;
    }
    // With no criterion filled there is no where clause, and the search returns the whole table.
    if (!condition.empty()) q.text += " where " + condition;
    return q;
}

void frmReportSearch::cmdSearch_Click() {
    std::optional<SearchQuery> q = composeQuery();
    if (!q) {
        msgBox("Wrong Input", vbCritical);
        return;
    }
    g.strSearchSQL = q->text;
    // Opened before anything is replaced, so a refused query leaves the last result in place.
    std::shared_ptr<db::Recordset> rs;
    try {
        rs = g.gConnection->openRecordset(q->text, q->params, db::Cursor::Static,
                                          db::Lock::ReadOnly);
    } catch (...) {
        // strSearchSQL holds text only while a search is under way, so it is emptied here as well
        // before the error goes on to the caller.
        g.strSearchSQL.clear();
        throw;
    }
    // Has to be set before the result window is shown, because that window's Form_Load reads
    // g.gRs3.
    g.gRs3 = rs;
    // The result window opens anew on this result: it fills itself as it loads.
    if (ui::Form* open = app().find("frmSearchResult")) open->unload();
    app().form("frmSearchResult").show();
    // Moves the query out of q, so nothing after this line may use q. The result window reads
    // strLastSearchSQL in its button handlers, not while loading.
    g.strLastSearchSQL = std::move(*q);
    g.strSearchSQL.clear();
    show();
    cmbTable.setFocus();
}

}  // namespace velk::reports
