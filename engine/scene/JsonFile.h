#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/scene/Registry.h"

namespace engine {

/// Reading content JSON (comments allowed). Syntax errors become a LoadError
/// "LABEL:LINE:COLUMN: message", so a designer can jump straight to the spot.
class JsonFile {
public:
    /// Parses `text`; `label` names the file in messages.
    static Json Parse(std::string_view text, const std::string& label);
    /// Reads and parses a file; a missing or unreadable file is a LoadError.
    static Json Read(const std::filesystem::path& file, const std::string& label);
    /// Line and column (both from 1) of the byte at `offset` in `text`.
    static std::pair<size_t, size_t> LineAndColumn(std::string_view text, size_t offset);
};

}  // namespace engine
