#pragma once
// What the fuzz targets share: a scratch directory of the process's own and
// whole-file writes. Each target defines LLVMFuzzerTestOneInput; libFuzzer
// drives it in the fuzz build, ReplayMain.cpp replays a corpus in the others.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

namespace fuzz {

/// A directory for this process, removed at exit.
inline const std::filesystem::path& Scratch() {
    static const std::filesystem::path dir = [] {
        std::filesystem::path base = std::filesystem::temp_directory_path() / "pizza-fuzz";
        std::filesystem::create_directories(base);
        std::filesystem::path d = base / std::to_string(::getpid());
        std::filesystem::remove_all(d);
        std::filesystem::create_directories(d);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Scratch(), ec);
        });
        return d;
    }();
    return dir;
}

inline void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string_view Bytes(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

}  // namespace fuzz
