// A fresh consent flow for each test: an empty preference store, a headless engine host, the dialog's
// template, spies on what the flow starts, and a scripted ad-network checker in place of the real ones.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "monetisation/consent/ConsentChecker.h"
#include "monetisation/consent/ConsentDialog.h"
#include "monetisation/consent/ConsentManager.h"
#include "monetisation/consent/ConsentTemplates.h"
#include "monetisation/consent/SensitiveResion.h"
#include "support/TempFolder.h"
#include "support/World.h"

namespace consent_testing {

using VirovIvevez::ConsentChecker;
using VirovIvevez::ConsentManager;
using VirovIvevez::Ternary;
using Status = ConsentChecker::Status;

// A checker whose network answers as the test says: at once, or when the test calls Answer.
class ScriptedChecker : public ConsentChecker {
public:
    Ternary sensitivity = Ternary::False;
    Status consent = Status::Insensitive;
    std::optional<Status> reports;  // what Init reports at once; empty: held until Answer
    int inits = 0;
    int consentedAll = 0;

    void Init(const VirovIvevez::SerializableTimeSpan&, InitedAction inited) override {
        ++inits;
        if (reports)
            inited(*reports);
        else
            pending = std::move(inited);
    }
    void SetConsentedAll() override {
        ++consentedAll;
        consent = Status::Consented;
    }
    Ternary GetSensitivity() const override { return sensitivity; }
    Status GetConsent() const override { return consent; }

    void Answer(Status status) {
        if (auto call = pending) call(status);
    }

private:
    InitedAction pending;
};

// What the flow started, in order.
struct Started {
    std::vector<std::string> calls;  // "ads", "units", "analytics:true", "remote:true"
    bool Has(const std::string& call) const {
        for (const auto& made : calls)
            if (made == call) return true;
        return false;
    }
    bool Nothing() const { return calls.empty(); }
};

class ConsentTest : public ::testing::Test {
protected:
    ConsentTest() {
        VirovIvevez::RegisterConsentTemplates();
        Restart();
    }

    // As at a new start on the same device: the stored data stays, the run's state goes.
    void Restart() {
        world.reset();
        // The last host's end forgot the manager, the device and the hooks, and closed the store.
        engine::Application::SetDevelopmentBuild(false);
        engine::Application::SetEditor(false);
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        engine::Application::SetUrlOpenerEnabled(false);
        EXPECT_FALSE(engine::Preferences::Open(folder / "preferences.db"));
        world.emplace();
        started = {};
        ConsentManager::SetStartsForTests({
            .initAdMediation = [this] { started.calls.push_back("ads"); },
            .initAdUnits = [this] { started.calls.push_back("units"); },
            .activateAnalytics =
                [this](bool active) {
                    started.calls.push_back(std::string("analytics:") + (active ? "true" : "false"));
                },
        });
        ConsentManager::SetRemoteConfigStart([this](bool abTest) {
            started.calls.push_back(std::string("remote:") + (abTest ? "true" : "false"));
        });
        ConsentManager::SetCheckerForTests(nullptr);
    }

    void InRegion(const std::string& region) { VirovIvevez::SensitiveResion::SetRegionOverride(region); }
    void UseChecker(ScriptedChecker& checker) { ConsentManager::SetCheckerForTests(&checker); }

    ConsentManager& Manager() { return ConsentManager::Instance(); }
    VirovIvevez::ConsentDialog* Dialog() { return Manager().LiveDialog(); }
    bool DialogAsks() {
        auto* dialog = Dialog();
        return dialog && dialog->IsDialogShown();
    }
    // A player's tap on the accept button, through the engine's input.
    void Accept() {
        auto* dialog = Dialog();
        ASSERT_TRUE(dialog && dialog->AcceptButton());
        world->Tap(engine::testing::ScreenCentre(dialog->AcceptButton()->gameObject()));
    }

    engine::testing::TempFolder folder;
    std::optional<engine::testing::World> world;
    Started started;
};

}  // namespace consent_testing
