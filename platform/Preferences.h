/*
 * Keeps integer settings by string key in an in-memory map. Reading a missing key gives the
 * caller's fallback and adds no entry.
 */
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace engine {

class Log;

class Preferences {
public:
    Preferences(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) {}
    int GetInt(const std::string& key, int fallback = 0) const {
        auto it = values_.find(key);
        return it == values_.end() ? fallback : it->second;
    }
    void SetInt(const std::string& key, int value) { values_[key] = value; }
    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }

private:
    std::filesystem::path file_;
    // Held by reference, so the log must outlive this object.
    Log& log_;
    std::map<std::string, int> values_;
};

}  // namespace engine
