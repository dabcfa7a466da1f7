// BackUp's copy of a 200 MB database (SQLite's online backup into a new file, made durable)
// against `cp` of the same file followed by an fsync of the copy, in the same run; and the
// integrity check of the copy that BackUp runs before it reports success, beside them.
// Prints the ratios at the end (the target: the copy at most 4x cp + fsync).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/db/backup.h"
#include "platform/db/db.h"
#include "ratios.h"

namespace {

namespace fs = std::filesystem;

constexpr long long kBytes = 200LL * 1000 * 1000;

// A database of some 200 MB shaped like the accounts tables: a transaction table with a
// running balance and remarks, and an index by group and date.
struct Fixture {
    fs::path dir;
    std::string source, target;

    // Builds the source once for all benchmarks, in a folder named by process id so that runs side
    // by side do not share files.
    Fixture() {
        dir = fs::temp_directory_path() / ("velk_bench_backup_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        source = (dir / "VELK.db").string();
        target = (dir / "copy.db").string();
        sqlite3* db = nullptr;
        sqlite3_open(source.c_str(), &db);
        // The batch ends inside an open transaction because the first pass of the loop below, at i
        // = 0, starts with a commit.
        sqlite3_exec(db,
                     "create table SavTran (Group_Code TEXT COLLATE NOCASE, TranDate DATE, SlNo "
                     "INTEGER, Amount NUMBER, AcBal NUMBER, Remark TEXT COLLATE NOCASE);"
                     "create index SavTranByGroup on SavTran (Group_Code, TranDate);"
                     "begin",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "insert into SavTran values (?, ?, ?, ?, ?, ?)", -1, &st, nullptr);
        const std::string remark(96, 'r');
        for (long long i = 0;; ++i) {
            // Rows are committed in batches of 10,000 so that the file has its true size when it
            // is measured; the source therefore ends up to one batch over kBytes. The new "begin"
            // comes before the test, which leaves a transaction open for the commit after the
            // loop.
            if (i % 10000 == 0) {
                sqlite3_exec(db, "commit; begin", nullptr, nullptr, nullptr);
                std::error_code ec;
                if (static_cast<long long>(fs::file_size(source, ec)) >= kBytes) break;
            }
            char code[16], date[16];
            // Gives 50,000 groups whose rows lie scattered through the table: row 50,000 is group
            // "0101000000" again, like row 0. Row 13 is dated 2008-02-14; days stop at 28, so the
            // date exists in every month.
            std::snprintf(code, sizeof code, "0101%06lld", i % 50000);
            std::snprintf(date, sizeof date, "2008-%02lld-%02lld", i % 12 + 1, i % 28 + 1);
            sqlite3_bind_text(st, 1, code, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, date, -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(st, 3, i);
            sqlite3_bind_double(st, 4, static_cast<double>(i % 1000) + 0.5);
            sqlite3_bind_double(st, 5, static_cast<double>(i) * 1.25);
            // The remark outlives the statement and never changes, so SQLite may use it in place;
            // code and date are local to each pass and are bound as copies.
            sqlite3_bind_text(st, 6, remark.c_str(), -1, SQLITE_STATIC);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        std::printf("source: %s, %.1f MB\n", source.c_str(), static_cast<double>(fs::file_size(source)) / 1e6);
    }
    ~Fixture() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Makes the next copy start from no file at all. A journal left beside the old copy goes too,
    // as SQLite could take it for the new file's and roll it back. Files that are not there are no
    // error.
    void removeTarget() const {
        std::error_code ec;
        fs::remove(target, ec);
        fs::remove(target + "-journal", ec);
    }
};

// Built at the first call and destroyed at normal program exit, which removes the folder with the
// source and the copy.
Fixture& fixture() {
    static Fixture f;
    return f;
}

void BackupCopy(benchmark::State& state) {
    const Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.removeTarget();
        state.ResumeTiming();
        velk::db::backupDatabase(f.source, f.target);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(fs::file_size(f.source)));
}

void CpFsync(benchmark::State& state) {
    const Fixture& f = fixture();
    // The quotes keep a path with spaces in one piece, and "--" ends cp's options.
    const std::string cmd = "cp -- '" + f.source + "' '" + f.target + "'";
    for (auto _ : state) {
        state.PauseTiming();
        f.removeTarget();
        state.ResumeTiming();
        if (std::system(cmd.c_str()) != 0) throw std::runtime_error("cp failed");
        // cp may leave its data in the system's cache. fsync works on the file, not on what this
        // descriptor wrote, so opening the copy read-only is enough to flush it.
        const int fd = ::open(f.target.c_str(), O_RDONLY);
        if (fd < 0 || ::fsync(fd) != 0) throw std::runtime_error("fsync failed");
        ::close(fd);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(fs::file_size(f.source)));
}

void IntegrityCheck(benchmark::State& state) {
    const Fixture& f = fixture();
    // One copy, made before the timed loop, serves the check.
    f.removeTarget();
    velk::db::backupDatabase(f.source, f.target);
    for (auto _ : state) {
        if (velk::db::integrityProblem(f.target)) throw std::runtime_error("the copy is damaged");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(fs::file_size(f.target)));
}

// The fixed iteration count and real time become part of the name, as in
// "BackupCopy/iterations:2/real_time", and the pairs in main must match it. Real time is needed
// because waiting for the disk or for the cp process uses hardly any CPU time here.
BENCHMARK(BackupCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(CpFsync)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(IntegrityCheck)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    // Builds the source before any benchmark starts, so that none of them times it.
    fixture();
    return velk::bench::runWithRatios(argc, argv, "BackUp's copy / cp + fsync",
                                      {{"BackupCopy/iterations:2/real_time", "CpFsync/iterations:2/real_time"},
                                       {"IntegrityCheck/iterations:1/real_time", "CpFsync/iterations:2/real_time"}});
}
