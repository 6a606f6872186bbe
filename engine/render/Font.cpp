#include "engine/render/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kDebianPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::filesystem::path FindWithFontconfig() {
    // A fixed query with no outside input, so running it through the shell is safe.
    FILE* pipe = popen("fc-match -f '%{file}' 'DejaVu Sans:style=Book' 2>/dev/null", "r");
    if (!pipe) return {};
    std::string path;
    std::array<char, 512> buffer{};
    while (auto read = std::fread(buffer.data(), 1, buffer.size(), pipe)) path.append(buffer.data(), read);
    pclose(pipe);
    std::error_code error;
    // fc-match always answers with some font; only DejaVu Sans itself will do.
    if (path.find("DejaVuSans.ttf") == std::string::npos || !std::filesystem::is_regular_file(path, error))
        return {};
    return path;
}

// Two generations keep the width cache bounded yet warm: when the newer fills, the older goes and
// the newer takes its place; a hit in the older moves the entry up.
class WidthCache {
public:
    static constexpr std::size_t kGeneration = 2048;

    const float* Find(const std::string& key) {
        if (auto found = newer.find(key); found != newer.end()) return &found->second;
        if (auto found = older.find(key); found != older.end()) return &Add(key, found->second);
        return nullptr;
    }
    const float& Add(const std::string& key, float width) {
        if (newer.size() >= kGeneration) {
            older = std::move(newer);
            newer.clear();
        }
        return newer.insert_or_assign(key, width).first->second;
    }

private:
    std::unordered_map<std::string, float> newer, older;
};

std::uint64_t widthQueries = 0;

struct FontState {
    bool searched = false;
    std::filesystem::path path;
    std::map<int, TTF_Font*> bySize;
    WidthCache widths;
    ~FontState() {
        for (auto& [size, font] : bySize)
            if (font) TTF_CloseFont(font);
        if (TTF_WasInit()) TTF_Quit();
    }
};

FontState& State() {
    static FontState state;
    if (!state.searched) {
        state.searched = true;
        // The package's own path first: asking fontconfig starts a shell and a process, which took
        // a third of the start-up, and is needed only where the font lives elsewhere.
        std::error_code error;
        if (std::filesystem::is_regular_file(kDebianPath, error)) state.path = kDebianPath;
        if (state.path.empty()) state.path = FindWithFontconfig();
        if (state.path.empty()) {
            Log::Error(
                "Text: the font DejaVu Sans was not found (neither by fc-match nor at {}); install the "
                "package fonts-dejavu-core. Texts will not be drawn.",
                kDebianPath);
        } else if (!TTF_WasInit() && TTF_Init() != 0) {
            Log::Error("Text: SDL2_ttf could not start: {}. Texts will not be drawn.", TTF_GetError());
            state.path.clear();
        }
    }
    return state;
}

}  // namespace

bool Font::Available() { return !State().path.empty(); }

const std::filesystem::path& Font::Path() { return State().path; }

_TTF_Font* Font::At(int pixelSize) {
    auto& state = State();
    if (state.path.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto& font = state.bySize[pixelSize];
    if (!font) {
        font = TTF_OpenFont(state.path.string().c_str(), pixelSize);
        if (!font) {
            Log::Error("Text: could not open {} at size {}: {}", state.path.string(), pixelSize,
                       TTF_GetError());
            state.path.clear();
        }
    }
    return font;
}

float Font::LineHeight(int pixelSize) {
    if (auto* font = At(pixelSize)) return static_cast<float>(TTF_FontHeight(font));
    return pixelSize * 1.2f;
}

std::uint64_t Font::WidthQueries() { return widthQueries; }

Vector2 Font::Measure(std::string_view utf8, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    if (auto* font = At(pixelSize)) {
        const float lineHeight = static_cast<float>(TTF_FontHeight(font));
        if (utf8.empty()) return {0, lineHeight};
        // The size leads the key, in a character of its own, so no text can stand for another size.
        std::string key(1, static_cast<char>(pixelSize & 0xFF));
        key += static_cast<char>(pixelSize >> 8);
        key += utf8;
        auto& widths = State().widths;
        if (const float* width = widths.Find(key)) return {*width, lineHeight};
        int width = 0, height = 0;
        ++widthQueries;
        const std::string text(utf8);
        if (TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) width = 0;
        return {widths.Add(key, static_cast<float>(width)), lineHeight};
    }
    // Without the font: an estimate keeps layouts sensible.
    return {utf8.size() * pixelSize * 0.6f, pixelSize * 1.2f};
}

}  // namespace engine
