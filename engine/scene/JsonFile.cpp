#include "engine/scene/JsonFile.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/BoundedJson.h"

namespace engine {

std::pair<size_t, size_t> JsonFile::LineAndColumn(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    size_t line = 1, lineStart = 0;
    for (size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return {line, offset - lineStart + 1};
}

Json JsonFile::Parse(std::string_view text, const std::string& label) {
    try {
        return ParseJsonBounded(text, /*allowComments=*/true);
    } catch (const JsonTooDeep& e) {
        throw LoadError(label + ": " + e.what());
    } catch (const Json::parse_error& e) {
        // nlohmann reports the 1-based offset of the last byte it read; that
        // byte is where the text stopped making sense.
        size_t at = e.byte > 0 ? e.byte - 1 : 0;
        auto [line, column] = LineAndColumn(text, at);
        std::string what = e.what();
        // Keep nlohmann's description, drop its own "[json.exception...] parse error at ..." prefix.
        if (size_t c = what.find("column "); c != std::string::npos)
            if (size_t colon = what.find(": ", c); colon != std::string::npos) what = what.substr(colon + 2);
        throw LoadError(label + ":" + std::to_string(line) + ":" + std::to_string(column) + ": invalid JSON: " + what);
    } catch (const Json::out_of_range& e) {
        // A number too large for a double ("1e400"): nlohmann names it but
        // gives no place, so the first place it is written is the one.
        std::string what = e.what();
        std::string where = label;
        size_t open = what.find('\''), close = what.rfind('\'');
        if (open != std::string::npos && close > open + 1) {
            std::string number = what.substr(open + 1, close - open - 1);
            if (size_t at = text.find(number); at != std::string_view::npos) {
                auto [line, column] = LineAndColumn(text, at);
                where += ":" + std::to_string(line) + ":" + std::to_string(column);
            }
            what = "number out of range: " + number;
        }
        throw LoadError(where + ": invalid JSON: " + what);
    }
}

Json JsonFile::Read(const std::filesystem::path& file, const std::string& label) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LoadError(label + ": cannot read the file");
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return Parse(buffer.str(), label);
}

}  // namespace engine
