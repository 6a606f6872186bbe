#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/detail/RichText.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/TextMeasurer.h"

namespace engine {
namespace {

struct Piece {
    enum class Kind { Word, Space, Break };
    Kind kind = Kind::Word;
    std::string text;
    float size = 0;
};

struct LineBuild {
    std::vector<Piece> pieces;
    float emptySize = 0;  // the size in force where the line starts, for an empty line's height
};

std::vector<Piece> SplitPieces(const std::vector<RichTextSpan>& spans) {
    std::vector<Piece> pieces;
    for (const auto& span : spans) {
        for (char c : span.text) {
            const Piece::Kind kind = c == '\n'  ? Piece::Kind::Break
                                     : c == ' ' ? Piece::Kind::Space
                                                : Piece::Kind::Word;
            if (kind == Piece::Kind::Word && !pieces.empty() && pieces.back().kind == Piece::Kind::Word &&
                pieces.back().size == span.fontSize) {
                pieces.back().text += c;
            } else if (kind == Piece::Kind::Break) {
                pieces.push_back({kind, {}, span.fontSize});
            } else {
                pieces.push_back({kind, std::string(1, c), span.fontSize});
            }
        }
    }
    return pieces;
}

float PiecesWidth(const std::vector<Piece>& pieces, const TextMeasurer& measurer) {
    float width = 0;
    for (const auto& p : pieces) width += measurer.Width(p.text, p.size);
    return width;
}

void TrimTrailingSpaces(std::vector<Piece>& pieces) {
    while (!pieces.empty() && pieces.back().kind == Piece::Kind::Space) pieces.pop_back();
}

std::vector<LineBuild> BreakLines(const std::vector<Piece>& pieces, float baseSize, bool wrap, float maxWidth,
                                  const TextMeasurer& measurer) {
    std::vector<LineBuild> lines(1);
    lines.back().emptySize = baseSize;
    float lineWidth = 0;  // including trailing spaces
    bool wrappedStart = false;
    for (std::size_t i = 0; i < pieces.size();) {
        const Piece& piece = pieces[i];
        if (piece.kind == Piece::Kind::Break) {
            TrimTrailingSpaces(lines.back().pieces);
            lines.push_back({});
            lines.back().emptySize = piece.size;
            lineWidth = 0;
            wrappedStart = false;
            ++i;
            continue;
        }
        if (piece.kind == Piece::Kind::Space) {
            if (!wrappedStart || !lines.back().pieces.empty()) {
                lines.back().pieces.push_back(piece);
                lineWidth += measurer.Width(piece.text, piece.size);
            }
            ++i;
            continue;
        }
        // A word is every word piece up to the next space or break, whatever sizes it mixes.
        std::size_t end = i;
        while (end < pieces.size() && pieces[end].kind == Piece::Kind::Word) ++end;
        const std::vector<Piece> word(pieces.begin() + static_cast<std::ptrdiff_t>(i),
                                      pieces.begin() + static_cast<std::ptrdiff_t>(end));
        const float wordWidth = PiecesWidth(word, measurer);
        auto& line = lines.back().pieces;
        const bool hasWord =
            std::any_of(line.begin(), line.end(), [](const Piece& p) { return p.kind == Piece::Kind::Word; });
        if (wrap && hasWord && lineWidth + wordWidth > maxWidth + 0.001f) {
            TrimTrailingSpaces(line);
            const float size = word.front().size;
            lines.push_back({});
            lines.back().emptySize = size;
            lineWidth = 0;
            wrappedStart = true;
        }
        for (const auto& p : word) lines.back().pieces.push_back(p);
        lineWidth += wordWidth;
        i = end;
    }
    TrimTrailingSpaces(lines.back().pieces);
    return lines;
}

}  // namespace

UiText LayoutText(std::string_view text, const TextSettings& settings, const Rect& rect,
                  const TextMeasurer& measurer) {
    UiText out;
    out.rect = rect;
    out.fontSize = settings.fontSize * settings.pixelsPerUnit;
    out.alignment = static_cast<int>(settings.alignment);
    out.horizontalOverflow = settings.horizontalOverflow;
    out.verticalOverflow = settings.verticalOverflow;

    auto spans = settings.richText ? ParseRichText(text, settings.fontSize)
                                   : std::vector<RichTextSpan>{{std::string(text), settings.fontSize}};
    for (auto& span : spans) span.fontSize *= settings.pixelsPerUnit;
    const auto built =
        BreakLines(SplitPieces(spans), out.fontSize, settings.horizontalOverflow == HorizontalWrapMode::Wrap,
                   rect.width, measurer);

    struct Measured {
        const LineBuild* line;
        float width;
        float height;
    };
    std::vector<Measured> measured;
    float blockHeight = 0;
    for (const auto& line : built) {
        float size = line.pieces.empty() ? line.emptySize : 0;
        for (const auto& p : line.pieces) size = std::max(size, p.size);
        const float height = measurer.LineHeight(size) * settings.lineSpacing;
        if (settings.verticalOverflow == VerticalWrapMode::Truncate &&
            blockHeight + height > rect.height + 0.001f)
            break;
        measured.push_back({&line, PiecesWidth(line.pieces, measurer), height});
        blockHeight += height;
    }
    // An empty string has no lines to show.
    if (text.empty()) {
        measured.clear();
        blockHeight = 0;
    }

    const float horizontal = HorizontalFraction(settings.alignment);
    const float vertical = VerticalFractionFromTop(settings.alignment);
    float top = rect.yMax() - (rect.height - blockHeight) * vertical;
    const float blockTop = top;
    float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
    for (const auto& m : measured) {
        const float x = rect.xMin() + (rect.width - m.width) * horizontal;
        UiTextLine line;
        line.box = {x, top - m.height, m.width, m.height};
        float runX = x;
        for (const auto& p : m.line->pieces) {
            const float width = measurer.Width(p.text, p.size);
            if (!line.runs.empty() && line.runs.back().fontSize == p.size) {
                line.runs.back().text += p.text;
                line.runs.back().box.width += width;
            } else {
                line.runs.push_back({p.text, p.size, {runX, top - m.height, width, m.height}});
            }
            runX += width;
        }
        left = std::min(left, x);
        right = std::max(right, x + m.width);
        top -= m.height;
        out.lines.push_back(std::move(line));
    }
    if (out.lines.empty()) {
        const float x = rect.xMin() + rect.width * horizontal;
        out.bounds = {x, blockTop, 0, 0};
    } else {
        out.bounds = Rect::MinMaxRect(left, blockTop - blockHeight, right, blockTop);
    }
    return out;
}

// A text's string and size are its preferred size: a change lays its canvas out again.
void Text::SetText(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    transform().MarkHierarchyChanged(Transform::HierarchyChange::Layout);
}

void Text::SetFontSize(int value) {
    if (value == fontSize_) return;
    fontSize_ = value;
    transform().MarkHierarchyChanged(Transform::HierarchyChange::Layout);
}

void Text::SetAnchor(TextAnchor value) {
    if (value == alignment_) return;
    alignment_ = value;
    transform().MarkHierarchyChanged(Transform::HierarchyChange::Layout);
}

void Text::SetAlignment(int anchorIndex) {
    if (anchorIndex < 0 || anchorIndex > 8) {
        Log::Warning("Text '{}': alignment {} is not an anchor index 0-8; kept {}", name(), anchorIndex,
                     alignment());
        return;
    }
    SetAnchor(static_cast<TextAnchor>(anchorIndex));
}

TextSettings Text::Settings(float size) const {
    TextSettings settings;
    settings.fontSize = size;
    settings.alignment = alignment_;
    settings.horizontalOverflow = horizontalOverflow;
    settings.verticalOverflow = verticalOverflow;
    settings.richText = supportRichText;
    settings.lineSpacing = lineSpacing;
    return settings;
}

float Text::FittedSize(const Rect& localRect) const {
    if (!resizeTextForBestFit) return static_cast<float>(fontSize_);
    const auto& measurer = EventSystem::Of(Host::Current()).textMeasurer();
    for (int size = resizeTextMaxSize; size > resizeTextMinSize; --size) {
        TextSettings settings = Settings(static_cast<float>(size));
        settings.verticalOverflow = VerticalWrapMode::Overflow;
        const UiText laid = LayoutText(text_, settings, localRect, measurer);
        if (laid.bounds.height <= localRect.height + 0.001f && laid.bounds.width <= localRect.width + 0.001f)
            return static_cast<float>(size);
    }
    return static_cast<float>(resizeTextMinSize);
}

float Text::preferredWidth() const {
    TextSettings settings = Settings(static_cast<float>(fontSize_));
    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    const auto laid =
        LayoutText(text_, settings, {0, 0, 0, 0}, EventSystem::Of(Host::Current()).textMeasurer());
    return laid.bounds.width;
}

LayoutFields Text::layoutFields() const {
    LayoutFields fields;
    fields.values = {supportRichText ? 1.0f : 0.0f,        static_cast<float>(horizontalOverflow),
                     static_cast<float>(verticalOverflow), lineSpacing,
                     resizeTextForBestFit ? 1.0f : 0.0f,   static_cast<float>(resizeTextMinSize),
                     static_cast<float>(resizeTextMaxSize)};
    return fields;
}

float Text::preferredHeight() const {
    TextSettings settings = Settings(static_cast<float>(fontSize_));
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    const Rect own = rectTransform().rect();
    const auto laid =
        LayoutText(text_, settings, {0, 0, own.width, 0}, EventSystem::Of(Host::Current()).textMeasurer());
    return laid.bounds.height;
}

UiText Text::LayoutLocal() const {
    const Rect own = rectTransform().rect();
    return LayoutText(text_, Settings(FittedSize(own)), own, EventSystem::Of(Host::Current()).textMeasurer());
}

void Text::Populate(UiDrawList& list, const UiDrawContext& context) const {
    const Color drawColor = DrawColor(context);
    if (drawColor.a <= 0 || text_.empty()) return;
    // Laid out in screen pixels at the scaled size, so that the renderer's font measures match.
    auto& rect = rectTransform();
    TextSettings settings = Settings(FittedSize(rect.rect()));
    settings.pixelsPerUnit = std::abs(rect.lossyScale().x);
    UiDrawCommand command;
    command.kind = UiDrawCommand::Kind::Text;
    command.text =
        LayoutText(text_, settings, rect.worldRect(), EventSystem::Of(Host::Current()).textMeasurer());
    command.text.color = drawColor;
    list.commands.push_back(std::move(command));
}

Text& AddLabelText(SceneObject& object, const std::string& content, int fontSize, Color color,
                   TextAnchor anchor) {
    auto& text = object.AddComponent<Text>();
    text.SetText(content);
    text.SetFontSize(fontSize);
    text.SetColor(color);
    text.SetAnchor(anchor);
    text.SetRaycastTarget(false);
    return text;
}

}  // namespace engine
