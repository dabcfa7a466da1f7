// Start-up time: prjVELK from its start to the login window on the screen, against an empty Qt
// program that shows one window, both as fresh processes under the offscreen platform in the
// same run. Each process is this program again, started with a child mode.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/prjVELK.h"
#include "bench/ratios.h"
#include "core/frmProjSplash.h"
#include "core/schema/supplied.h"

extern char** environ;

namespace {

std::string gSelf;

// Runs this program in a child mode and waits for it; the wall time it took, in seconds.
double runChild(const char* mode) {
    const auto t0 = std::chrono::steady_clock::now();
    std::vector<char*> argv{gSelf.data(), const_cast<char*>(mode), nullptr};
    // The children's diagnostics (the offscreen platform's notes) would drown the table.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, gSelf.c_str(), &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (rc != 0) {
        std::perror("posix_spawn");
        std::exit(2);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "child %s failed (status %d)\n", mode, status);
        std::exit(2);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_EmptyQtProgram(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(runChild("--child-empty"));
}

void BM_PrjVELKToLogin(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(runChild("--child-velk"));
}

// The time is the child's wall time; this process only waits.
BENCHMARK(BM_EmptyQtProgram)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_PrjVELKToLogin)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// The empty program: one window, shown, then the program ends.
int emptyProgram(int argc, char** argv) {
    QApplication qapp(argc, argv);
    QWidget w;
    w.resize(250, 115);
    w.show();
    QTimer::singleShot(0, &qapp, [] { QCoreApplication::exit(0); });
    return qapp.exec();
}

// prjVELK itself; once the splash is up, a click hands over to the login, and the program
// ends as soon as the login window is on the screen.
int velkProgram(int argc, char** argv) {
    return velk::app::prjVELK(argc, argv, [](velk::ui::Application& app) {
        auto& splash = app.form<velk::frmProjSplash>();
        splash.Frame1.fire(splash.Frame1.Click);
        QTimer::singleShot(0, [&app] {
            auto* login = app.find("frmLogin");
            const bool shown = login && velk::qt::windowOf(*login) &&
                               velk::qt::windowOf(*login)->isVisible();
            app.end();
            QCoreApplication::exit(shown ? 0 : 3);
        });
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--child-empty") == 0) return emptyProgram(1, argv);
    if (argc > 1 && std::strcmp(argv[1], "--child-velk") == 0) return velkProgram(1, argv);

    gSelf = std::filesystem::canonical("/proc/self/exe").string();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const auto dir = std::filesystem::temp_directory_path() /
                     ("velk-core-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string db = (dir / "VELK.db").string();
    velk::schema::makeSuppliedDatabase(db, {"Bench User", "bench", "bench"}, true);
    setenv("VELK_DB", db.c_str(), 1);

    const int rc = velk::bench::runWithRatios(
        argc, argv, "prjVELK to the login window / empty Qt program, at most 3x",
        {{"BM_PrjVELKToLogin/iterations:10/manual_time",
          "BM_EmptyQtProgram/iterations:10/manual_time"}});
    std::filesystem::remove_all(dir);
    return rc;
}
