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

double gEmptyTotal = 0, gVelkTotal = 0;
long gEmptyRuns = 0, gVelkRuns = 0;

void BM_EmptyQtProgram(benchmark::State& state) {
    for (auto _ : state) {
        gEmptyTotal += runChild("--child-empty");
        ++gEmptyRuns;
    }
}

void BM_PrjVELKToLogin(benchmark::State& state) {
    for (auto _ : state) {
        gVelkTotal += runChild("--child-velk");
        ++gVelkRuns;
    }
}

BENCHMARK(BM_EmptyQtProgram)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_PrjVELKToLogin)->Unit(benchmark::kMillisecond)->Iterations(20);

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

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(dir);

    if (gEmptyRuns && gVelkRuns) {
        const double empty = gEmptyTotal / gEmptyRuns * 1000, velk = gVelkTotal / gVelkRuns * 1000;
        std::printf("empty Qt program: %.1f ms, prjVELK to the login window: %.1f ms, ratio %.2f "
                    "(at most 3)\n",
                    empty, velk, velk / empty);
        return velk / empty <= 3.0 ? 0 : 1;
    }
    return 0;
}
