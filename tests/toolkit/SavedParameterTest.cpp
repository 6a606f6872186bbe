/*
 * Checks values that are kept in the preferences store and announced to listeners when they
 * change. A saved parameter reads its key once, when constructed, and then answers from its own
 * copy; a set that changes the value calls the listeners first and writes to the store last. The
 * fixture gives each test a database in a temporary folder, which has to be open before a
 * parameter is constructed. The last two tests cover the observable value and the event class
 * alone, so they open no store.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/storage/Preferences.h"
#include "support/TempFolder.h"
#include "toolkit/ActionExtentions.h"
#include "toolkit/MyEvent.h"
#include "toolkit/MyPrefs.h"
#include "toolkit/ObservableParameter.h"
#include "toolkit/RegisterParameter.h"

using namespace TovariUtilities;
using engine::Preferences;

namespace {

class SavedParameters : public ::testing::Test {
protected:
    void SetUp() override { Open(); }
    // The store is reached through static calls and would stay open into the next test. TearDown
    // runs before the fixture's members are destroyed, so the file is closed before its folder
    // goes.
    void TearDown() override { Preferences::Close(); }
    void Open() {
        // The result is false on success and otherwise holds the message. A fatal failure during
        // SetUp makes gtest skip the test body.
        auto error = Preferences::Open(folder / "preferences.db");
        ASSERT_FALSE(error) << *error;
    }
    // Closing first means that later reads have to come from the file and not from the open store.
    void Reopen() {
        Preferences::Close();
        Open();
    }
    engine::testing::TempFolder folder;
};

TEST_F(SavedParameters, AbsentKeyGivesTheDefaultAndWritesNothing) {
    // One row for each of the five kinds. The defaults all differ from zero, empty text and false,
    // so a read that ignored its default could not pass.
    struct Case {
        const char* key;
        std::function<bool()> readsDefault;
    } cases[] = {
        {"CoinNum", [] { return RegisterIntParameter("CoinNum", 7).GetValue() == 7; }},
        {"BigNumber", [] { return RegisterLongParameter("BigNumber", -3).GetValue() == -3; }},
        {"MusicVolume", [] { return RegisterFloatParameter("MusicVolume", 0.8f).GetValue() == 0.8f; }},
        {"SkinCurrentSelectSkinID",
         [] {
             return RegisterStringParameter("SkinCurrentSelectSkinID", "SkinDefault").GetValue() ==
                    "SkinDefault";
         }},
        {"VibrationEnable", [] { return RegisterBoolParameter("VibrationEnable", true).GetValue(); }},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(c.readsDefault()) << c.key;
        EXPECT_FALSE(Preferences::HasKey(c.key)) << c.key << ": the default must not be written back";
    }
}

TEST_F(SavedParameters, ListenersSeeTheNewValueBeforeTheStoreDoes) {
    RegisterIntParameter coins("CoinNum", 0);
    // Puts 5 in the store before there are listeners, so that the old and the new value can be
    // told apart during the next set.
    coins.SetValue(5);
    std::vector<std::string> order;
    coins.OnValueChanged.AddListener([&](int value) {
        order.push_back("first " + std::to_string(value) + " get " + std::to_string(coins.GetValue()) +
                        " stored " + std::to_string(MyPrefs::LoadInt("CoinNum", -1)));
    });
    coins.OnValueChanged.AddListener([&](int value) { order.push_back("second " + std::to_string(value)); });
    // Added last but expected first: persistent listeners run before the ones added with
    // AddListener, which keep their own order.
    coins.OnValueChanged.AddPersistentListener([&](int) { order.push_back("wired in the scene"); });

    coins.SetValue(9);
    // During the call the parameter already answers 9 while the store still holds 5. A listener
    // that needs the new value must take it from its argument or from GetValue, not from MyPrefs.
    EXPECT_EQ(order, (std::vector<std::string>{"wired in the scene", "first 9 get 9 stored 5", "second 9"}));
    EXPECT_EQ(MyPrefs::LoadInt("CoinNum", -1), 9) << "written after the listeners";
}

TEST_F(SavedParameters, SettingTheCurrentValueRaisesNothingAndWritesNothing) {
    RegisterIntParameter deaths("DeadCount", 0);
    RegisterStringParameter skin("Skin", "Default");
    RegisterBoolParameter sound("SoundMute", false);
    int events = 0;
    deaths.OnValueChanged.AddListener([&](int) { ++events; });
    skin.OnValueChanged.AddListener([&](std::string) { ++events; });
    sound.OnValueChanged.AddListener([&](bool) { ++events; });
    // These keys are absent, and setting a value equal to the default leaves them absent: the
    // comparison is with the value in hand, not with what is stored.
    deaths.SetValue(0);
    skin.SetValue("Default");
    sound.SetValue(false);
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(Preferences::HasKey("DeadCount"));
    EXPECT_FALSE(Preferences::HasKey("Skin"));
    EXPECT_FALSE(Preferences::HasKey("SoundMute"));

    RegisterFloatParameter volume("Volume", 1);
    volume.OnValueChanged.AddListener([&](float) { ++events; });
    // The counter is still 0 here. The first set goes from 1 to NaN, a change under any
    // comparison; the second goes from NaN to NaN and shows that plain inequality decides.
    volume.SetValue(std::numeric_limits<float>::quiet_NaN());
    volume.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(events, 2) << "NaN never equals itself, so each set is a change";
}

TEST_F(SavedParameters, StoredValuesAreReadAsTheirKindsSay) {
    // The default is true, so the false result comes from the stored 2: a key that exists wins
    // over the default even when its number is neither 0 nor 1.
    MyPrefs::SaveInt("HasLife", 2);
    EXPECT_FALSE(RegisterBoolParameter("HasLife", true).GetValue()) << "only 1 reads true";
    MyPrefs::SaveInt("HasLife", 1);
    EXPECT_TRUE(RegisterBoolParameter("HasLife", false).GetValue());
    EXPECT_TRUE(MyPrefs::LoadBool("Absent", true));
    EXPECT_FALSE(MyPrefs::LoadBool("Absent", false));

    // Long values are kept as text, which is why a string can be planted under the key. Text that
    // cannot be parsed gives 0 and not the default of 42.
    MyPrefs::SaveString("BigNumber", "twelve");
    EXPECT_EQ(RegisterLongParameter("BigNumber", 42).GetValue(), 0) << "text that is not a number reads 0";
    // Spaces around the number are accepted, and the value lies outside the 32-bit range, so a
    // narrower parse would show.
    MyPrefs::SaveString("BigNumber", " -9000000000 ");
    EXPECT_EQ(RegisterLongParameter("BigNumber", 42).GetValue(), -9000000000);
}

TEST_F(SavedParameters, EachObjectCachesItsOwnValue) {
    RegisterIntParameter a("CurrentLevel", 1);
    RegisterIntParameter b("CurrentLevel", 1);
    // Writes 4 to the store but does not reach b, which goes on answering 1; only an object
    // constructed afterwards sees the 4.
    a.SetValue(4);
    EXPECT_EQ(b.GetValue(), 1) << "the store is read once, at construction";
    EXPECT_EQ(RegisterIntParameter("CurrentLevel", 1).GetValue(), 4);
}

TEST_F(SavedParameters, ValuesSurviveReopeningTheStore) {
    {
        // Each value differs from the default used when reading it back, so a lost write cannot
        // pass unnoticed. The largest 64-bit integer would also be altered by a detour through a
        // double, while 0.25 is exact in binary and can be compared with ==.
        RegisterIntParameter("CoinNum", 0).SetValue(120);
        RegisterLongParameter("Total", 0).SetValue(std::numeric_limits<std::int64_t>::max());
        RegisterFloatParameter("SEVolume", 1).SetValue(0.25f);
        RegisterStringParameter("CharacterCurrentSelectSkinID", "CharacterDefault").SetValue("Character3");
        RegisterBoolParameter("VibrationEnable", true).SetValue(false);
    }
    Reopen();
    EXPECT_EQ(RegisterIntParameter("CoinNum", 0).GetValue(), 120);
    EXPECT_EQ(RegisterLongParameter("Total", 0).GetValue(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(RegisterFloatParameter("SEVolume", 1).GetValue(), 0.25f);
    EXPECT_EQ(RegisterStringParameter("CharacterCurrentSelectSkinID", "CharacterDefault").GetValue(),
              "Character3");
    EXPECT_FALSE(RegisterBoolParameter("VibrationEnable", true).GetValue());
    EXPECT_EQ(MyPrefs::LoadInt("VibrationEnable", -1), 0) << "a bool is stored as the integer 0 or 1";

    // With its key deleted the parameter falls back to whatever default the caller passes, here 3
    // and no longer the saved 120.
    MyPrefs::Delete("CoinNum");
    EXPECT_EQ(RegisterIntParameter("CoinNum", 3).GetValue(), 3);
    MyPrefs::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("SEVolume"));
}

TEST(ObservableParameter, SubscribersHearOldAndNewInOrder) {
    ObservableParameter<int> score(3);
    std::vector<std::string> heard;
    // The explicit std::function types pick the overload: one argument subscribes to updates, two
    // to changes with the old and the new value.
    score.Subscribe(std::function<void(int)>([&](int v) {
        heard.push_back("update " + std::to_string(v) + " value " + std::to_string(score.GetValue()));
    }));
    score.Subscribe(std::function<void(int, int)>([&](int before, int after) {
        heard.push_back("change " + std::to_string(before) + "->" + std::to_string(after) + " value " +
                        std::to_string(score.GetValue()));
    }));
    EXPECT_EQ(heard, (std::vector<std::string>{"update 3 value 3", "change 3->3 value 3"})) << "told at once";

    heard.clear();
    // Change subscribers run before the new value is stored, so GetValue still gives 3 to them;
    // update subscribers run after it and read 5. This holds although the update subscriber was
    // added first.
    score.SetValue(5);
    EXPECT_EQ(heard, (std::vector<std::string>{"change 3->5 value 3", "update 5 value 5"}));
    heard.clear();
    score.SetValue(5);
    EXPECT_TRUE(heard.empty());
    score.SetValue(5, true);
    EXPECT_EQ(heard.size(), 2u) << "a forced set tells everyone though nothing changed";
}

TEST(MyEvent, TokensRemoveListenersEvenDuringACall) {
    MyEvent<int> event;
    std::vector<int> heard;
    // Declared ahead of the first listener, which captures it by reference; it gets its token
    // below, before the event is invoked.
    ListenerToken second;
    auto first = event.AddListener([&](int v) {
        heard.push_back(v);
        event.RemoveListener(second);  // removed before its turn: not called
    });
    second = event.AddListener([&](int v) { heard.push_back(v * 10); });
    event.Invoke(1);
    EXPECT_EQ(heard, (std::vector<int>{1}));
    event.RemoveListener(first);
    event.RemoveListener(first);  // twice is harmless
    event.Invoke(2);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(event.ListenerCount(), 0);

    // Calling an empty std::function directly throws std::bad_function_call; SafeInvoke has to
    // check for that first.
    std::function<void(int, int)> none;
    ActionExtentions::SafeInvoke(none, 1, 2);  // nothing, and no throw
    int sum = 0;
    std::function<void(int, int, int)> add = [&](int a, int b, int c) { sum = a + b + c; };
    ActionExtentions::SafeInvoke(add, 1, 2, 3);
    EXPECT_EQ(sum, 6);
}

}  // namespace
