// The ad configuration document as the server serves it (Apply), then the
// app data written from what it gave.

#include "fuzz/FuzzSupport.h"
#include "game/ads/AdConfigDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    VantorelStudio::AdConfiguration config;
    std::string error;
    for (const char* version : {"1.0", "1.2"})
        VantorelStudio::AdConfigDocument::Apply(std::string(fuzz::Bytes(data, size)), version, config, error);
    return 0;
}
