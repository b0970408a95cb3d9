#pragma once
// Value types of the simulated AdMob kit.

#include <map>
#include <string>

namespace engine::admob {

/// Why a load or a presentation failed.
struct AdError {
    int code = 0;
    std::string message;
    const std::string& GetMessage() const { return message; }
    std::string ToString() const { return "Code: " + std::to_string(code) + ", Message: " + message; }
};
using LoadAdError = AdError;

/// Where a loaded advertisement came from.
struct ResponseInfo {
    std::string responseId;
    std::string adUnitId;
    std::string ToString() const {
        return "{ \"ResponseId\": \"" + responseId + "\", \"AdUnitId\": \"" + adUnitId +
               "\", \"Adapter\": \"simulated\" }";
    }
};

/// One ad request; extras are passed to the network as they stand.
struct AdRequest {
    std::map<std::string, std::string> extras;
};

/// Whether requests ask for child-directed treatment (families programmes).
enum class TagForChildDirectedTreatment { Unspecified, False, True };

/// The highest content rating of advertisements the app accepts.
struct MaxAdContentRating {
    static constexpr const char* G = "G";
    static constexpr const char* PG = "PG";
    static constexpr const char* T = "T";
    static constexpr const char* MA = "MA";
};

/// Settings every later request of the app carries.
struct RequestConfiguration {
    TagForChildDirectedTreatment tagForChildDirectedTreatment = TagForChildDirectedTreatment::Unspecified;
    /// One of MaxAdContentRating's values; empty: no limit set.
    std::string maxAdContentRating;
};

struct Reward {
    std::string type = "reward";
    double amount = 1;
};

struct InitializationStatus {
    bool ok = true;
    std::string error;
};

/// A banner's size in density-independent pixels.
struct AdSize {
    enum class Type { Standard, AnchoredAdaptive };
    /// For an adaptive width: the width of the screen.
    static constexpr int FullWidth = -1;

    int width = 320;
    int height = 50;  // 0 for an adaptive size: picked from the screen when drawn
    Type type = Type::Standard;

    static const AdSize Banner;
    static const AdSize MediumRectangle;
    /// A full-width (or `width` wide) banner whose height suits the screen.
    static AdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) {
        return {width, 0, Type::AnchoredAdaptive};
    }
    /// "320x50", "300x250", "adaptive" or "adaptive-<width>".
    std::string Describe() const {
        if (type == Type::AnchoredAdaptive)
            return width == FullWidth ? "adaptive" : "adaptive-" + std::to_string(width);
        return std::to_string(width) + "x" + std::to_string(height);
    }
    bool operator==(const AdSize&) const = default;
};
inline const AdSize AdSize::Banner{320, 50, AdSize::Type::Standard};
inline const AdSize AdSize::MediumRectangle{300, 250, AdSize::Type::Standard};

/// Where the kit places a banner, by the kit's own numbering.
enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

inline const char* PositionName(AdPosition p) {
    switch (p) {
        case AdPosition::Top: return "Top";
        case AdPosition::Bottom: return "Bottom";
        case AdPosition::TopLeft: return "TopLeft";
        case AdPosition::TopRight: return "TopRight";
        case AdPosition::BottomLeft: return "BottomLeft";
        case AdPosition::BottomRight: return "BottomRight";
        case AdPosition::Center: return "Center";
    }
    return "Top";
}

}  // namespace engine::admob
