/*
 * Keeps a running total in memory and a best score in a saved parameter, and pushes each to its
 * text when one is assigned. Awake creates the saved parameter; until then the best reads as 0 and
 * setting it does nothing. AddScore raises the total first and tells its listeners afterwards.
 */
#include "game/flow/MyScoreManager.h"

#include "game/world/GameManager.h"

void MyScoreManager::Awake() {
    SingletonComponent::Awake();
    // At creation: the best score is read by screens from their own first frames.
    bestScore = std::make_unique<TovariUtilities::RegisterIntParameter>(BestScoreKey, 0);
}

void MyScoreManager::SetTotalScore(int value) {
    totalScore = value;
    if (auto* text = totalScoreText.Get()) text->SetText(std::to_string(value));
}

void MyScoreManager::SetBestScore(int value) {
    if (bestScore) bestScore->SetValue(value);
}

std::string MyScoreManager::BestScoreText(int best) {
    return "<size=40>best</size>\n" + std::to_string(best);
}

void MyScoreManager::Init() {
    if (GameManager::Instance().CurrentStageIndex == 0) SetTotalScore(0);
    isBestScore = false;
    if (auto* text = totalScoreText.Get()) text->SetText(std::to_string(totalScore));
    ShowBestScore();
}

void MyScoreManager::AddScore(int value) {
    SetTotalScore(totalScore + value);
    OnAddScore.Invoke(value);
}

bool MyScoreManager::UpdateBestScore() {
    // Strictly greater: a total of 12 against a best of 12 is no record and returns false.
    isBestScore = BestScore() < totalScore;
    if (!isBestScore) return false;
    SetBestScore(totalScore);
    ShowBestScore();
    return true;
}

void MyScoreManager::ShowBestScore() {
    if (auto* text = bestScoreText.Get()) text->SetText(BestScoreText(BestScore()));
}
