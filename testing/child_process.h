// A second program started by a test, waited for or killed: posix_spawn
// away from Windows, CreateProcess on Windows (where a path of the machine
// that runs Wine is reached through its Z: drive).
#pragma once

#include <string>
#include <vector>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <sys/types.h>
#endif

namespace testing_process {

#if defined(_WIN32)
using Process = HANDLE;
#else
using Process = pid_t;
#endif

// Starts `program` with `arguments` (none may hold a space on Windows); a
// failure to start is a test failure.
Process Start(const std::string& program, const std::vector<std::string>& arguments);
// Waits for the program to end and gives its exit status: the code on
// Windows, waitpid's status elsewhere.
int WaitFor(Process process);
// Ends the program at once and waits for it.
void Kill(Process process);

}  // namespace testing_process
