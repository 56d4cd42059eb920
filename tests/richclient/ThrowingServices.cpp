// A services module whose factory fails with a C++ exception instead of
// returning null, as a broken build of the library might.
#include <stdexcept>

namespace lumo {

extern "C" __attribute__((visibility("default"))) void *RC5_CreateInstance(const char *)
{
    throw std::runtime_error("factory failed");
}

} // namespace lumo
