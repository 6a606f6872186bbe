#include "toolkit/MyAssetStore.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace TovariUtilities {

std::shared_ptr<engine::Sprite> AssetLoader<std::shared_ptr<engine::Sprite>>::Load(
    std::string_view fullPath) {
    // Asked first so a miss logs only the store's own line, not the sprite loader's warning too.
    if (!engine::Resources::Exists(std::string("Sprites/") + std::string(fullPath), ".json")) return nullptr;
    return engine::Sprite::Load(fullPath);
}

void MyAssetStore::LogMissing(std::string_view name, std::string_view path) {
    engine::Log::Error("can't loaded {} because not found file in {}", name, path);
}

}  // namespace TovariUtilities
