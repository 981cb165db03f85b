// What a fuzzer does when a property it holds the code to is broken: it
// prints the property and the two texts it compared, and stops the run.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace testsupport {

[[noreturn]] inline void Fail(const char* what, std::string_view a = {}, std::string_view b = {}) {
  std::fprintf(stderr, "broken property: %s\n--- first:\n%.*s\n--- second:\n%.*s\n---\n", what,
               static_cast<int>(a.size()), a.data(), static_cast<int>(b.size()), b.data());
  std::abort();
}

}  // namespace testsupport

#define CHECK(condition, ...) \
  do {                        \
    if (!(condition)) ::testsupport::Fail(#condition, __VA_ARGS__); \
  } while (0)
