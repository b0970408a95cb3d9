// The session script parser.

#include "app/SessionScript.h"
#include "fuzz/FuzzSupport.h"

// Describe also runs on the operands of each parsed command, so the input reaches the formatting
// code too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    app::ScriptParseResult r = app::ParseSessionScript(std::string(fuzz::Bytes(data, size)), "fuzz.txt");
    for (const app::ScriptCommand& c : r.commands) (void)(c.a.Describe() + c.b.Describe());
    return 0;
}
