#pragma once

#include <string>
#include <vector>

namespace engine {

/// What the game asks of the device: opening addresses and the app's own
/// identity. The window runner puts in one that talks to SDL; headless runs
/// and tests use this one, which only records.
class Platform {
public:
    virtual ~Platform() = default;
    /// Returns false when the address was refused.
    virtual bool OpenAddress(const std::string& address) {
        opened.push_back(address);
        return true;
    }
    std::string appIdentifier = "com.example.pizza";
    std::string appVersion = "1.0";
    std::vector<std::string> opened;
};

}  // namespace engine
