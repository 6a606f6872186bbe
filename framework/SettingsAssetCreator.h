// Makes settings objects when no asset for them ships with the application.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Log.h"
#include "framework/TypeName.h"

namespace VirovIvevez {

class SettingsAssetCreator {
public:
    // A new in-memory object with the class defaults, named after its type.
    template <typename T>
    static std::unique_ptr<T> CreateInstance() {
        auto created = std::make_unique<T>();
        created->SetName(SimpleTypeName<T>());
        return created;
    }

    // For editor tooling: the same object, announced with the folder it is meant for.
    template <typename T>
    static std::unique_ptr<T> CreateAsset(std::string_view directoryPath) {
        auto created = CreateInstance<T>();
        engine::Log::Info("Creating {0} asset at {1}.", created->name(), directoryPath);
        return created;
    }
};

}  // namespace VirovIvevez
