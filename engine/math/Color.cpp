/*
 * Converts colours to and from hex text and HSV. Text passes through the 8-bit Color32 in both
 * directions, while the HSV pair works on floats, with hue as a fraction of a full turn. HSV
 * carries no alpha: RGBToHSV ignores it and HSVToRGB returns 1.
 */
#include "engine/math/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    std::uint8_t channels[4] = {0, 0, 0, 255};
    // Seven characters give three pairs and leave alpha at 255; nine give four. "#FF8000" becomes
    // 255, 128, 0, 255.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int high = HexDigit(text[1 + i * 2]);
        int low = HexDigit(text[2 + i * 2]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return Color(Color32(channels[0], channels[1], channels[2], channels[3]));
}

std::string Color::ToHex() const {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    Color32 bytes(*this);
    std::string text = "#";
    // Alpha is written even when opaque, so the result has nine characters, a length FromHex
    // accepts.
    for (std::uint8_t channel : {bytes.r, bytes.g, bytes.b, bytes.a}) {
        text += kDigits[channel >> 4];
        text += kDigits[channel & 0xF];
    }
    return text;
}

void Color::RGBToHSV(Color rgb, float& hue, float& saturation, float& value) {
    float max = std::max({rgb.r, rgb.g, rgb.b});
    float min = std::min({rgb.r, rgb.g, rgb.b});
    float delta = max - min;
    value = max;
    saturation = max > 0.0f ? delta / max : 0.0f;
    if (delta <= 0.0f) {
        hue = 0.0f;
        return;
    }
    float sixths;
    if (max == rgb.r)
        sixths = (rgb.g - rgb.b) / delta;
    else if (max == rgb.g)
        sixths = 2.0f + (rgb.b - rgb.r) / delta;
    else
        sixths = 4.0f + (rgb.r - rgb.g) / delta;
    hue = sixths / 6.0f;
    // Negative when red is largest and blue exceeds green: for magenta (1, 0, 1) sixths is -1, so
    // hue is about -0.167 and wraps to 0.833.
    if (hue < 0.0f) hue += 1.0f;
}

Color Color::HSVToRGB(float hue, float saturation, float value) {
    if (saturation <= 0.0f) return {value, value, value, 1.0f};
    float scaled = (hue - std::floor(hue)) * 6.0f;  // hue wraps: 1 is red again
    float sector = std::floor(scaled);
    float fraction = scaled - sector;
    float p = value * (1.0f - saturation);
    float q = value * (1.0f - saturation * fraction);
    float t = value * (1.0f - saturation * (1.0f - fraction));
    // Hue 0.5 at full saturation and value gives sector 3, p 0 and q 1, which is cyan. The % 6
    // catches a tiny negative hue, whose wrapped fraction can round up to 1 and give sector 6.
    switch (static_cast<int>(sector) % 6) {
        case 0: return {value, t, p, 1.0f};
        case 1: return {q, value, p, 1.0f};
        case 2: return {p, value, t, 1.0f};
        case 3: return {p, q, value, 1.0f};
        case 4: return {t, p, value, 1.0f};
        default: return {value, p, q, 1.0f};
    }
}

}  // namespace engine
