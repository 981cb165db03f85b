#include "testing/child_process.h"

#include <gtest/gtest.h>

#include <algorithm>

#if !defined(_WIN32)
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;
#endif

namespace testing_process {

#if defined(_WIN32)
Process Start(const std::string& program, const std::vector<std::string>& arguments) {
  std::string path = program;
  if (path.rfind('/', 0) == 0) {  // a path of the machine that runs Wine
    path = "Z:" + path;
    std::replace(path.begin(), path.end(), '/', '\\');
  }
  std::string line = "\"" + path + "\"";
  for (const std::string& argument : arguments) line += " " + argument;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  EXPECT_TRUE(CreateProcessA(path.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             nullptr, &startup, &started));
  CloseHandle(started.hThread);
  return started.hProcess;
}

int WaitFor(Process process) {
  WaitForSingleObject(process, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(process, &code);
  CloseHandle(process);
  return static_cast<int>(code);
}

void Kill(Process process) {
  TerminateProcess(process, 9);
  WaitFor(process);
}
#else
Process Start(const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<std::string> words = {program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  EXPECT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
  return pid;
}

int WaitFor(Process pid) {
  int status = 0;
  EXPECT_EQ(waitpid(pid, &status, 0), pid);
  return status;
}

void Kill(Process pid) {
  ::kill(pid, SIGKILL);
  WaitFor(pid);
}
#endif

}  // namespace testing_process
