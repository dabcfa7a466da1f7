/*
 * Tests for a terminal, hides typed text and holds back stop requests; each guard's destructor
 * undoes what its constructor changed. On POSIX the saved terminal mode and the earlier signal
 * handlers are shared by the whole process, because a signal handler has no object to reach them
 * through, so HiddenInput guards must not overlap.
 */
#include <cstdio>

#include "platform/os/os.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <termios.h>
#include <unistd.h>

#include <csignal>
#endif

namespace velk::os {

bool stdinIsTerminal() {
#ifdef _WIN32
    return _isatty(_fileno(stdin)) != 0;
#else
    return isatty(STDIN_FILENO) != 0;
#endif
}

#ifdef _WIN32

HiddenInput::HiddenInput() {
    HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    on_ = GetConsoleMode(in, &mode) && SetConsoleMode(in, mode & ~DWORD(ENABLE_ECHO_INPUT));
    mode_ = mode;
}

HiddenInput::~HiddenInput() {
    if (on_) SetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), static_cast<DWORD>(mode_));
}

// Ctrl+C and Ctrl+Break are ignored while it lives (the console's own switch for that).
StopsHeld::StopsHeld() { SetConsoleCtrlHandler(nullptr, TRUE); }
StopsHeld::~StopsHeld() { SetConsoleCtrlHandler(nullptr, FALSE); }

#else

namespace {

termios& saved() {
    static termios t;
    return t;
}

void (*oldInt)(int) = SIG_DFL;
void (*oldTerm)(int) = SIG_DFL;

void restoreAndStop(int sig) {
    tcsetattr(STDIN_FILENO, TCSANOW, &saved());
    // With the default action back, raising the signal again ends the process as if it had not
    // been caught.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

}  // namespace

HiddenInput::HiddenInput() {
    on_ = tcgetattr(STDIN_FILENO, &saved()) == 0;
    if (!on_) return;
    termios quiet = saved();
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // The handlers go in before the echo goes off, so an interrupt in between still finds the
    // terminal restored.
    oldInt = std::signal(SIGINT, restoreAndStop);
    oldTerm = std::signal(SIGTERM, restoreAndStop);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
}

HiddenInput::~HiddenInput() {
    if (!on_) return;
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved());
    std::signal(SIGINT, oldInt);
    std::signal(SIGTERM, oldTerm);
}

StopsHeld::StopsHeld() {
    sigset_t stops;
    sigemptyset(&stops);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&stops, sig);
    // Blocked signals stay pending and are delivered once the destructor puts the earlier mask
    // back. Restoring that mask, rather than unblocking, lets these guards nest.
    sigprocmask(SIG_BLOCK, &stops, &before_);
}

StopsHeld::~StopsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }

#endif

}  // namespace velk::os
