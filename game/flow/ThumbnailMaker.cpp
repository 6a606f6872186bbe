/*
 * Steps a character through a list of skins and writes square PNG captures of it. An arrow key
 * goes through Step, which sets id and lets OnValidate dress the character; the capture key starts
 * a routine that waits for the drawn frame, crops it and replaces the file. currentID links the
 * two halves: it marks the place in the list and names the file.
 */
#include "game/flow/ThumbnailMaker.h"

#include <algorithm>
#include <system_error>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/DataFolder.h"
#include "game/flow/MySkinGroup.h"
#include "game/flow/MySkinInfo.h"
#include "game/flow/MySkinManager.h"
#include "game/world/ActorSkinChanger.h"
#include "game/world/PlayerFacade.h"

using engine::Input;
using engine::KeyCode;

namespace {

// Ids come from settings files: only plain names become file names, never a path.
bool IsPlainName(const std::string& text) {
    // Dots and slashes fail the test, so "../x" is refused, and so is an empty id. Taking unsigned
    // char keeps bytes above 127 from turning negative.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

// The middle square of a portrait (or landscape) frame: a thumbnail is square.
engine::Bitmap MiddleSquare(const engine::Bitmap& frame) {
    // The shorter edge sets the size: a 1080 by 1920 frame gives side 1080, left 0 and top 420.
    const int side = std::min(frame.width, frame.height);
    const int left = (frame.width - side) / 2;
    const int top = (frame.height - side) / 2;
    engine::Bitmap square;
    square.width = square.height = side;
    square.pixels.reserve(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
    for (int y = 0; y < side; ++y) {
        // Pixels lie row by row, so row y of the square starts (top + y) full frame rows in, plus
        // left. The cast makes the product wide before it is multiplied.
        const auto row = frame.pixels.begin() + static_cast<std::ptrdiff_t>(top + y) * frame.width + left;
        square.pixels.insert(square.pixels.end(), row, row + side);
    }
    return square;
}

}  // namespace

std::filesystem::path ThumbnailMaker::ThumbnailPath(const std::string& skinID) {
    if (!IsPlainName(skinID) || !engine::DataFolder::IsOpen()) return {};
    return engine::DataFolder::Path() / "Thumbnails" / (skinID + "Thumbnail.png");
}

void ThumbnailMaker::Start() {
    auto* skins = MySkinManager::InstanceIfAny();
    if (auto* group = skins ? skins->GetSkinGroup(PlayerFacade::SkinGroupID) : nullptr)
        skinList = group->SkinList;
    currentID = id;
    // The character wears the skin to capture from the first frame.
    auto* skin = skins ? skins->GetSkinInfo(id) : nullptr;
    if (auto* changer = skinChanger.Get(); changer && skin) changer->SetSkin(*skin);
}

void ThumbnailMaker::OnValidate() {
    if (id == currentID) return;
    auto* skins = MySkinManager::InstanceIfAny();
    auto* skin = skins ? skins->GetSkinInfo(id) : nullptr;
    // An id that names no skin leaves currentID alone, so the skin on show and the file name stay
    // in step while an id is being edited.
    if (!skin) return;
    currentID = id;
    if (auto* changer = skinChanger.Get()) changer->SetSkin(*skin);
}

void ThumbnailMaker::Update() {
    if (Input::GetKeyDown(KeyCode::RightArrow)) Step(1);
    if (Input::GetKeyDown(KeyCode::LeftArrow)) Step(-1);
    if (!currentID.empty() && Input::GetKeyDown(KeyCode::C)) {
        const auto path = ThumbnailPath(currentID);
        if (path.empty()) {
            engine::Log::Warning(
                "ThumbnailMaker: no thumbnail for \"{}\": not a plain name, or no data folder", currentID);
        } else {
            StartRoutine(Capture(path));
        }
    }
}

void ThumbnailMaker::Step(int by) {
    if (skinList.empty()) return;
    const auto count = static_cast<int>(skinList.size());
    // A current skin that is not in the list counts as the first one.
    int at = 0;
    for (int i = 0; i < count; ++i) {
        if (skinList[static_cast<std::size_t>(i)] &&
            skinList[static_cast<std::size_t>(i)]->FullID() == currentID)
            at = i;
    }
    // Adding count before the second % keeps the index from going negative: with 5 skins, a step
    // of -1 from 0 gives (-1 + 5) % 5 = 4, and +1 from 4 gives 0.
    const int next = ((at + by) % count + count) % count;
    if (auto* skin = skinList[static_cast<std::size_t>(next)]) {
        // id must change before the call, as OnValidate acts only when it differs from currentID.
        id = skin->FullID();
        OnValidate();
    }
}

// The path is taken by value: the routine outlives the call that starts it, and a reference would
// dangle after the first wait.
engine::Routine ThumbnailMaker::Capture(std::filesystem::path path) {
    // The frame as drawn, with this frame's changes in it.
    co_await engine::EndOfFrame();
    // With an error_code the call reports failure instead of throwing; a folder that already
    // exists is no error.
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    const engine::Bitmap frame = engine::RenderSystem::Of(engine::Host::Current()).Capture();
    std::string problem;
    if (error) {
        problem = error.message();
    } else if (frame.width == 0) {
        problem = "the frame could not be drawn in memory";
    } else {
        const std::string png = MiddleSquare(frame).EncodePng(problem);
        if (!png.empty()) {
            // ReplaceFile hands back a message only on failure; no message becomes the empty
            // string that counts as success below.
            problem = engine::DataFolder::ReplaceFile(path, png, engine::DataFolder::Readers::Everyone)
                          .value_or("");
        }
    }
    if (problem.empty()) {
        engine::Log::Info("ThumbnailMaker: saved {}", path.string());
    } else {
        engine::Log::Error("ThumbnailMaker: {} not saved: {}", path.string(), problem);
    }
}
