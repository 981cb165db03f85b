// Presses Done from a second process, for the store's tests of killed and
// concurrent saves and of starts during saves:
//   done_writer FIRST COUNT      saves the numbered sets FIRST.. FIRST+COUNT-1
//                                as Done saves them, one Done each
//   done_writer alternate COUNT  saves the two alternate sets in turn,
//                                COUNT Dones
#include <cstdlib>
#include <string_view>

#include "counter/counter_store.h"
#include "testing/test_settings.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const long count = std::atol(argv[2]);
  if (std::string_view(argv[1]) == "alternate") {
    for (long n = 0; n < count; ++n) counterstore::SaveDoneSettings(testsupport::AlternateSettings(n % 2 == 1));
    return 0;
  }
  const long first = std::atol(argv[1]);
  for (long n = first; n < first + count; ++n)
    counterstore::SaveDoneSettings(testsupport::NumberedSettings(n));
  return 0;
}
