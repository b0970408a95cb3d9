/*
 * Reads an SVG's root tag as text to learn the picture's size and sprite settings, and rewrites
 * that tag to frame a part of the picture. Both Parse and Cropped start from RootAttributes, which
 * skips the prolog and collects the attributes, then turn them into numbers with LengthInPixels
 * and Numbers. Parse reports bad input by throwing LoadError, while Cropped answers with an empty
 * string. The elements inside the root are never parsed.
 */
#include "engine/render/SvgInfo.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Registry.h"

namespace engine {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Numbers separated by spaces and/or commas ("0 0 100 50", "0.5,0.5").
std::vector<double> Numbers(std::string_view s) {
    std::vector<double> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (IsSpace(s[i]) || s[i] == ',')) ++i;
        if (i >= s.size()) break;
        double v = 0;
        auto [end, ec] = std::from_chars(s.data() + i, s.data() + s.size(), v);
        // One bad item discards the whole list, so callers that check the count also catch
        // malformed text.
        if (ec != std::errc() || !std::isfinite(v)) return {};
        out.push_back(v);
        i = static_cast<size_t>(end - s.data());
        // A number must end at a separator or at the end of the text: "10px" and "1-2" both give
        // an empty list.
        if (i < s.size() && !IsSpace(s[i]) && s[i] != ',') return {};
    }
    return out;
}

using Attributes = std::map<std::string, std::string, std::less<>>;

// Skips the prolog (XML declaration, comments, doctype, processing
// instructions) and returns the attributes of the first element, or throws.
// `attrsBegin`/`attrsEnd` get where its attributes lie in the text (from just
// after the element's name to its closing '>' or '/').
Attributes RootAttributes(std::string_view t, size_t* attrsBegin = nullptr, size_t* attrsEnd = nullptr) {
    size_t i = 0;
    // This always throws, so the code after each check can rely on the position being valid.
    auto fail = [](const std::string& why) -> void { throw LoadError("not an SVG document: " + why); };
    for (;;) {
        i = t.find('<', i);
        if (i == std::string_view::npos) fail("no root element");
        // Comments are tested before other "<!" declarations because they may hold a '>' that does
        // not end them.
        if (t.substr(i, 4) == "<!--") {
            i = t.find("-->", i);
            if (i == std::string_view::npos) fail("unterminated comment");
            i += 3;
        } else if (t.substr(i, 2) == "<?" || t.substr(i, 2) == "<!") {
            // A doctype may carry an internal subset in brackets.
            size_t close = t.find('>', i);
            size_t bracket = t.find('[', i);
            // The declarations inside the brackets have '>' signs of their own, so the end is
            // looked for at "]>" instead.
            if (bracket != std::string_view::npos && bracket < close) close = t.find("]>", bracket);
            if (close == std::string_view::npos) fail("unterminated declaration");
            i = close + 1;
        } else {
            break;
        }
    }
    ++i;
    size_t nameEnd = i;
    while (nameEnd < t.size() && !IsSpace(t[nameEnd]) && t[nameEnd] != '>' && t[nameEnd] != '/') ++nameEnd;
    std::string_view name = t.substr(i, nameEnd - i);
    // A namespace prefix is dropped, so <svg:svg> is accepted as well.
    if (size_t colon = name.find(':'); colon != std::string_view::npos) name = name.substr(colon + 1);
    if (name != "svg") fail("the root element is <" + std::string(name) + ">, not <svg>");

    Attributes attrs;
    i = nameEnd;
    if (attrsBegin) *attrsBegin = nameEnd;
    for (;;) {
        while (i < t.size() && IsSpace(t[i])) ++i;
        if (i >= t.size()) fail("unterminated <svg> tag");
        if (t[i] == '>' || t[i] == '/') {
            // Stops before the closing sign, so text copied from here on still closes the tag.
            if (attrsEnd) *attrsEnd = i;
            break;
        }
        size_t keyStart = i;
        while (i < t.size() && !IsSpace(t[i]) && t[i] != '=' && t[i] != '>') ++i;
        std::string key(t.substr(keyStart, i - keyStart));
        while (i < t.size() && IsSpace(t[i])) ++i;
        if (i >= t.size() || t[i] != '=') fail("attribute \"" + key + "\" has no value");
        ++i;
        while (i < t.size() && IsSpace(t[i])) ++i;
        if (i >= t.size() || (t[i] != '"' && t[i] != '\'')) fail("attribute \"" + key + "\" is not quoted");
        char quote = t[i++];
        size_t close = t.find(quote, i);
        if (close == std::string_view::npos) fail("attribute \"" + key + "\" is not closed");
        // Values are kept as written, with entities left undecoded, which lets Cropped write them
        // back unchanged. A repeated name keeps its last value.
        attrs[key] = std::string(t.substr(i, close - i));
        i = close + 1;
    }
    return attrs;
}

}  // namespace

// Splits the text into a number and a unit, then scales by the unit's entry in the table. "12pt"
// gives 12 * 96 / 72 = 16, while "50%" finds no entry and gives -1. Font-relative units use fixed
// factors, since no font is known here.
double SvgInfo::LengthInPixels(std::string_view value) {
    value = Trim(value);
    double v = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    if (ec != std::errc() || !std::isfinite(v) || v < 0) return -1;
    std::string_view unit = Trim(value.substr(static_cast<size_t>(end - value.data())));
    static const std::pair<std::string_view, double> units[] = {{"", 1},    {"px", 1},         {"pt", 96.0 / 72},
                                                                {"pc", 16}, {"mm", 96 / 25.4}, {"cm", 96 / 2.54},
                                                                {"in", 96}, {"em", 16},        {"ex", 8}};
    for (auto& [name, scale] : units)
        if (unit == name) return v * scale;
    return -1;
}

SvgInfo SvgInfo::Parse(std::string_view text) {
    auto attrs = RootAttributes(text);
    SvgInfo info;

    // Negative means missing. A length that cannot be read, such as "100%", also stays negative
    // and falls back on the viewBox.
    double w = -1, h = -1;
    if (auto it = attrs.find("width"); it != attrs.end()) w = LengthInPixels(it->second);
    if (auto it = attrs.find("height"); it != attrs.end()) h = LengthInPixels(it->second);
    double vbW = -1, vbH = -1;
    if (auto it = attrs.find("viewBox"); it != attrs.end()) {
        auto n = Numbers(it->second);
        if (n.size() != 4 || n[2] <= 0 || n[3] <= 0)
            throw LoadError("viewBox \"" + it->second + "\" is not four numbers with a positive size");
        vbW = n[2];
        vbH = n[3];
    }
    // A missing side follows the viewBox's aspect; without a viewBox the
    // viewBox size is the size.
    if (w < 0 && h < 0) {
        w = vbW;
        h = vbH;
    } else if (w < 0 && vbW > 0) {
        w = h * vbW / vbH;
    } else if (h < 0 && vbH > 0) {
        // A width of 200 with a viewBox of 100 by 50 gives a height of 200 * 50 / 100 = 100.
        h = w * vbH / vbW;
    }
    // Catches a side of zero as well as one that is still missing, as when only the width is given
    // and there is no viewBox.
    if (w <= 0 || h <= 0) throw LoadError("the <svg> element gives no size (width and height, or a viewBox)");
    // A positive size below half a pixel would round to 0, so each side is held to at least 1.
    info.width = std::max(1, static_cast<int>(std::lround(w)));
    info.height = std::max(1, static_cast<int>(std::lround(h)));

    if (auto it = attrs.find("data-pivot"); it != attrs.end()) {
        auto n = Numbers(it->second);
        if (n.size() != 2) throw LoadError("data-pivot \"" + it->second + "\" is not two numbers (\"0.5 0.5\")");
        info.pivot = {static_cast<float>(n[0]), static_cast<float>(n[1])};
    }
    if (auto it = attrs.find("data-ppu"); it != attrs.end()) {
        auto n = Numbers(it->second);
        if (n.size() != 1 || n[0] <= 0) throw LoadError("data-ppu \"" + it->second + "\" is not a positive number");
        info.pixelsPerUnit = static_cast<float>(n[0]);
    }
    return info;
}

// Replaces the root's size and viewBox and keeps the rest of the document. For a 100 by 50 picture
// with viewBox "0 0 200 100" drawn at 400 by 200, k is 400 / 200 = 2 pixels per viewBox unit. The
// 80 by 40 part at (40, 20) then gets viewBox "20 10 40 20".
std::string SvgInfo::Cropped(std::string_view text, int fullWidth, int fullHeight, int x, int y, int width,
                             int height) {
    if (fullWidth <= 0 || fullHeight <= 0 || width <= 0 || height <= 0) return {};
    size_t begin = 0, end = 0;
    Attributes attrs;
    try {
        attrs = RootAttributes(text, &begin, &end);
    } catch (const LoadError&) {
        return {};
    }
    if (end <= begin) return {};
    double w = -1, h = -1;
    if (auto it = attrs.find("width"); it != attrs.end()) w = LengthInPixels(it->second);
    if (auto it = attrs.find("height"); it != attrs.end()) h = LengthInPixels(it->second);
    // Without a viewBox one drawing unit is one pixel, so the frame starts at the origin and has
    // the picture's own size.
    double vx = 0, vy = 0, vw = w, vh = h;
    if (auto it = attrs.find("viewBox"); it != attrs.end()) {
        auto n = Numbers(it->second);
        if (n.size() != 4 || n[2] <= 0 || n[3] <= 0) return {};
        // The origin matters here, unlike in Parse, because the part's position is added to it.
        vx = n[0], vy = n[1], vw = n[2], vh = n[3];
        if (w < 0 && h < 0) w = vw, h = vh;
        else if (w < 0) w = h * vw / vh;
        else if (h < 0) h = w * vh / vw;
    }
    if (w <= 0 || h <= 0 || vw <= 0 || vh <= 0) return {};
    // Only where the whole picture maps the viewBox onto its pixels with one
    // scale for both axes (what a plain "meet" of a same-shaped box does) is
    // a part of it the same pixels; other layouts are drawn whole instead.
    if (std::fabs(w / vw - h / vh) > 1e-6 * (w / vw)) return {};
    // The scale the whole picture is drawn at: along its wider-scaled axis,
    // the other following (see SpriteCache), and only if that lands within
    // a pixel of the asked size (else the whole is resampled).
    const double sx = fullWidth / std::max(1.0, std::round(w)), sy = fullHeight / std::max(1.0, std::round(h));
    const double k = sx >= sy ? fullWidth / vw : fullHeight / vh;
    const double other = sx >= sy ? std::ceil(h * fullWidth / w) : std::ceil(w * fullHeight / h);
    // A 100 by 50 picture asked for at 400 by 300 scales by 6 along its height and would need a
    // width of 600, so it is refused.
    if (std::fabs(other - (sx >= sy ? fullHeight : fullWidth)) > 1) return {};

    char box[160];
    // Both axes use the same k, so "none" distorts nothing; it makes the frame fill the asked size
    // exactly, without centring or margins.
    std::snprintf(box, sizeof box,
                  " width=\"%d\" height=\"%d\" viewBox=\"%.10g %.10g %.10g %.10g\" preserveAspectRatio=\"none\"", width,
                  height, vx + x / k, vy + y / k, width / k, height / k);
    std::string out(text.substr(0, begin));
    out += box;
    for (const auto& [key, value] : attrs) {
        // These were written into the box above, and repeating an attribute would make the XML
        // invalid.
        if (key == "width" || key == "height" || key == "viewBox" || key == "preserveAspectRatio") continue;
        // Written back in double quotes; a value holding one keeps the other kind.
        const char q = value.find('"') == std::string::npos ? '"' : '\'';
        out += ' ';
        out += key;
        out += '=';
        out += q;
        out += value;
        out += q;
    }
    // Continues from the tag's closing sign, so a self-closing root stays one and all the content
    // follows untouched.
    out += text.substr(end);
    return out;
}

}  // namespace engine
