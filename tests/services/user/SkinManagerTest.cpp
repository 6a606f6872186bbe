/*
 * Checks how skins become available, new, used and selected, from a catalogue of groups in which a
 * skin may be tied to an achievement. Both catalogues are shipped when the test is constructed,
 * before Start() builds the managers from them and from the saved records. The skin manager is
 * resolved on first use, so tests that count its log lines call Skins() first. Skins are looked up
 * again after each start, because the manager that held them has been replaced.
 */
#include "services/user/SkinManager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/user/AchievementSystem/Achievement.h"
#include "tests/services/user/AchievementFixture.h"

namespace {

using engine::LogLevel;
using engine::Preferences;
using VirovIvevez::Skin;

// One entry is met by the first login and the other is out of reach here, since no test in this
// file plays a game. They give an unlocked and a locked skin.
constexpr const char* AchievementCatalogue = R"({"achievements": [
    {"name": "FirstDay", "type": "TotalLoginDays", "value": 1},
    {"name": "TenGames", "type": "TotalGames", "value": 10}
]})";

// An achievement can be given by name, as an object of its own, or left out, which makes the skin
// free. The skin without an "Obj" and the group without skins are there as edge cases.
constexpr const char* Catalogue = R"({"skinGroups": [
    {"Part": "Hero", "Skins": [
        {"Obj": "Ball"},
        {"Obj": "Cat", "Achievement": "FirstDay"},
        {"Obj": "Dog", "Achievement": "TenGames"},
        {"Obj": "Star", "Achievement": {"class": "AchievementWrapper"}}]},
    {"Part": "Line", "Skins": [{"Obj": "Rope"}, {}]},
    {"Part": "Empty", "Skins": []}
]})";

class SkinManagerTest : public user_testing::AchievementTest {
protected:
    SkinManagerTest() {
        Ship("AchievementManager", AchievementCatalogue);
        Ship("SkinManager", Catalogue);
    }
    // The group must exist, since it is used unchecked. The pointer leads into the manager's own
    // list and is good until the catalogue is replaced or the application is started again.
    Skin* Find(const std::string& part, const std::string& obj) {
        for (auto& skin : Skins().GetSkinGroup(part)->Skins) {
            if (skin.Obj == obj) return &skin;
        }
        return nullptr;
    }
};

TEST_F(SkinManagerTest, FirstSkinsStartSelectedAndAchievementsMakeSkinsAvailable) {
    Start();
    auto* hero = Skins().GetSkinGroup("Hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->Skins[0].FullName, "Hero/Ball");
    // The full name is the part and the object joined by a slash, with NULL standing in for a
    // missing object.
    EXPECT_EQ(Skins().GetSkinGroup("Line")->Skins[1].FullName, "Line/NULL");
    EXPECT_TRUE(hero->Skins[0].IsSelected && hero->Skins[0].IsUsed);
    EXPECT_FALSE(hero->Skins[1].IsSelected || hero->Skins[1].IsUsed);
    EXPECT_TRUE(Find("Hero", "Cat")->IsAvailable()) << "the first login unlocked its achievement";
    EXPECT_TRUE(Find("Hero", "Cat")->IsNew());
    EXPECT_FALSE(Find("Hero", "Dog")->IsAvailable());
    EXPECT_FALSE(Find("Hero", "Star")->IsAvailable()) << "an unconnected wrapper is locked";
    EXPECT_EQ(Find("Hero", "Dog")->GetAchievementText(), "Play 10 times");
    // Ball is free and Cat is unlocked, while Dog and Star are locked: 2 of 4, or 0.5. The empty
    // group has to answer without dividing by its count of zero.
    EXPECT_EQ(hero->GetAvailableRatioText(), "2/4");
    EXPECT_FLOAT_EQ(hero->GetAvailableRatio(), 0.5f);
    EXPECT_EQ(Skins().GetSkinGroup("Empty")->GetAvailableRatioText(), "");
    EXPECT_FLOAT_EQ(Skins().GetSkinGroup("Empty")->GetAvailableRatio(), 0.0f);
    EXPECT_TRUE(Skins().ContainsNew());
    // The part is the text before the first slash, or the whole text when there is none.
    EXPECT_EQ(Skin::GetPart("Hero/Cat/2"), "Hero");
    EXPECT_EQ(Skin::GetPart("Hero"), "Hero");
    EXPECT_EQ(Skins().GetSkinsWithAchievement(Achievements().Find("TenGames")),
              std::vector<Skin*>{Find("Hero", "Dog")});
}

TEST_F(SkinManagerTest, SelectingSavesTheChoiceAndReportsOnlyAChange) {
    Start();
    TakeEvents();
    std::vector<std::string> changes;
    Skins().onChangeSkin.AddListener([&](const Skin& skin) { changes.push_back(skin.FullName); });
    EXPECT_FALSE(Skins().SelectSkin(Find("Hero", "Dog"))) << "locked";
    EXPECT_FALSE(Skins().SelectSkin(nullptr));
    // The refused calls above must not write the record.
    EXPECT_EQ(Stored("SkinDataKey"), "<missing>");
    EXPECT_TRUE(Skins().SelectSkin(Find("Hero", "Cat")));
    EXPECT_EQ(Skins().GetSelectedSkin("Hero"), Find("Hero", "Cat"));
    EXPECT_FALSE(Find("Hero", "Ball")->IsSelected);
    EXPECT_TRUE(Find("Hero", "Ball")->IsUsed);
    // One skin per part is selected, while the used list keeps growing. Ball was the default and
    // counts as used although nobody chose it.
    EXPECT_EQ(Stored("SkinDataKey"),
              oracle.Encrypt(
                  R"({"Selected":["Hero/Cat","Line/Rope"],"Used":["Hero/Ball","Hero/Cat","Line/Rope"]})"));
    // Selecting the current skin again succeeds, but there is no change to report, so the listener
    // and the event log each hold one entry.
    EXPECT_TRUE(Skins().SelectSkin(Find("Hero", "Cat")));
    EXPECT_EQ(changes, std::vector<std::string>{"Hero/Cat"});
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"skin_change, skin_id=Hero/Cat"});

    // Read back at the next start.
    Start();
    EXPECT_TRUE(Find("Hero", "Cat")->IsSelected);
    EXPECT_FALSE(Find("Hero", "Ball")->IsSelected);
    EXPECT_TRUE(Find("Hero", "Ball")->IsUsed);
    // Ball and Cat are used, and the other two are locked, so nothing in this group counts as new.
    EXPECT_FALSE(Skins().GetSkinGroup("Hero")->ContainsNew());
    EXPECT_TRUE(Skins().GetSkinGroup("Line")->ContainsNew()) << "its second skin is free and never used";
}

TEST_F(SkinManagerTest, ASavedChoiceOfARemovedSkinFallsBackToTheFirstDefault) {
    // The record names a skin and a whole part that the catalogue lacks. No skin of Hero carries
    // the selected flag then, and the lookup answers with the group's first skin; an unknown part
    // gives null.
    Preferences::SetString(oracle.Encrypt("SkinDataKey"),
                           oracle.Encrypt(R"({"Selected":["Hero/Ghost","Gone/Thing"],"Used":["Hero/Dog"]})"));
    Start();
    EXPECT_FALSE(Find("Hero", "Ball")->IsSelected) << "the saved choice replaced the default";
    EXPECT_EQ(Skins().GetSelectedSkin("Hero"), Find("Hero", "Ball"));
    EXPECT_EQ(Skins().GetSelectedSkin("Nowhere"), nullptr);
    EXPECT_TRUE(Find("Hero", "Dog")->IsUsed);
    EXPECT_FALSE(Find("Hero", "Dog")->IsNew()) << "not available";
}

TEST_F(SkinManagerTest, AnUnknownAchievementNameKeepsTheSkinLocked) {
    // A skin with no achievement is free, so a name that cannot be found must not be treated as
    // none. It gives one warning and keeps the skin locked.
    Ship("SkinManager", R"({"skinGroups": [{"Part": "Hero", "Skins": [{"Obj": "Ball"},
                            {"Obj": "Cat", "Achievement": "Typo"}]}]})");
    Start();
    Skins();  // resolved on first use
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"Typo\""), 1);
    EXPECT_FALSE(Find("Hero", "Cat")->IsAvailable());
    EXPECT_FALSE(Skins().SelectSkin(Find("Hero", "Cat")));
}

TEST_F(SkinManagerTest, ACodeBuiltAchievementConnectsOnlyThroughAWrapper) {
    Start();
    VirovIvevez::User::AchievementSystem::Achievement achieved("Stars", "", "Collect the stars",
                                                               [] { return true; });
    achieved.Achieve();
    // The achievement is already achieved when it is connected, so the skin is available at once
    // and takes over its description.
    Skins().TryConnectAchievementAndSkin(Find("Hero", "Star"), achieved);
    EXPECT_TRUE(Find("Hero", "Star")->IsAvailable());
    EXPECT_EQ(Find("Hero", "Star")->GetAchievementText(), "Collect the stars");

    log.Clear();
    // Dog is tied to a catalogue entry and not to a wrapper, so the call is refused with an error
    // and the skin keeps its own condition.
    Skins().TryConnectAchievementAndSkin(Find("Hero", "Dog"), achieved);
    EXPECT_EQ(log.Count(LogLevel::Error, "TryConnectAchievementAndSkin"), 1);
    EXPECT_FALSE(Find("Hero", "Dog")->IsAvailable());
}

TEST_F(SkinManagerTest, DamagedSkinAndAchievementRecordsAreKeptAside) {
    for (const char* key : {"SkinDataKey", "AchievementDataKey"}) {
        SCOPED_TRACE(key);
        // Each round begins with no saved data, so the damaged record is the only one present. The
        // exact count of one warning shows that a missing record is not reported.
        Preferences::DeleteAll();
        // The text is cut off after the colon, so it deciphers properly and fails only as JSON.
        Preferences::SetString(oracle.Encrypt(key), oracle.Encrypt("{\"Selected\":"));
        log.Clear();
        Start();
        Skins();  // resolved on first use
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_EQ(log.Count(LogLevel::Warning, std::string("\"") + key + ".damaged\""), 1);
        // The damaged value is moved under its own key unchanged and still enciphered, and the
        // skins start from their defaults.
        EXPECT_EQ(Stored(std::string(key) + ".damaged"), oracle.Encrypt("{\"Selected\":"));
        EXPECT_TRUE(Find("Hero", "Ball")->IsSelected);
    }
}

}  // namespace

namespace {

TEST_F(SkinManagerTest, ReplacingTheCatalogueResetsTheFlagsAndTiesTheNamedAchievements) {
    Start();
    EXPECT_TRUE(Skins().SelectSkin(Find("Hero", "Cat")));
    // This is a copy, so the edits below do not touch the manager until they are handed back.
    auto groups = Skins().GetSkinGroups();
    std::swap(groups[0].Skins[0], groups[0].Skins[2]);  // Dog first
    // With the pointer cleared, the name is what the manager has to resolve when it takes the
    // groups. Dog moves from the locked TenGames to the unlocked FirstDay.
    groups[0].Skins[0].Achievement = nullptr;
    groups[0].Skins[0].achievementName = "FirstDay";
    Skins().SetSkinGroups(groups);
    // Cat was saved as the choice, but a replaced catalogue starts from its defaults, and Dog now
    // stands first. The skins are looked up afresh because the old list is gone.
    EXPECT_TRUE(Find("Hero", "Dog")->IsSelected) << "the first skin again, the record not read";
    EXPECT_FALSE(Find("Hero", "Cat")->IsSelected);
    EXPECT_EQ(Find("Hero", "Dog")->Achievement, Achievements().Find("FirstDay"));
    EXPECT_EQ(Skins().GetSkinGroups().size(), 3u);
}

}  // namespace
