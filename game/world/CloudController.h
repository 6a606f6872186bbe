// CloudController: stacks drifting clouds up the stage from a pool, at five columns drawn from a
// shuffle bag and with gaps where larger ones are likelier.
#pragma once

#include <array>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/random/ShuffleBag.h"
#include "game/world/Cloud.h"
#include "toolkit/ObjectPool.h"

class CloudController : public engine::Behaviour {
public:
    float speed = 4;
    engine::Ref<TovariUtilities::ObjectPool<>> cloudPool;
    float screenWidth = 0;  // 0.7 of the view's right edge x, on the first frame
    std::array<float, 5> positionXArray{};
    std::array<float, 5> positionYArray{5, 10, 15, 22, 30};
    std::optional<engine::random::ShuffleBag> bag;
    float currentGeneratePositionY = 0;

    void Start() override;

    void Init() {}
    // nullptr when the pool gives nothing or its copies are not clouds.
    Cloud* Generate();
    void Generate(int count);
    void Clear();
};
