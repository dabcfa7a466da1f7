// Answers read from a terminal, for the tools that ask for a password before any window opens
// (velk-newdb, BackUp --set-password).
#pragma once

#include <iostream>
#include <optional>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <termios.h>
#include <unistd.h>
#endif

namespace velk::schema {

// One line of `in` without its line end ("\r\n" included); nothing at end of input.
inline std::optional<std::string> readLine(std::istream& in) {
    std::string line;
    if (!std::getline(in, line)) return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// Keeps the terminal from showing what is typed while it lives; an interrupt on the way puts
// the terminal back before the program ends.
class Unseen {
public:
    Unseen() {
#ifdef _WIN32
        in_ = GetStdHandle(STD_INPUT_HANDLE);
        on_ = GetConsoleMode(in_, &mode_) && SetConsoleMode(in_, mode_ & ~DWORD(ENABLE_ECHO_INPUT));
#else
        on_ = tcgetattr(STDIN_FILENO, &saved()) == 0;
        if (!on_) return;
        termios quiet = saved();
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        oldInt_ = std::signal(SIGINT, restoreAndStop);
        oldTerm_ = std::signal(SIGTERM, restoreAndStop);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
#endif
    }
    ~Unseen() {
        if (!on_) return;
#ifdef _WIN32
        SetConsoleMode(in_, mode_);
#else
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved());
        std::signal(SIGINT, oldInt_);
        std::signal(SIGTERM, oldTerm_);
#endif
    }
    Unseen(const Unseen&) = delete;
    Unseen& operator=(const Unseen&) = delete;

private:
    bool on_ = false;
#ifdef _WIN32
    HANDLE in_;
    DWORD mode_ = 0;
#else
    static termios& saved() {
        static termios t;
        return t;
    }
    static void restoreAndStop(int sig) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved());
        std::signal(sig, SIG_DFL);
        std::raise(sig);
    }
    void (*oldInt_)(int) = SIG_DFL;
    void (*oldTerm_)(int) = SIG_DFL;
#endif
};

// Shows `prompt`, reads a line without showing it, then ends the prompt's line.
inline std::optional<std::string> askUnseen(const char* prompt, std::istream& in = std::cin,
                                            std::ostream& out = std::cout) {
    out << prompt << std::flush;
    std::optional<std::string> line;
    {
        Unseen guard;
        line = readLine(in);
    }
    out << "\n";
    return line;
}

}  // namespace velk::schema
