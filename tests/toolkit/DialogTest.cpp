#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "support/World.h"
#include "toolkit/DialogDisplayer.h"
#include "toolkit/MyAssetStore.h"

using namespace TovariUtilities;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// A hide's 0.2 s fade ends in the 13th frame after the call (its first ratio above 1); the dialog goes
// back to its pool when the displayer's wait sees that, one frame later.
constexpr int kHideFrames = 14;

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        MyAssetStore::Instance().ClearForTests();
        DialogDisplayer::RegisterTemplates();
        displayer = DialogDisplayer::Instance();
        ASSERT_NE(displayer, nullptr);
    }

    static bool Shown(const Dialog& dialog) {
        const auto* content = dialog.Container();
        return dialog.gameObject().activeInHierarchy() && content && content->activeSelf();
    }
    std::vector<Dialog*> Queue() const {
        std::vector<Dialog*> queue;
        for (const auto& entry : displayer->CurrentViewDialog()) queue.push_back(entry.Get());
        return queue;
    }

    engine::testing::World world;
    DialogDisplayer* displayer = nullptr;
};

TEST_F(DialogTest, HideDialogHidesTheOldestAndPoolsItsCopy) {
    auto* first = displayer->ShowOkDialog({});
    auto* second = displayer->ShowOkDialog({});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second) << "a stock dialog shown twice is two copies of its pool";
    EXPECT_EQ(first->DialogName, "DefaultOkDialog");
    EXPECT_EQ(second->transform().GetSiblingIndex(), displayer->transform().childCount() - 1)
        << "the newest is drawn on top";
    EXPECT_EQ(Queue(), (std::vector<Dialog*>{first, second}));

    displayer->HideDialog();  // the oldest goes, though the newest is on top
    EXPECT_EQ(Queue(), (std::vector<Dialog*>{second}));
    world.Step(kHideFrames);
    EXPECT_FALSE(Shown(*first));
    EXPECT_TRUE(Shown(*second));
    auto* pool = displayer->FindPool("DefaultOkDialog");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->ActiveInstanceList().size(), 1u) << "the hidden copy is back in its pool";
    EXPECT_FALSE(first->gameObject().activeSelf());

    EXPECT_EQ(displayer->ShowOkDialog({}), first) << "the pooled copy is handed out again";

    displayer->HideAllDialog();
    EXPECT_TRUE(Queue().empty());
    world.Step(kHideFrames);
    EXPECT_TRUE(pool->ActiveInstanceList().empty());
    displayer->HideDialog();  // nothing shown: nothing happens
    EXPECT_EQ(pool->InstanceList().size(), 2u);
}

TEST_F(DialogTest, ShowPopsInAndHideFadesOutInUnscaledTime) {
    engine::Time::SetTimeScale(0);  // the window's own animations run while the game is paused
    auto* dialog = displayer->ShowMessageDialog("Title", "Body");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title.Get()->Text(), "Title");
    EXPECT_EQ(dialog->message.Get()->Text(), "Body");
    int showEnds = 0;
    dialog->OnShowAnimationEnd.AddListener([&] { ++showEnds; });
    auto& window = dialog->Container()->transform();
    float largest = 0;
    for (int i = 0; i < 32; ++i) {
        world.Step();
        largest = std::max(largest, window.localScale().x);
        EXPECT_FLOAT_EQ(dialog->transform().localScale().x, 1) << "the dim behind keeps the whole screen";
    }
    EXPECT_GT(largest, 1.05f) << "the window's pop overshoots";
    EXPECT_FLOAT_EQ(window.localScale().x, 1);
    EXPECT_EQ(showEnds, 1);
    EXPECT_FLOAT_EQ(dialog->panel.Get()->Alpha(), 0) << "the background fades in scaled time";

    engine::Time::SetTimeScale(1);
    world.Step(16);
    EXPECT_NEAR(dialog->panel.Get()->Alpha(), 0.45f, 1e-4f) << "up to the background's own alpha";

    int hideEnds = 0;
    dialog->OnHideAnimationEnd.AddListener([&] { ++hideEnds; });
    displayer->HideDialog();
    world.Step(5);  // with the step inside the call, 0.1 s: half of the 0.2 s fade
    EXPECT_NEAR(dialog->Alpha(), 0.5f, 0.05f);
    displayer->ShowDialog(*dialog);  // shown again half-way: fully opaque at once
    EXPECT_FLOAT_EQ(dialog->Alpha(), 1);
    world.Step(20);
    EXPECT_EQ(hideEnds, 1) << "the hide the new show cut short still ended";
    EXPECT_TRUE(Shown(*dialog));
}

// A hide cut short by a new show ends at once: its end event comes and the displayer's wait for it ends.
// Shown again through the displayer, the copy stays out of its pool until its next hide; shown by hand,
// it goes back as that hide meant.
TEST_F(DialogTest, AShowCuttingAHideShortEndsTheHide) {
    auto* dialog = displayer->ShowOkDialog({});
    ASSERT_NE(dialog, nullptr);
    auto* pool = displayer->FindPool("DefaultOkDialog");
    int hideEnds = 0;
    dialog->OnHideAnimationEnd.AddListener([&] { ++hideEnds; });
    LogCapture capture;

    displayer->HideDialog();
    world.Step(5);
    displayer->ShowDialog(*dialog);
    EXPECT_EQ(hideEnds, 1);
    EXPECT_EQ(Queue(), (std::vector<Dialog*>{dialog}));
    world.Step(kHideFrames);
    EXPECT_TRUE(Shown(*dialog)) << "the ended wait did not take the shown copy back";
    EXPECT_EQ(pool->ActiveInstanceList().size(), 1u);

    displayer->HideDialog();
    world.Step(kHideFrames);
    EXPECT_EQ(hideEnds, 2);
    EXPECT_TRUE(pool->ActiveInstanceList().empty()) << "back in its pool after its next hide";

    auto* again = displayer->ShowOkDialog({});
    ASSERT_EQ(again, dialog);
    displayer->HideDialog();
    world.Step(5);
    dialog->Show();  // by hand: the displayer has let it go
    EXPECT_EQ(hideEnds, 3);
    world.Step();
    EXPECT_TRUE(pool->ActiveInstanceList().empty()) << "the cut hide still returned it";
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0) << "each copy returned once";
}

// Each stock call with its template gone: nothing shown, nothing dereferenced, one error line.
TEST_F(DialogTest, StockDialogsWithoutTemplatesAnswerNothing) {
    struct Case {
        const char* name;
        std::function<Dialog*()> show;
    } cases[] = {
        {"DefaultMessageDialog", [&] { return displayer->ShowMessageDialog("t", "m"); }},
        {"DefaultOkDialog", [&] { return displayer->ShowOkDialog([] {}); }},
        {"DefaultOkCancelDialog", [&] { return displayer->ShowOkCancelDialog([] {}, [] {}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Templates::Unregister(std::string("Dialogs/") + c.name);
        LogCapture capture;
        EXPECT_EQ(c.show(), nullptr);
        EXPECT_EQ(capture.Count(LogLevel::Error, c.name), 1);
        EXPECT_TRUE(Queue().empty());
        EXPECT_EQ(displayer->FindPool(c.name), nullptr) << "retried on the next request";
    }
    DialogDisplayer::RegisterTemplates();
    EXPECT_NE(displayer->ShowOkDialog({}), nullptr) << "a template registered later is found";
}

TEST_F(DialogTest, TypedLookupOfAnotherKindTakesNoCopy) {
    const auto* message = engine::Templates::Find("Dialogs/DefaultMessageDialog");
    engine::Templates::Register("Dialogs/Misfiled", message->build);

    LogCapture capture;
    EXPECT_EQ(displayer->ShowDialog<OKDialog>("Misfiled"), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error, "Misfiled does not match the type \"OKDialog\"."), 1);
    auto* pool = displayer->FindPool("Misfiled");
    ASSERT_NE(pool, nullptr);
    EXPECT_TRUE(pool->InstanceList().empty()) << "no copy was taken from the pool";
    EXPECT_TRUE(Queue().empty());

    auto* shown = displayer->ShowDialog<MessageDialog>("Misfiled");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(pool->InstanceList().size(), 1u);
    EXPECT_EQ(displayer->ShowDialog("Missing"), nullptr);
}

TEST_F(DialogTest, AutoHidingButtonsCloseTheirOwnDialog) {
    std::vector<std::string> calls;
    auto* older = displayer->ShowOkDialog([&] { calls.push_back("older"); });
    auto* newer =
        displayer->ShowOkCancelDialog([&] { calls.push_back("ok"); }, [&] { calls.push_back("cancel"); });
    ASSERT_NE(older, nullptr);
    ASSERT_NE(newer, nullptr);

    newer->cancelButton.Get()->OnClick().Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"cancel"}));
    EXPECT_EQ(Queue(), (std::vector<Dialog*>{older})) << "the clicked dialog goes, not the oldest";
    newer->okButton.Get()->OnClick().Invoke();  // a second click while it fades closes nothing else
    EXPECT_EQ(Queue(), (std::vector<Dialog*>{older}));
    world.Step(kHideFrames);
    EXPECT_FALSE(Shown(*newer));
    EXPECT_TRUE(Shown(*older));

    // Handed out again, the OK dialog calls only its newest action.
    older->okButton.Get()->OnClick().Invoke();
    world.Step(kHideFrames);
    calls.clear();
    auto* again = displayer->ShowOkDialog([&] { calls.push_back("newest"); });
    EXPECT_EQ(again, older);
    again->okButton.Get()->OnClick().Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"newest"}));
    EXPECT_TRUE(Queue().empty());

    // Without autoHide the button only acts.
    auto* kept = displayer->ShowOkDialog([&] { calls.push_back("kept"); });
    kept->autoHide = false;
    kept->okButton.Get()->OnClick().Invoke();
    EXPECT_EQ(Queue(), (std::vector<Dialog*>{kept}));
}

}  // namespace
