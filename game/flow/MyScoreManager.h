// MyScoreManager: the run's score, a scene singleton. For now only the count; its display and saving
// come with the game screens.
#pragma once

#include <string_view>

#include "toolkit/SingletonComponent.h"

class MyScoreManager : public TovariUtilities::SingletonComponent<MyScoreManager> {
public:
    static constexpr std::string_view singletonName = "MyScoreManager";

    void AddScore(int points);
    int Score() const { return score; }

private:
    int score = 0;
};
