// ComboManager: the run's combo count, a scene singleton. For now only the count that bounces raise and
// reset; its display and praise come with the game screens.
#pragma once

#include <string_view>

#include "toolkit/SingletonComponent.h"

class ComboManager : public TovariUtilities::SingletonComponent<ComboManager> {
public:
    static constexpr std::string_view singletonName = "ComboManager";

    void ComboUp();
    void ResetCombo();
    int Combo() const { return combo; }

private:
    int combo = 0;
};
