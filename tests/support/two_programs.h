// Two programs on one file at the same time: forked copies of the test's program, released
// together, each opening the file afresh.
#pragma once

#ifndef _WIN32  // the programs are forked
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/harness.h"

namespace velk::testing {

// A copy of the arranged file that no connection of this process has touched: each forked
// program opens it afresh (a connection must never cross a fork).
inline std::string sharedCopy(Harness& h) {
    const auto shared = std::filesystem::path(h.tempDir()) / "shared.db";
    std::filesystem::copy_file(h.dbPath(), shared);
    return shared.string();
}

// Runs `saves` in two programs at once (forked, released together); each program's exit
// status is the number of its saves that did not confirm.
inline std::vector<int> inTwoPrograms(Harness& h, const std::string& shared,
                                      const std::function<int()>& saves) {
    int gate[2];
    if (pipe(gate) != 0) return {};
    std::vector<pid_t> children;
    for (int i = 0; i < 2; ++i) {
        const pid_t pid = fork();
        if (pid == 0) {
            close(gate[1]);
            char c;
            while (read(gate[0], &c, 1) > 0) {
            }
            int failed = 255;
            try {
                h.connect().dbPath = shared;
                failed = saves();
            } catch (...) {
            }
            _exit(failed > 255 ? 255 : failed);
        }
        children.push_back(pid);
    }
    close(gate[0]);
    close(gate[1]);  // both start now
    std::vector<int> statuses;
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        statuses.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    return statuses;
}

}  // namespace velk::testing

#endif
