// The preferences file as the game finds it on the device: loaded, then
// stored to once (a damaged file is set aside first).

#include "engine/services/Preferences.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path dir = fuzz::Scratch() / "prefs";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    fuzz::WriteFile(dir / "preferences.json", fuzz::Bytes(data, size));
    engine::GameTime time;
    engine::Log log(time);
    engine::Preferences prefs(dir / "preferences.json", log);
    (void)prefs.GetInt("isStopTheMusic");
    prefs.SetInt("isStopTheVolume", 1);
    return 0;
}
