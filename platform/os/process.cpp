/*
 * Wraps local time, environment variables and the process number, whose calls differ in name or
 * argument order between Windows and POSIX.
 */
#include <cstdlib>

#include "platform/os/os.h"

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace velk::os {

std::tm localTime(std::time_t t) {
    // Both calls fill this local structure rather than the C library's shared buffer.
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
    return local;
}

void setEnvironment(const char* name, const std::optional<std::string>& value) {
#ifdef _WIN32
    _putenv_s(name, value ? value->c_str() : "");  // an empty value removes it there
#else
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
#endif
}

long processId() {
#ifdef _WIN32
    return _getpid();
#else
    return static_cast<long>(getpid());
#endif
}

}  // namespace velk::os
