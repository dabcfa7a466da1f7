// Print of the training, activity, gradation and CC general information reports for 50,000
// groups of the working district, each against one INSERT ... SELECT run bare on plain SQLite
// that fills the same rows, in the same run:
//   TrnPrint   / TrnSqlite     tmpTrnDtls, two trainings a group (100,000 rows)
//   ActPrint   / ActSqlite     tmpActDtls, two activities a group (100,000 rows)
//   GradPrint  / GradSqlite    tmpGrade, the Grade-I row of each group (50,000 rows)
//   CCGenPrint / CCGenSqlite   tmpAccDtls, the CC account of each group (50,000 rows)
// A Print is the click on the window's Print with only the district chosen: emptying and
// refilling the work table in one transaction, then running the report's grouped command (the
// preview is shown later by the timer and is not timed). The bare side empties the table and
// fills it in one transaction. The set-up adds the indexes the fills read through (a group's
// rows, the masters by their codes): the supplied schema holds none yet. Prints the ratios
// (target at most 3x). XxxCommand is the part of a Print that runs the report's grouped command
// over the filled work table (the rest of a Print is the fill).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "bench/ratios.h"
#include "reports/ReportWindow.h"
#include "reports/deVELK.h"
#include "support/harness.h"

using velk::testing::Harness;

namespace {

// Each group gives two training rows, two activity rows, one Grade-I row and one CC account, so
// the row counts expected below are this number or twice it. Added to 100000 in the set-up, the
// group's index keeps a six-digit serial as long as this stays at 900,000 or less.
constexpr int kGroups = 50000;

// Runs one or more statements separated by semicolons. At the first failure it prints the SQL and
// SQLite's message, leaves the rest of that string unrun and returns to the caller, so stderr is
// the only place an error shows.
void exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, err ? err : "?");
        sqlite3_free(err);
    }
}

// Pads a non-negative number to two digits: 3 gives "03" and 10 stays "10". The block codes are
// written this way, while the GP and village codes are left unpadded.
std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The filled database, shared by every benchmark here. The harness is declared first because the
// bare connection opens the harness's file, and the destructor body closes that connection before
// the harness goes.
struct Setup {
    Harness h;
    sqlite3* raw = nullptr;

    Setup() {
        // Without SQLITE_OPEN_CREATE the file has to exist already, which the harness sees to.
        // NOMUTEX leaves out SQLite's own locking, so this connection must stay with one thread at
        // a time.
        sqlite3_open_v2(h.dbPath().c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr);
        exec(raw, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; BEGIN");
        exec(raw, "insert into District (District_Code, District_Name) values ('01', 'Bankura')");
        // Ten blocks of ten GPs of ten villages.
        sqlite3_stmt *blk, *gp, *vill, *grp, *trn, *act, *ach, *acc;
        auto prepare = [&](const char* sql, sqlite3_stmt** st) {
            sqlite3_prepare_v2(raw, sql, -1, st, nullptr);
        };
        // ?1 is bound once and used twice, for the code and inside the name. The GP and village
        // names chain the codes above them too: GP 7 of block 03 is "GP 037".
        prepare("insert into Block (District_Code, Block_Code, Block_Name) values ('01', ?1, 'Block ' || ?1)", &blk);
        prepare("insert into GP (District_Code, Block_Code, GP_Code, GP_Name) values ('01', ?1, ?2, 'GP ' || ?1 || ?2)", &gp);
        prepare("insert into Village (District_Code, Block_Code, GP_Code, Village_Code, Village_Name) "
                "values ('01', ?1, ?2, ?3, 'Village ' || ?1 || ?2 || ?3)", &vill);
        // Binds the values as text to ?1, ?2 and so on in the order given, runs the insert and
        // resets the statement for the next row. A reset keeps old bindings, so each call must
        // pass a value for every parameter. SQLITE_TRANSIENT makes SQLite copy the text.
        auto bind = [](sqlite3_stmt* st, std::initializer_list<std::string> values) {
            int i = 0;
            for (const auto& v : values) sqlite3_bind_text(st, ++i, v.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(st);
            sqlite3_reset(st);
        };
        for (int b = 1; b <= 10; ++b) {
            bind(blk, {two(b)});
            for (int p = 1; p <= 10; ++p) {
                bind(gp, {two(b), std::to_string(p)});
                for (int v = 1; v <= 10; ++v) bind(vill, {two(b), std::to_string(p), std::to_string(v)});
            }
        }
        exec(raw, "insert into ActivityMaster (Act_Code, Act_Area, Act_Name, Sector) values "
                  "(1,'Animal Husbandry','Dairy','Primary Sector'), (2,'Animal Husbandry','Poultry','Primary Sector'), "
                  "(3,'Service','Tailoring','Tertiary Sector'), (4,'Craft','Weaving','Secondary Sector')");
        exec(raw, "insert into BankMaster (BankCode, BankName) values ('001','STATE BANK OF INDIA'), "
                  "('002','UCO BANK'), ('003','ALLAHABAD BANK')");
        prepare("insert into GroupDtls (Group_Code, Group_Name, District_Code, Block_Code, GP_Code, "
                "Village_Code, FormDate, SansadNo, TotMem) values (?1, 'Group ' || ?1, '01', ?2, ?3, ?4, "
                "'2019-04-02', 'XIV', 10)", &grp);
        prepare("insert into TrnDetails (Group_Code, Trn_Code, Trn_Name, Date, MemRecTrn, MemNeedTrn, "
                "MemYetTrn) values (?1, ?2, 'x', '2021-01-01', 6, 10, 4)", &trn);
        prepare("insert into ActivityDetails (Group_Code, Act_Code, Act_Name, Sector, Date, MemRecTrn, "
                "MemEngAct, MemYetTrn) values (?1, ?2, 'x', 'x', '2021-02-01', 4, 5, 6)", &act);
        // The parameters are numbered, not positional: the gradation comes first in the column
        // list but is bound second, after the group code.
        prepare("insert into Achievements (Gradation, ApplyDt, Group_Code, Status, AchDate) values "
                "(?2, '2021-03-01', ?1, 'A', '2021-09-01')", &ach);
        // ?3 is both the account type and the prefix of the account number, so a group's CC and
        // SAV accounts get different numbers.
        prepare("insert into SavApp (Group_Code, SavAcNo, Type, Date, Bank_Code, Branch) values "
                "(?1, ?3 || ?1, ?3, '2020-06-01', ?2, 'Branch')", &acc);
        // The last three digits of i choose the place. For i = 1234 the block is 4 + 1 = "05", the
        // GP 3 + 1 = "4" and the village 2 + 1 = "3", and the group code is "01" "05" "101234".
        // Every 1,000 groups visit each of the 1,000 villages once, so each village ends with 50
        // groups.
        for (int i = 0; i < kGroups; ++i) {
            const std::string b = two(i % 10 + 1), p = std::to_string(i / 10 % 10 + 1),
                              v = std::to_string(i / 100 % 10 + 1);
            const std::string code = "01" + b + std::to_string(100000 + i);
            bind(grp, {code, b, p, v});
            // The two codes of a group always differ: i = 4 gives trainings 5 and 1. The
            // activities below are two apart in a cycle of four, so i = 1234 gives 3 and 1, and
            // each of them has its row in ActivityMaster.
            bind(trn, {code, std::to_string(i % 5 + 1)});
            bind(trn, {code, std::to_string((i + 1) % 5 + 1)});
            bind(act, {code, std::to_string(i % 4 + 1)});
            bind(act, {code, std::to_string((i + 2) % 4 + 1)});
            bind(ach, {code, "Grade-I"});
            // This row and the SAV account below are there to be passed over: the reports take
            // only Grade-I and CC, so a fill that lost its filter would write 100,000 rows instead
            // of 50,000.
            bind(ach, {code, "Grade-II"});
            // The bank's own code is the last three characters, after the place. For i = 1234 this
            // is "010543002", bank "002". GP or village 10 makes the code longer, so the bank can
            // only be found by counting from the end.
            const std::string bank = "01" + b + p + v + "00" + std::to_string(i % 3 + 1);
            bind(acc, {code, bank, "CC"});
            bind(acc, {code, bank, "SAV"});
        }
        // SQLite refuses to close a connection that still has unfinalized statements, so they all
        // go here, before the destructor needs to close it.
        for (sqlite3_stmt* st : {blk, gp, vill, grp, trn, act, ach, acc}) sqlite3_finalize(st);
        // The indexes are made after the rows, so each is built once and not updated at every
        // insert. COMMIT ends the load and lets other connections see it, and ANALYZE then takes
        // its statistics from the full tables.
        exec(raw,
             "create index GroupDtls_Place on GroupDtls (District_Code, Block_Code, GP_Code, Village_Code);"
             "create index Block_Code on Block (District_Code, Block_Code);"
             "create index GP_Code on GP (District_Code, Block_Code, GP_Code);"
             "create index Village_Code on Village (District_Code, Block_Code, GP_Code, Village_Code);"
             "create index TrnDetails_Group on TrnDetails (Group_Code);"
             "create index ActivityDetails_Group on ActivityDetails (Group_Code);"
             "create index Achievements_Group on Achievements (Group_Code, Gradation);"
             "create index SavApp_Group on SavApp (Group_Code, Type);"
             "create index TrnMaster_Code on TrnMaster (Trn_Code);"
             "create index ActivityMaster_Code on ActivityMaster (Act_Code);"
             "create index BankMaster_Code on BankMaster (BankCode);"
             "COMMIT; ANALYZE");
        h.loginAs(Harness::kUser, Harness::kPassword, "01", "01");
    }
    ~Setup() { sqlite3_close(raw); }
};

// Built at the first call and kept until the program ends. The benchmarks call it before their
// loops, so the load is never part of a timing.
Setup& setup() {
    static Setup s;
    return s;
}

// The window's Print with the working district chosen, the whole of it but the timer's wait.
void print(benchmark::State& state, const char* menuItem, const char* window, const char* table,
           long long rows) {
    auto& s = setup();
    // The window is opened once for all iterations. It must be a ReportWindow, as the cast is not
    // checked.
    s.h.menu(menuItem);
    auto& f = static_cast<velk::reports::ReportWindow&>(s.h.window(window));
    f.cmbDistrict.setText("Bankura=01");
    for (auto _ : state) {
        // Leaves only this click's messages for the check below, which wants exactly one.
        s.h.app().clearMessages();
        s.h.robot().click(f.cmdPrint);
        state.PauseTiming();
        if (s.h.messages().size() != 1 || s.h.messages()[0].text != "Printing" || !f.Timer1.enabled) {
            state.SkipWithError("Print did not reach its timer");
            break;
        }
        // Stops the timer before it can bring up the preview, so that the next click again starts
        // with it off.
        f.Timer1.enabled = false;
        // The count shows that the fill really happened, not what the rows contain. Query results
        // are text, so the expected number is compared as text.
        const auto n = s.h.query(std::string("select count(*) from ") + table);
        if (n.empty() || n[0][0] != std::to_string(rows)) {
            state.SkipWithError("the work table does not hold the rows expected");
            break;
        }
        state.ResumeTiming();
    }
    s.h.robot().close(f);
}

// Leaves the table filled after its last COMMIT. Each later iteration therefore also pays for
// deleting a full table, as a repeated Print does.
void bare(benchmark::State& state, const char* table, const char* insert) {
    auto& s = setup();
    const std::string empty = std::string("delete from ") + table;
    for (auto _ : state) {
        exec(s.raw, "BEGIN IMMEDIATE");
        exec(s.raw, empty.c_str());
        exec(s.raw, insert);
        exec(s.raw, "COMMIT");
    }
}

// The grouped command of a Print over its filled work table.
void command(benchmark::State& state, const char* name) {
    // Fills nothing itself: it reads the rows the Print or Sqlite benchmark of the same report
    // left, so one of those has to run first. Discarding the environment in each iteration keeps
    // one run's state from the next.
    auto& s = setup();
    for (auto _ : state) {
        velk::reports::discardDeVELK(s.h.app());
        benchmark::DoNotOptimize(velk::reports::deVELKOf(s.h.app()).run(name));
    }
}

// The names of the group's place as the window writes them: a name of a row not found empty.
#define PLACE                                                                                   \
    "g.Group_Name, case when b.rowid is null then '' else b.Block_Name end, "                   \
    "case when p.rowid is null then '' else p.GP_Name end, "                                    \
    "case when v.rowid is null then '' else v.Village_Name end, g.SansadNo"
// Left joins, so a group whose block, GP or village is not registered still gives its row. The
// aliases b, p and v are the ones PLACE reads, and g must be GroupDtls in the statement around it.
// The text starts with a space but does not end with one, so whatever follows must bring its own.
#define LOOKUPS                                                                                 \
    " left join Block b on b.District_Code = g.District_Code and b.Block_Code = g.Block_Code"   \
    " left join GP p on p.District_Code = g.District_Code and p.Block_Code = g.Block_Code"      \
    " and p.GP_Code = g.GP_Code"                                                                \
    " left join Village v on v.District_Code = g.District_Code and v.Block_Code = g.Block_Code" \
    " and v.GP_Code = g.GP_Code and v.Village_Code = g.Village_Code"

void TrnCommand(benchmark::State& st) { command(st, "comIndTrn_Grouping"); }
void TrnPrint(benchmark::State& st) { print(st, "mnuIndTraining", "frmrptIndTrn", "tmpTrnDtls", 2 * kGroups); }
// The inner join gives one row per training, hence twice the groups. A training with no master
// row, or one with no area, gets a single space.
void TrnSqlite(benchmark::State& st) {
    bare(st, "tmpTrnDtls",
         "insert into tmpTrnDtls (Group_Name, Block_Name, GP_Name, Mouza_Name, SamsadNo, Trn_Area, "
         "MemRecTrn, MemNeedTrn, MemYetTrn, TotMem) select " PLACE ", coalesce(m.Trn_Area, ' '), "
         "t.MemRecTrn, t.MemNeedTrn, t.MemYetTrn, g.TotMem from GroupDtls g "
         "join TrnDetails t on t.Group_Code = g.Group_Code" LOOKUPS
         " left join TrnMaster m on m.Trn_Code = t.Trn_Code where g.District_Code = '01'");
}
void ActCommand(benchmark::State& st) { command(st, "comIndAct_Grouping"); }
void ActPrint(benchmark::State& st) { print(st, "mnuIndAct", "frmrptIndAct", "tmpActDtls", 2 * kGroups); }
// Here the two cases differ: no master row gives an empty text, a master row with a null column
// gives a space. The date is turned round, '2021-02-01' becoming '01/02/2021'.
void ActSqlite(benchmark::State& st) {
    bare(st, "tmpActDtls",
         "insert into tmpActDtls (Group_Name, Block_Name, GP_Name, MouzaName, SamsadNo, Act_Area, "
         "Act_Name, Sector, Date, MemRecTrn, MemEngAct, MemYetTrn, TotMem) select " PLACE ", "
         "case when m.rowid is null then '' else coalesce(m.Act_Area, ' ') end, "
         "case when m.rowid is null then '' else coalesce(m.Act_Name, ' ') end, "
         "case when m.rowid is null then '' else coalesce(m.Sector, ' ') end, "
         "coalesce(strftime('%d/%m/%Y', a.Date), ' '), a.MemRecTrn, a.MemEngAct, a.MemYetTrn, "
         "g.TotMem from GroupDtls g join ActivityDetails a on a.Group_Code = g.Group_Code" LOOKUPS
         " left join ActivityMaster m on m.Act_Code = a.Act_Code where g.District_Code = '01'");
}
void GradCommand(benchmark::State& st) { command(st, "comIndGrad_Grouping"); }
void GradPrint(benchmark::State& st) { print(st, "mnuIndGrad", "frmrptIndGrad", "tmpGrade", kGroups); }
// The gradation is part of the join, so a group without a Grade-I row is left out altogether.
void GradSqlite(benchmark::State& st) {
    bare(st, "tmpGrade",
         "insert into tmpGrade (Group_Name, Block_Name, GP_Name, MouzaName, SamsadNo, Gradation, "
         "AchDate, ApplyDt) select " PLACE ", a.Gradation, a.AchDate, a.ApplyDt from GroupDtls g "
         "join Achievements a on a.Group_Code = g.Group_Code and a.Gradation = 'Grade-I'" LOOKUPS
         " where g.District_Code = '01'");
}
void CCGenCommand(benchmark::State& st) { command(st, "comIndCCGenInf_Grouping"); }
void CCGenPrint(benchmark::State& st) { print(st, "mnuCCGenInf", "frmrptIndCCGenInf", "tmpAccDtls", kGroups); }
// A bank code longer than three characters is cut to its last three before the look-up,
// '010543002' to '002'; a shorter one is used whole. A bank not found gives an empty name and
// keeps the row.
void CCGenSqlite(benchmark::State& st) {
    bare(st, "tmpAccDtls",
         "insert into tmpAccDtls (Group_Name, Block_Name, GP_Name, MouzaName, Samsad, SavAcNo, Date, "
         "Bank_Name, Branch) select " PLACE ", s.SavAcNo, s.Date, "
         "case when k.rowid is null then '' else k.BankName end, s.Branch from GroupDtls g "
         "join SavApp s on s.Group_Code = g.Group_Code and s.Type = 'CC'" LOOKUPS
         " left join BankMaster k on k.BankCode = case when length(s.Bank_Code) > 3 "
         "then substr(s.Bank_Code, -3) else s.Bank_Code end where g.District_Code = '01'");
}

// Benchmarks run in the order registered unless told otherwise, so each Command comes after the
// two that fill its table.
BENCHMARK(TrnPrint)->Unit(benchmark::kMillisecond);
BENCHMARK(TrnSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(TrnCommand)->Unit(benchmark::kMillisecond);
BENCHMARK(ActPrint)->Unit(benchmark::kMillisecond);
BENCHMARK(ActSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(ActCommand)->Unit(benchmark::kMillisecond);
BENCHMARK(GradPrint)->Unit(benchmark::kMillisecond);
BENCHMARK(GradSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(GradCommand)->Unit(benchmark::kMillisecond);
BENCHMARK(CCGenPrint)->Unit(benchmark::kMillisecond);
BENCHMARK(CCGenSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(CCGenCommand)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // A Print and its Command are both set against the same Sqlite time, so their ratios can be
    // subtracted: 2.5 for the Print and 1.0 for the Command would leave 1.5 for the fill. The
    // names must match the registered functions.
    return velk::bench::runWithRatios(argc, argv, "report Print / one INSERT ... SELECT",
                                      {{"TrnPrint", "TrnSqlite"},
                                       {"ActPrint", "ActSqlite"},
                                       {"GradPrint", "GradSqlite"},
                                       {"CCGenPrint", "CCGenSqlite"},
                                       {"TrnCommand", "TrnSqlite"},
                                       {"ActCommand", "ActSqlite"},
                                       {"GradCommand", "GradSqlite"},
                                       {"CCGenCommand", "CCGenSqlite"}});
}
