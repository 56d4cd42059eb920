#include "preview/client/BrowserMessage.h"
#include "FuzzSupport.h"

#include <cstdlib>

namespace lumo {

// Input: one message of the browser socket without its length, as either
// end reads it. What is taken must come out the same when written again.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzInit(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto message = BrowserMessage::Decode(FuzzBytes(data, size));
    if (!message)
        return 0;
    const auto again = BrowserMessage::Decode(BrowserMessage::Encode(message->command, message->fields));
    if (!again || again->command != message->command || again->fields != message->fields)
        std::abort();
    return 0;
}

} // namespace lumo
