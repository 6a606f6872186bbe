#include "engine/render/Font.h"

#include <fcntl.h>
#include <ft2build.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include <hb-ft.h>

#include "engine/core/Log.h"
#include "engine/core/detail/SdlLibrary.h"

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

// 26.6 fixed point to whole pixels.
int Floor26(long value) { return static_cast<int>((value & -64) / 64); }
int Ceil26(long value) { return Floor26(value + 63); }

// The font at one pixel size, as measured without SDL: FreeType for the glyphs, HarfBuzz for their
// positions, loaded and hinted as SDL2_ttf loads them when it draws, so a measured width is the width of
// the drawn text to the pixel. Measuring is what every frame does, headless too; only drawing needs SDL.
class MeasuringFace {
public:
    // The font file's bytes stay mapped for as long as the face.
    MeasuringFace(FT_Library library, const unsigned char* file, std::size_t size, int pixelSize) {
        if (FT_New_Memory_Face(library, file, static_cast<FT_Long>(size), 0, &face) != 0) {
            face = nullptr;
            return;
        }
        SelectUnicodeCharmap();
        if (FT_Set_Char_Size(face, 0, pixelSize * 64, 0, 0) != 0) return;
        hbFont = hb_ft_font_create(face, nullptr);
        // hb_ft's own default is unhinted: the advances must be the hinted ones the glyphs are drawn with.
        hb_ft_font_set_load_flags(hbFont, kLoadFlags);
        buffer = hb_buffer_create();
        height = Ceil26(FT_MulFix(face->ascender - face->descender, face->size->metrics.y_scale));
    }
    ~MeasuringFace() {
        if (buffer) hb_buffer_destroy(buffer);
        if (hbFont) hb_font_destroy(hbFont);
        if (face) FT_Done_Face(face);
    }
    MeasuringFace(const MeasuringFace&) = delete;
    MeasuringFace& operator=(const MeasuringFace&) = delete;

    bool Usable() const { return buffer && hb_buffer_allocation_successful(buffer); }
    int Height() const { return height; }

    // The width of the tightest box around the shaped line and its pen's end.
    int Width(std::string_view utf8) {
        utf8 = utf8.substr(0, utf8.find('\0'));  // the drawn text ends at a NUL too
        hb_buffer_reset(buffer);
        hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer, HB_SCRIPT_UNKNOWN);
        hb_buffer_add_utf8(buffer, utf8.data(), static_cast<int>(utf8.size()), 0, -1);
        hb_shape(hbFont, buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        long x = 0;
        int minX = 0, maxX = 0;
        for (unsigned i = 0; i < count; ++i) {
            const Box box = BoxOf(infos[i].codepoint);
            const int left = Floor26(x + positions[i].x_offset) + box.left;
            minX = std::min(minX, left);
            maxX = std::max(maxX, left + box.width);
            x += positions[i].x_advance;
        }
        maxX = std::max(maxX, Floor26(x));
        return maxX - minX;
    }

private:
    static constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL;
    struct Box {
        int left = 0;
        int width = 0;
    };

    // A Unicode map, the full-range one first, as the drawing side picks it.
    void SelectUnicodeCharmap() {
        FT_CharMap found = nullptr;
        for (int i = 0; i < face->num_charmaps && !found; ++i) {
            const FT_CharMap map = face->charmaps[i];
            if (map->platform_id == 3 && map->encoding_id == 10) found = map;
        }
        for (int i = 0; i < face->num_charmaps && !found; ++i) {
            const FT_CharMap map = face->charmaps[i];
            if ((map->platform_id == 3 && (map->encoding_id == 1 || map->encoding_id == 0)) ||
                (map->platform_id == 2 && map->encoding_id == 1) || map->platform_id == 0)
                found = map;
        }
        if (found) FT_Set_Charmap(face, found);
    }

    // The glyph's horizontal extent in whole pixels from its outline's metrics, as the drawn glyph sits.
    Box BoxOf(unsigned glyph) {
        if (auto found = boxes.find(glyph); found != boxes.end()) return found->second;
        Box box;
        if (FT_Load_Glyph(face, glyph, kLoadFlags) == 0) {
            const FT_GlyphSlot slot = face->glyph;
            if (slot->bitmap_left != 0 || slot->bitmap_top != 0 || slot->bitmap.rows != 0 ||
                slot->bitmap.width != 0) {
                box = {slot->bitmap_left, static_cast<int>(slot->bitmap.width)};
            } else {
                const FT_Glyph_Metrics& metrics = slot->metrics;
                const int minX = Floor26(metrics.horiBearingX);
                box = {minX, Ceil26(metrics.horiBearingX + metrics.width) - minX};
            }
        }
        return boxes.emplace(glyph, box).first->second;
    }

    FT_Face face = nullptr;
    hb_font_t* hbFont = nullptr;
    hb_buffer_t* buffer = nullptr;
    int height = 0;
    std::unordered_map<unsigned, Box> boxes;
};

// The whole file mapped read-only: its pages are read as the faces touch them, as FreeType's own file
// stream maps it.
class MappedFile {
public:
    MappedFile() = default;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile() {
        if (start) munmap(start, length);
    }
    bool Map(const std::filesystem::path& path) {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        struct stat status {};
        if (fstat(fd, &status) == 0 && status.st_size > 0) {
            length = static_cast<std::size_t>(status.st_size);
            void* mapped = mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, 0);
            start = mapped == MAP_FAILED ? nullptr : mapped;
        }
        close(fd);
        return start != nullptr;
    }
    const unsigned char* data() const { return static_cast<const unsigned char*>(start); }
    std::size_t size() const { return length; }

private:
    void* start = nullptr;
    std::size_t length = 0;
};

struct FontState {
    bool searched = false;
    std::filesystem::path path;
    // The font file, mapped once: every size's face, measuring and drawing, is made from these bytes,
    // which spares each new size opening and reading the file again (half of what a new size cost).
    MappedFile file;
    std::map<int, TTF_Font*> bySize;  // for drawing, through SDL2_ttf
    bool drawingTried = false;
    bool drawingStarted = false;  // SDL2_ttf was started here
    FT_Library measuring = nullptr;
    std::map<int, std::unique_ptr<MeasuringFace>> measuringBySize;
    WidthCache widths;
    ~FontState() {
        measuringBySize.clear();
        if (measuring) FT_Done_FreeType(measuring);
        if (!drawingStarted) return;
        for (auto& [size, font] : bySize)
            if (font) detail::Sdl().TTF_CloseFont(font);
        if (detail::Sdl().TTF_WasInit()) detail::Sdl().TTF_Quit();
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
        } else if (!state.file.Map(state.path)) {
            Log::Error("Text: the font {} could not be read. Texts will not be drawn.", state.path.string());
            state.path.clear();
        } else if (FT_Init_FreeType(&state.measuring) != 0) {
            state.measuring = nullptr;
            Log::Error("Text: FreeType could not start. Texts will not be drawn.");
            state.path.clear();
        }
    }
    return state;
}

// The face that measures at a pixel size (1..512), nullptr when the font is missing.
MeasuringFace* MeasuringAt(int pixelSize) {
    auto& state = State();
    if (state.path.empty()) return nullptr;
    auto& face = state.measuringBySize[pixelSize];
    if (!face) {
        face =
            std::make_unique<MeasuringFace>(state.measuring, state.file.data(), state.file.size(), pixelSize);
        if (!face->Usable()) {
            Log::Error("Text: could not open {} at size {}. Texts will not be drawn.", state.path.string(),
                       pixelSize);
            state.path.clear();
            return nullptr;
        }
    }
    return face.get();
}

}  // namespace

bool Font::Available() { return !State().path.empty(); }

const std::filesystem::path& Font::Path() { return State().path; }

_TTF_Font* Font::At(int pixelSize) {
    auto& state = State();
    if (state.path.empty()) return nullptr;
    if (!state.drawingTried) {
        state.drawingTried = true;
        if (!detail::Sdl().Loaded()) {
            // said once where the load failed; texts are still measured
        } else if (!detail::Sdl().TTF_WasInit() && detail::Sdl().TTF_Init() != 0) {
            Log::Error("Text: SDL2_ttf could not start: {}. Texts will not be drawn.",
                       detail::Sdl().TTF_GetError());
        } else {
            state.drawingStarted = true;
        }
    }
    if (!state.drawingStarted) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto& font = state.bySize[pixelSize];
    if (!font) {
        // The stream reads the kept bytes and is closed with the font.
        font = detail::Sdl().TTF_OpenFontRW(
            detail::Sdl().SDL_RWFromConstMem(state.file.data(), static_cast<int>(state.file.size())), 1,
            pixelSize);
        if (!font) {
            Log::Error("Text: could not open {} at size {}: {}", state.path.string(), pixelSize,
                       detail::Sdl().TTF_GetError());
            state.path.clear();
        }
    }
    return font;
}

float Font::LineHeight(int pixelSize) {
    if (auto* face = MeasuringAt(std::clamp(pixelSize, 1, 512))) return static_cast<float>(face->Height());
    return pixelSize * 1.2f;
}

std::uint64_t Font::WidthQueries() { return widthQueries; }

Vector2 Font::Measure(std::string_view utf8, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    if (auto* face = MeasuringAt(pixelSize)) {
        const float lineHeight = static_cast<float>(face->Height());
        if (utf8.empty()) return {0, lineHeight};
        // The size leads the key, in a character of its own, so no text can stand for another size.
        std::string key(1, static_cast<char>(pixelSize & 0xFF));
        key += static_cast<char>(pixelSize >> 8);
        key += utf8;
        auto& widths = State().widths;
        if (const float* width = widths.Find(key)) return {*width, lineHeight};
        ++widthQueries;
        return {widths.Add(key, static_cast<float>(face->Width(utf8))), lineHeight};
    }
    // Without the font: an estimate keeps layouts sensible.
    return {utf8.size() * pixelSize * 0.6f, pixelSize * 1.2f};
}

}  // namespace engine
