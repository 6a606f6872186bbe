/*
 * Gives access to the color, string, font size and alignment of a world text through one cached
 * mesh reference, with neutral answers when there is no mesh and no write when nothing changes.
 * The two concrete types differ in alignment: Text3D stores a checked anchor index, while
 * Text3DPro passes the index through TextUtil's option code and back, on reading and on writing.
 */
#include "toolkit/AbstractTextMesh.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "toolkit/TextUtil.h"

namespace TovariUtilities {
namespace {
int AnchorIndexOf(const engine::TextMesh* mesh) { return mesh ? static_cast<int>(mesh->anchor) : 0; }
}  // namespace

engine::TextMesh* AbstractTextMesh::TextMesh() const {
    // A reference set beforehand, as by SetTextMesh, wins; this object is searched only while the
    // reference is empty.
    if (!textMesh) textMesh = GetComponent<engine::TextMesh>();
    assert(textMesh && "a 3D text part needs an engine::TextMesh on its own object");
    return textMesh.Get();
}

engine::Color AbstractTextMesh::Color() const {
    auto* mesh = TextMesh();
    return mesh ? mesh->color : engine::Color::white();
}

void AbstractTextMesh::SetColor(engine::Color value) {
    auto* mesh = TextMesh();
    if (mesh && !(mesh->color == value)) mesh->color = value;
}

std::string AbstractTextMesh::Text() const {
    auto* mesh = TextMesh();
    return mesh ? mesh->text : std::string();
}

void AbstractTextMesh::SetText(const std::string& value) {
    auto* mesh = TextMesh();
    if (mesh && mesh->text != value) mesh->text = value;
}

int AbstractTextMesh::FontSize() const {
    auto* mesh = TextMesh();
    return mesh ? mesh->fontSize : 0;
}

void AbstractTextMesh::SetFontSize(int value) {
    auto* mesh = TextMesh();
    if (mesh && mesh->fontSize != value) mesh->fontSize = value;
}

int Text3D::Alignment() const { return AnchorIndexOf(TextMesh()); }

void Text3D::SetAlignment(int value) {
    auto* mesh = TextMesh();
    if (!mesh || Alignment() == value) return;
    // The range test guards the cast below: 8 is stored, while 9 or -1 is logged and leaves the
    // anchor as it was.
    if (value < 0 || value > 8) {
        engine::Log::Warning("Text3D '{}': alignment {} is not an anchor index 0-8; kept {}", name(), value,
                             Alignment());
        return;
    }
    mesh->anchor = static_cast<engine::TextAnchor>(value);
}

int Text3DPro::Alignment() const {
    return TextUtil::TextOptionToTextAnchor(TextUtil::TextAnchorToTextOption(AnchorIndexOf(TextMesh())));
}

void Text3DPro::SetAlignment(int value) {
    auto* mesh = TextMesh();
    // Compares with the converted reading, not with the raw anchor.
    if (!mesh || Alignment() == value) return;
    const int code = TextUtil::TextAnchorToTextOption(value);
    mesh->anchor = static_cast<engine::TextAnchor>(TextUtil::TextOptionToTextAnchor(code));
}

}  // namespace TovariUtilities
