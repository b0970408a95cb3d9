// The command line, which the page fills from its address (?seed, ?scene,
// ?fixed-dt): the bytes are the arguments, split at NUL bytes.

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (char c : fuzz::Bytes(data, size)) {
        if (c == '\0') args.emplace_back();
        else args.back() += c;
    }
    (void)app::ParseCommandLine(args);
    return 0;
}
