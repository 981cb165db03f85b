// Presses Done from a second process, for the store's tests of killed and
// concurrent saves:
//   done_writer FIRST COUNT   saves the numbered sets FIRST.. FIRST+COUNT-1
//                             as Done saves them, one Done each
#include <cstdlib>

#include "counter/counter_store.h"
#include "testing/test_settings.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const long first = std::atol(argv[1]);
  const long count = std::atol(argv[2]);
  for (long n = first; n < first + count; ++n)
    counterstore::SaveDoneSettings(testsupport::NumberedSettings(n));
  return 0;
}
