// Running benchmarks against their plain baselines in one run and printing the ratios:
// five repetitions by default (the ratios use their medians, steadier on a busy machine),
// real and CPU time both.
//
//   int main(int argc, char** argv) {
//       return velk::bench::runWithRatios(argc, argv, "layer / plain SQLite",
//                                         {{"WalkRecordset", "WalkSqlite"}});
//   }
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace velk::bench {

// Keeps each benchmark's time per iteration: the median of the repetitions when there are
// several, else the one run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, std::pair<double, double>> seconds;  // real, CPU per iteration

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) {
            const bool take = r.run_type == Run::RT_Iteration ? !seconds.count(r.run_name.str())
                                                              : r.aggregate_name == "median";
            if (r.iterations > 0 && take) {
                const double n = static_cast<double>(r.iterations);
                seconds[r.run_name.str()] = {r.real_accumulated_time / n,
                                             r.cpu_accumulated_time / n};
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

inline int runWithRatios(int argc, char** argv, const char* title,
                         const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::vector<char*> args(argv, argv + argc);
    std::string reps = "--benchmark_repetitions=5";
    bool given = false;
    for (int i = 1; i < argc; ++i)
        given = given || std::string(argv[i]).find("repetitions") != std::string::npos;
    if (!given) args.push_back(reps.data());
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRatios (%s):\n", title);
    for (const auto& [layer, base] : pairs) {
        auto a = reporter.seconds.find(layer), b = reporter.seconds.find(base);
        if (a == reporter.seconds.end() || b == reporter.seconds.end()) continue;
        const auto [ra, ca] = a->second;
        const auto [rb, cb] = b->second;
        if (rb <= 0 || cb <= 0) continue;
        std::printf("%-24s / %-14s = %.2fx real, %.2fx CPU\n", layer.c_str(), base.c_str(),
                    ra / rb, ca / cb);
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace velk::bench
