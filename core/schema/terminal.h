// Answers read from a terminal, for the tools that ask for a password before any window opens
// (velk-newdb, BackUp --set-password).
#pragma once

#include <iostream>
#include <optional>
#include <string>

#include "platform/os/os.h"

namespace velk::schema {

// One line of `in` without its line end ("\r\n" included); nothing at end of input.
inline std::optional<std::string> readLine(std::istream& in) {
    std::string line;
    if (!std::getline(in, line)) return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// Shows `prompt`, reads a line without showing it, then ends the prompt's line.
inline std::optional<std::string> askUnseen(const char* prompt, std::istream& in = std::cin,
                                            std::ostream& out = std::cout) {
    out << prompt << std::flush;
    std::optional<std::string> line;
    {
        os::HiddenInput guard;
        line = readLine(in);
    }
    out << "\n";
    return line;
}

}  // namespace velk::schema
