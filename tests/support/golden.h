// Golden files: a text compared with a file kept in the source tree. With VELK_WRITE_GOLDEN=1 a
// missing file is written from the text and the test is skipped, so a new golden file is made
// once and then looked at before it is committed.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace velk::testing {

// `relPath` below the source tree, e.g. "tests/reports/rptIndTrn.golden".
inline void expectGoldenText(const std::string& text, const std::string& relPath) {
    const auto path = std::filesystem::path(VELK_SOURCE_DIR) / relPath;
    std::stringstream want;
    want << std::ifstream(path).rdbuf();
    if (want.str().empty() && std::getenv("VELK_WRITE_GOLDEN")) {
        std::ofstream(path) << text;
        GTEST_SKIP() << "wrote " << path.string();
    }
    EXPECT_EQ(text, want.str()) << "against " << path.string();
}

}  // namespace velk::testing
