// Every harrow these tests start runs offline: a test never leaves the machine.
#include <cstdlib>

namespace {
[[maybe_unused]] const bool kOffline = setenv("HARROW_OFFLINE", "1", 1) == 0;
}
