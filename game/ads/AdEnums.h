/*
 * Defines the ad layer's enumerations and converts their members to and from text. Both
 * conversions rest on the EnumNames specialisations at the end, where a member's value is the
 * index of its name. Each enumeration and its name list must therefore hold the same members in
 * the same order, and a change to one needs the same change to the other.
 */
#pragma once
// The enumerations of the ad table, with the member names content and the
// configuration server use.

#include <array>
#include <cctype>
#include <optional>
#include <string>

#include "engine/core/EnumNames.h"
#include "engine/scene/Registry.h"
#include "game/ads/SceneName.h"

namespace VantorelStudio {

enum class Platform { Google, Apple };
enum class AdShowMechanism { Priority, RoundRobin };
enum class BannerAdNetwork { None, Admob, Applovin, Facebook };
enum class BannerAdSize { StandardBanner, AdaptiveBanner, LargeBanner };
enum class BannerAdPosition { Top, TopLeft, TopRight, Bottom, BottomLeft, BottomRight };
// Numbers do not carry over from BannerAdNetwork, which has no VideoAds or Chartboost: Applovin is
// 2 there and 4 here.
enum class InterstitialAdNetwork { None, Admob, VideoAds, Chartboost, Applovin, Facebook };
enum class RewardedVideoAdNetwork { None, Admob, VideoAds, Chartboost, Applovin, Facebook };

/// The member's name as content writes it.
template <class E>
std::string MemberName(E value) {
    const auto& names = engine::EnumNames<E>::names;
    auto i = static_cast<size_t>(value);
    // A value outside the list is written as its number; a negative one turns into a huge size_t
    // and takes the same way.
    return i < names.size() ? names[i] : std::to_string(static_cast<int>(value));
}

/// A member from its name in any case, or from its number (a JSON integer
/// or a string of digits); none for anything else, including numbers that
/// name no member.
template <class E>
std::optional<E> ParseMember(const engine::Json& j) {
    const auto& names = engine::EnumNames<E>::names;
    auto byNumber = [&](long long v) -> std::optional<E> {
        if (v < 0 || v >= static_cast<long long>(names.size())) return std::nullopt;
        return static_cast<E>(v);
    };
    if (j.is_number_integer()) return byNumber(j.get<long long>());
    if (!j.is_string()) return std::nullopt;
    std::string s = j.get<std::string>();
    // Spaces and tabs around the name are dropped, so " admob " still matches; a blank string
    // gives none.
    size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
    if (b == std::string::npos) return std::nullopt;
    s = s.substr(b, e - b + 1);
    if (auto named = engine::EnumFromName<E>(s, true)) return named;
    bool digits = s.find_first_not_of("0123456789") == std::string::npos ||
                  (s[0] == '-' && s.size() > 1 && s.find_first_not_of("0123456789", 1) == std::string::npos);
    // Fewer than ten characters keeps stoll far from overflow. "2" read as an
    // InterstitialAdNetwork gives VideoAds, while "-1" gets this far only for byNumber to turn it
    // down.
    if (digits && s.size() < 10) return byNumber(std::stoll(s));
    return std::nullopt;
}

}  // namespace VantorelStudio

// The specialisations stand outside VantorelStudio because the template they specialise belongs to
// engine.
template <>
struct engine::EnumNames<VantorelStudio::Platform> {
    static constexpr std::array names{"Google", "Apple"};
};
template <>
struct engine::EnumNames<VantorelStudio::AdShowMechanism> {
    static constexpr std::array names{"Priority", "RoundRobin"};
};
template <>
struct engine::EnumNames<VantorelStudio::BannerAdNetwork> {
    static constexpr std::array names{"None", "Admob", "Applovin", "Facebook"};
};
template <>
struct engine::EnumNames<VantorelStudio::BannerAdSize> {
    static constexpr std::array names{"StandardBanner", "AdaptiveBanner", "LargeBanner"};
};
template <>
struct engine::EnumNames<VantorelStudio::BannerAdPosition> {
    static constexpr std::array names{"Top", "TopLeft", "TopRight", "Bottom", "BottomLeft", "BottomRight"};
};
template <>
struct engine::EnumNames<VantorelStudio::InterstitialAdNetwork> {
    static constexpr std::array names{"None", "Admob", "VideoAds", "Chartboost", "Applovin", "Facebook"};
};
template <>
struct engine::EnumNames<VantorelStudio::RewardedVideoAdNetwork> {
    static constexpr std::array names{"None", "Admob", "VideoAds", "Chartboost", "Applovin", "Facebook"};
};
