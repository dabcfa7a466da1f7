#include "core/schema/schema.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>

#include "platform/db/db.h"

namespace velk::schema {
namespace {

// Each table as "name: column type, column type, ..." with t text, n number, d date. Column
// order is the order the main writer sets them; it is binding for GroupIncome (inserted by
// position) and for GroupDtls, whose first, third and fourth columns the group picker reads
// by position (Group_Code, Group_Name, FormDate).
const char* const kPermanent[] = {
    // Registers
    "District: District_Code t, District_Name t",
    "Block: Block_Code t, Block_Name t, District_Code t",
    "GP: GP_Code t, GP_Name t, District_Code t, Block_Code t",
    "Village: Village_Code t, Village_Name t, GP_Code t, Block_Code t, District_Code t",
    "BankMaster: BankCode t, BankName t",
    "Bank: Bank_Code t, BankCode t, Branch t, District_Code t, Block_Code t, GP_Code t, "
    "Village_Code t",
    "NGO: NGO_Code t, NGO_Name t, RegNo t, Address t, PhNo t, Contact t, EMail t, "
    "District_Code t, Block_Code t",
    "Status: Stat_Code n, Description t",
    "ActivityMaster: Act_Code n, Act_Area t, Act_Name t, Sector t",
    "GroupDtls: Group_Code t, DRDC_ID t, Group_Name t, FormDate d, Address t, RegnNo t, "
    "SansadNo t, District_Code t, Block_Code t, GP_Code t, Village_Code t, Form_Code t, "
    "Stat_Code n, MMem n, WMem n, SCMem n, STMem n, OBCMem n, DisMem n, BPLMem n, MinrMem n, "
    "Illt n, Pry n, V2X n, AbvX n, TotMem n, SavprMem n, NGO_Code t, LeaderName t, Cashier t, "
    "PhNo t, BkVill t, ClusterName t, SubClusterName t",
    // Lookup tables
    "Formation: Form_Code t, FOrmedBy t",
    "DRDC: DRDC_Code t, District_Code t",
    "Gradation: Gradation t",
    "TrnMaster: Trn_Code t, Trn_Area t",
    // Users
    "UserTable: Name t, UserName t, Password t, Designation t, Permitions t",
    "UserLog: UserID t, Password t, LogonAt t, Status t",
    // Group accounts, progress and SHPI billing
    "SavApp: Group_Code t, SavAcNo t, Date d, AcBal n, Bank_Code t, Branch t, Type t",
    "SavTran: Group_Code t, SavAcNo t, TranDate d, RAmt n, PAmt n, Bal n, SlNo n, NoOfMem n, "
    "Remark t",
    "CCTran: Group_Code t, CCAcNo t, TranDate d, Amount n, SlNo n, NoOfMem n",
    "CCEnhancement: Date d, Group_Code t, AccountNo t, DRDCSh n, BankLoan n, Total n",
    "CCFund: Group_Code t, Amount n",
    "CCFundTran: Group_Code t, TranDate d, Amount n, Type t",
    "LoanDetail: Group_Code t, AccountNo t, LoanAmt n, BalAmt n, Type t",
    "LoanTran: Group_Code t, AccountNo t, TranDate d, Amount n, Prin n, Intr n, TranType t, "
    "Type t",
    "Fund: Group_Code t, TranDate d, Amount n",
    "ProjTran: Group_Code t, Details t, Subsidy n, BankLoan n, Total n, Activity t, Date d",
    "PFTran: Group_Code t, PFAcNo t, TranDate d, Amount n",
    "ActivityDetails: Group_Code t, Act_Code n, Act_Name t, Sector t, Date d, MemRecTrn n, "
    "MemEngAct n, MemYetTrn n",
    "TrnDetails: Group_Code t, Trn_Code t, Trn_Name t, Date d, MemRecTrn n, MemNeedTrn n, "
    "MemYetTrn n",
    "Achievements: Gradation t, ApplyDt d, Group_Code t, Status t, AchDate d",
    "GroupIncome: TranDate d, Group_Code t, Amount n, Remarks t",
    "Bill: MemoNo t, Date d, NGO_Code t, ClaimAmount n, DueAmount n",
    "BillDetails: MemoNo t, Group_Code t, Amount n",
    "RecBill: MemoNo t, RecDate d, Amount n",
};

const char* const kWork[] = {
    "rptPrinBill: Date d, Amount n, NGO t",
    "tmpGroupSav: Group_Code t, Group_Name t, SavAcNo t, Bank_Name t, Branch t, SavBal n, "
    "District_Name t, Block_Name t",
    "tmpgrpstat: totgrp n, totmem n, totmmem n, totfmmem n, totscmem n, totstmem n, "
    "totobcmem n, totbplmem n, totphmem n, totfmgrp n, totmgrp n, totmxgrp n, totnew n",
    "tmpGroupDtls: Group_Name t, FormDate d, Block_Name t, GP_Name t, Village_Name t, BkVill t, "
    "SansadNo t, MMem n, WMem n, SCMem n, STMem n, OBCMem n, MinrMem n, DisMem n, TotMem n, "
    "Illt n, Pry n, V2X n, AbvX n, BPLMem n, SavAcNo t, SavprMem n, SubClusterName t, "
    "ClusterName t, SavAcDt d",
    "tmpTrnDtls: Group_Name t, Block_Name t, GP_Name t, Mouza_Name t, SamsadNo t, Trn_Area t, "
    "MemRecTrn n, MemNeedTrn n, MemYetTrn n, TotMem n",
    // Date is text here: it holds a date, or " " when the activity has none.
    "tmpActDtls: Group_Name t, Block_Name t, GP_Name t, MouzaName t, SamsadNo t, Act_Area t, "
    "Act_Name t, Sector t, Date t, MemRecTrn n, MemEngAct n, MemYetTrn n, TotMem n",
    "tmpGrade: Group_Name t, Block_Name t, GP_Name t, MouzaName t, SamsadNo t, Gradation t, "
    "AchDate d, ApplyDt d",
    "tmpAccDtls: Group_Name t, Block_Name t, GP_Name t, MouzaName t, Samsad t, SavAcNo t, "
    "Date d, Bank_Name t, Branch t",
    "tmoIndCCUtil: Group_Name t, Block_Name t, GP_Name t, MouzaName t, Samsad t, TotalDrawn n, "
    "TotalRepay n, CCAcNo t, OpeningDate d",
    "tmpCCEnhance: Group_Name t, Block_Name t, GP_Name t, MouzaName t, Samsad t, Date d, "
    "BankLoan n, DRDCSh n, Total n, CCAcNo t, CCOpenDate d",
    "tmpIndProjDtls: Group_Name t, Block_Name t, GP_Name t, MouzaName t, Samsad t, Date d, "
    "Details t, BankLoan n, Subsidy n, Total n",
    "tmpIndLoanRepay: Group_Name t, Block_Name t, GP_Name t, MouzaName t, Samsad t, Paid n",
};

// Keys and indexes as "table: column, column" ("!" before the table: a unique key; "where ..."
// after the columns: a partial index). Unique keys are put only where every writer keeps one
// row per key: the codes the system issues (GP, village, bank, branch, SHPI, type, activity,
// group and memo numbers, each a new serial or a row found by its code and changed), the
// district code (a save by code renames) and the block
// code with its district (the block save finds its row by code and moves it). Every other
// index is plain: a group's rows of each accounts table, an account's transactions by date,
// the masters by their parents' codes.
const char* const kIndexes[] = {
    // Registers
    "!District: District_Code",
    "!Block: Block_Code, District_Code",
    "Block: District_Code",
    "!GP: GP_Code",
    "GP: District_Code, Block_Code, GP_Code",
    "!Village: Village_Code",
    "Village: District_Code, Block_Code, GP_Code",
    "!BankMaster: BankCode",
    "!Bank: Bank_Code",
    "Bank: District_Code, Block_Code, GP_Code, Village_Code",
    "!NGO: NGO_Code",
    "NGO: District_Code, Block_Code",
    "!Status: Stat_Code",
    "!ActivityMaster: Act_Code",
    "!GroupDtls: Group_Code",
    "GroupDtls: District_Code",
    "GroupDtls: NGO_Code",
    "GroupDtls: Group_Name",
    // Lookup tables and users, by the codes they are read by
    "Formation: Form_Code",
    "DRDC: District_Code",
    "TrnMaster: Trn_Code",
    "UserTable: UserName",
    // A group's rows, by the group's code alone where the windows read them without an order,
    // so they come in the order they were stored; an account's transactions by date and serial
    "SavApp: Group_Code",
    "SavTran: Group_Code, SavAcNo, TranDate",
    "SavTran: Group_Code, SavAcNo, SlNo",
    "CCTran: Group_Code, CCAcNo, TranDate",
    "CCTran: Group_Code, CCAcNo, SlNo",
    "CCEnhancement: Group_Code",
    "CCFund: Group_Code",
    "CCFundTran: Group_Code",
    "LoanDetail: Group_Code",
    "LoanTran: Group_Code",
    "Fund: Group_Code",
    "ProjTran: Group_Code",
    "PFTran: Group_Code",
    "ActivityDetails: Group_Code",
    "TrnDetails: Group_Code",
    "Achievements: Group_Code",
    // The pending applications, which the gradation windows list when they open. Partial, so
    // that no other read of the table changes its way (and the order of its rows).
    "Achievements: Status where Status = 'D'",
    "GroupIncome: Group_Code",
    // Bills by memo number (one memo number names one bill), by SHPI and date
    "!Bill: MemoNo",
    "Bill: Date",
    "Bill: NGO_Code",
    "BillDetails: MemoNo",
    "BillDetails: Group_Code",
    "RecBill: MemoNo",
};

IndexDef parseIndex(const char* line) {
    std::string s(line);
    const bool unique = !s.empty() && s.front() == '!';
    if (unique) s.erase(0, 1);
    const auto colon = s.find(':');
    IndexDef ix{{}, s.substr(0, colon), {}, unique, {}};
    if (const auto where = s.find(" where "); where != std::string::npos) {
        ix.where = s.substr(where + 7);
        s.erase(where);
    }
    std::istringstream in(s.substr(colon + 1));
    std::string item;
    while (std::getline(in, item, ',')) {
        std::istringstream parts(item);
        std::string name;
        parts >> name;
        ix.columns.push_back(name);
    }
    // Named after what they hold, so the file reads for itself: key_Block_Block_Code_District_Code.
    ix.name = (unique ? "key_" : "ix_") + ix.table;
    for (const auto& c : ix.columns) ix.name += "_" + c;
    return ix;
}

TableDef parse(const char* line, bool work) {
    std::string s(line);
    const auto colon = s.find(':');
    TableDef t{s.substr(0, colon), work, {}};
    std::istringstream in(s.substr(colon + 1));
    std::string item;
    while (std::getline(in, item, ',')) {
        std::istringstream parts(item);
        std::string name, kind;
        parts >> name >> kind;
        const ColumnType type = kind == "n" ? ColumnType::Number
                                : kind == "d" ? ColumnType::Date
                                              : ColumnType::Text;
        t.columns.push_back({name, type});
    }
    return t;
}

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

void exec(sqlite3* db, const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : sqlite3_errmsg(db);
        sqlite3_free(err);
        throw db::Error(msg);
    }
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

const std::vector<TableDef>& tables() {
    static const std::vector<TableDef> all = [] {
        std::vector<TableDef> v;
        for (const char* line : kPermanent) v.push_back(parse(line, false));
        for (const char* line : kWork) v.push_back(parse(line, true));
        return v;
    }();
    return all;
}

const std::vector<IndexDef>& indexes() {
    static const std::vector<IndexDef> all = [] {
        std::vector<IndexDef> v;
        for (const char* line : kIndexes) v.push_back(parseIndex(line));
        return v;
    }();
    return all;
}

std::string createIndexSql(const IndexDef& index) {
    std::string cols;
    for (const auto& c : index.columns) cols += (cols.empty() ? "" : ", ") + quoted(c);
    return std::string(index.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
           quoted(index.name) + " ON " + quoted(index.table) + " (" + cols + ")" +
           (index.where.empty() ? "" : " WHERE " + index.where);
}

std::string declaredType(ColumnType type) {
    switch (type) {
    case ColumnType::Number: return "NUMBER";
    case ColumnType::Date: return "DATE";
    case ColumnType::Text: break;
    }
    return "TEXT COLLATE NOCASE";
}

std::string createTableSql(const TableDef& table) {
    // Numbers hold numbers only, dates hold ISO dates (with a time where one is kept) only, so
    // a writer that hands over something else is refused instead of storing it.
    static const std::string isoDate = "[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]";
    std::string sql = "CREATE TABLE " + quoted(table.name) + " (";
    for (size_t i = 0; i < table.columns.size(); ++i) {
        const auto& c = table.columns[i];
        const std::string q = quoted(c.name);
        sql += (i ? ",\n  " : "\n  ") + q + " " + declaredType(c.type);
        if (c.type == ColumnType::Number) {
            // Compared one by one: an IN list makes SQLite build a small table on every insert.
            sql += " CHECK (" + q + " IS NULL OR typeof(" + q + ") = 'integer' OR typeof(" + q +
                   ") = 'real')";
        } else if (c.type == ColumnType::Date) {
            sql += " CHECK (" + q + " IS NULL OR (typeof(" + q + ") = 'text' AND (" + q +
                   " GLOB '" + isoDate + "' OR " + q + " GLOB '" + isoDate +
                   " [0-2][0-9]:[0-5][0-9]:[0-5][0-9]')))";
        }
    }
    return sql + "\n)";
}

void createSchema(db::Connection& conn) {
    // Straight to SQLite: the statements are ours, not query texts of the windows' dialect.
    sqlite3* db = conn.handle();
    exec(db, "BEGIN");
    try {
        for (const auto& t : tables()) exec(db, createTableSql(t));
        for (const auto& ix : indexes()) exec(db, createIndexSql(ix));
        exec(db, "COMMIT");
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void insertSuppliedRows(db::Connection& conn) {
    struct Row {
        const char* sql;
        db::Params values;
    };
    const Row rows[] = {
        // "002" is the code the group register tests for formation by an SHPI.
        {"insert into Formation (Form_Code, FOrmedBy) values (?, ?)", {"001", "Block / DRDC"}},
        {"insert into Formation (Form_Code, FOrmedBy) values (?, ?)", {"002", "SHPI"}},
        {"insert into Formation (Form_Code, FOrmedBy) values (?, ?)", {"003", "Bank"}},
        {"insert into Formation (Form_Code, FOrmedBy) values (?, ?)", {"004", "Panchayat"}},
        {"insert into Formation (Form_Code, FOrmedBy) values (?, ?)", {"005", "Self"}},
        {"insert into Gradation (Gradation) values (?)", {"Grade-I"}},
        {"insert into Gradation (Gradation) values (?)", {"Grade-II"}},
        // Codes are single whole numbers: the training list orders them as text and the
        // training rows store them back as numbers.
        {"insert into TrnMaster (Trn_Code, Trn_Area) values (?, ?)",
         {"1", "Group Formation and Management"}},
        {"insert into TrnMaster (Trn_Code, Trn_Area) values (?, ?)",
         {"2", "Book Keeping and Accounts"}},
        {"insert into TrnMaster (Trn_Code, Trn_Area) values (?, ?)", {"3", "Skill Development"}},
        {"insert into TrnMaster (Trn_Code, Trn_Area) values (?, ?)",
         {"4", "Entrepreneurship Development"}},
        {"insert into TrnMaster (Trn_Code, Trn_Area) values (?, ?)", {"5", "Marketing"}},
        // 1 and 2 are the types for which the group register forces the other sex's count to 0.
        {"insert into Status (Stat_Code, Description) values (?, ?)", {1, "Male Group"}},
        {"insert into Status (Stat_Code, Description) values (?, ?)", {2, "Female Group"}},
        {"insert into Status (Stat_Code, Description) values (?, ?)", {3, "Mixed Group"}},
    };
    conn.beginTrans();
    try {
        for (const auto& r : rows) conn.execute(r.sql, r.values);
        conn.commitTrans();
    } catch (...) {
        conn.rollbackTrans();
        throw;
    }
}

bool isSuppliedDatabase(db::Connection& conn) {
    std::set<std::string> present;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(conn.handle(), "select name from sqlite_master where type = 'table'",
                           -1, &st, nullptr) != SQLITE_OK)
        throw db::Error(sqlite3_errmsg(conn.handle()));
    while (sqlite3_step(st) == SQLITE_ROW)
        present.insert(lower(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
    sqlite3_finalize(st);
    return std::all_of(tables().begin(), tables().end(),
                       [&](const TableDef& t) { return present.count(lower(t.name)) > 0; });
}

}  // namespace velk::schema
