// MyScoreManager: the run's score (a point per perfect bounce) and the saved best score, a scene
// singleton. The run's score lives from the set-up of a level's first stage to the next such set-up,
// so in three-stage mode it runs on over the stages of a level.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "toolkit/AbstractCanvasText.h"
#include "toolkit/MyEvent.h"
#include "toolkit/RegisterParameter.h"
#include "toolkit/SingletonComponent.h"

class MyScoreManager : public TovariUtilities::SingletonComponent<MyScoreManager> {
public:
    static constexpr std::string_view singletonName = "MyScoreManager";
    static constexpr const char* BestScoreKey = "BestScore";

    // Scene data; either may be absent.
    engine::Ref<TovariUtilities::AbstractCanvasText> totalScoreText;
    engine::Ref<TovariUtilities::AbstractCanvasText> bestScoreText;

    TovariUtilities::MyEvent<int> OnAddScore;

    bool IsBestScore() const { return isBestScore; }
    int TotalScore() const { return totalScore; }
    void SetTotalScore(int value);
    int Score() const { return totalScore; }  // the older name, kept for existing callers
    // The saved best; 0 before the manager wakes.
    int BestScore() const { return bestScore ? bestScore->GetValue() : 0; }
    // Saves at once.
    void SetBestScore(int value);

    // Every game set-up.
    virtual void Init();
    void AddScore(int value);
    // Game over and level complete: true, and the best saved, when the run beat it.
    bool UpdateBestScore();

    // "<size=40>best</size>", a line break, the best score.
    static std::string BestScoreText(int best);

protected:
    void Awake() override;

private:
    void ShowBestScore();

    bool isBestScore = false;
    std::unique_ptr<TovariUtilities::RegisterIntParameter> bestScore;
    int totalScore = 0;
};
