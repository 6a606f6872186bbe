// RegularIntervalObjectGenerator<T>: a pool that lays its copies out in a row, objectDistance apart,
// from the place the pool stood when it was created.
#pragma once

#include <algorithm>

#include "engine/math/Vector3.h"
#include "toolkit/ObjectPool.h"

namespace TovariUtilities {

template <typename T>
class RegularIntervalObjectGenerator : public ObjectPool<T> {
public:
    // Scene data.
    engine::Vector3 objectDistance{0, 0, 0};
    int startGenerateNum = 10;

    engine::Vector3 ObjectDistance() const { return objectDistance; }
    int StartGenerateNum() const { return startGenerateNum; }
    int TotalObjectCount() const { return totalObjectCount; }

    // Takes every copy back and lays out startGenerateNum of them afresh.
    virtual void Init() {
        this->ReturnAllInstance();
        this->activeInstanceList.clear();
        totalObjectCount = 0;
        for (int i = 0; i < startGenerateNum; ++i) GenerateAtLast();
    }

    // At the end of the row.
    virtual T* GenerateAtLast() {
        T* copy = this->GetInstance();
        if (!copy) return nullptr;
        copy->transform().SetPosition(startPosition + objectDistance * static_cast<float>(totalObjectCount));
        ++totalObjectCount;
        return copy;
    }

    // One step in front of the first handed-out copy, in depth only; it becomes the first.
    virtual T* GenerateAtFirst() {
        T* copy = this->GetInstance();
        if (!copy) return nullptr;
        auto& handedOut = this->activeInstanceList;
        engine::Vector3 position = startPosition;
        if (T* first = handedOut.front().Get())
            position.z = first->transform().position().z - objectDistance.z;
        copy->transform().SetPosition(position);
        auto it = std::find(handedOut.begin(), handedOut.end(), engine::Ref<T>(copy));
        std::rotate(handedOut.begin(), it, it + 1);
        return copy;
    }

protected:
    void Awake() override {
        ObjectPool<T>::Awake();
        startPosition = this->transform().position();
    }
    void Start() override { Init(); }

    engine::Vector3 startPosition{0, 0, 0};
    int totalObjectCount = 0;
};

}  // namespace TovariUtilities
