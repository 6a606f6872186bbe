/*
 * Turns consent calls into text answers that reach a registered receiver on a later frame.
 * CheckConsent, SetConsent and GetConsent note the call, settle the status word and pass it
 * through Answer to Send, which queues it with the current frame count. Courier, a system that
 * Send adds to the running host, takes the due messages when a frame begins and hands them to the
 * receiver. One mutex guards the answer, the receivers and the queue; it is not recursive, so it
 * is released before Send or a receiver runs.
 */
#include "platform/consent/AdmobConsentPlugin.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Host.h"
#include "engine/core/HostState.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "platform/RecordedCalls.h"
#include "platform/SdkRecord.h"

namespace platform::consent {
namespace {

struct Pending {
    std::int64_t sentFrame;
    std::string message;
};

struct State {
    std::mutex mutex;
    std::string answer = "INSENSITIVE";
    // std::less<> lets find take the string_view TargetObjectName without building a std::string.
    std::map<std::string, AdmobConsentPlugin::Receiver, std::less<>> receivers;
    std::vector<Pending> pending;
};

State& Shared() {
    static State state;
    return state;
}

SdkRecord& Record() {
    static SdkRecord record("consent");
    return record;
}

RecordedCalls<std::string>& Tail() {
    static RecordedCalls<std::string> calls;
    return calls;
}

void Note(const std::string& entry, nlohmann::ordered_json line) {
    Record().Append(line);
    Tail().Push(entry);
}

// Hands the queued messages to their objects at the start of a frame, on the main thread.
class Courier : public engine::EngineSystem {
public:
    // Keeps one courier per host; Send repeats the check because a new host starts without one.
    static void EnsureOn(engine::Host& host) {
        if (!host.GetSystem<Courier>()) host.AddSystem(std::make_unique<Courier>());
    }

    void BeginFrame() override {
        const auto frame = engine::Time::frameCount();
        // Due messages are moved out under the lock and delivered after it: a receiver may call
        // SetConsent or Send, which lock the same mutex and would deadlock.
        std::vector<Pending> due;
        {
            auto& state = Shared();
            std::lock_guard lock(state.mutex);
            auto& pending = state.pending;
            for (auto it = pending.begin(); it != pending.end();) {
                // A message sent while the count is 7 stays queued until the count is 8, so an
                // answer requested inside a receiver waits for a later frame.
                if (it->sentFrame < frame) {
                    due.push_back(std::move(*it));
                    it = pending.erase(it);
                } else {
                    ++it;
                }
            }
        }
        for (const auto& item : due) Deliver(item.message);
    }

private:
    static void Deliver(const std::string& message) {
        // Copied so that it can run without the lock, and looked up again for each message: a
        // receiver that removes itself on the first message leaves the rest to be dropped.
        AdmobConsentPlugin::Receiver receiver;
        {
            auto& state = Shared();
            std::lock_guard lock(state.mutex);
            if (auto it = state.receivers.find(AdmobConsentPlugin::TargetObjectName);
                it != state.receivers.end())
                receiver = it->second;
        }
        if (!receiver) {
            engine::Log::Warning(
                "AdmobConsentPlugin: no object \"{}\" receives the answer \"{}\"; it is dropped",
                AdmobConsentPlugin::TargetObjectName, message);
            return;
        }
        // Noted before the receiver runs, so calls it makes in response come after this entry in
        // the tail.
        Note("-> " + message,
             {{"call", "message"}, {"to", AdmobConsentPlugin::TargetObjectName}, {"message", message}});
        receiver(message);
    }
};

void Answer(std::string_view method, const std::string& status) {
    AdmobConsentPlugin::Send(std::string(method) + ":" + status);
}

std::string CurrentAnswer() {
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    return state.answer;
}

}  // namespace

void AdmobConsentPlugin::SetReceiver(const std::string& objectName, Receiver receiver) {
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    if (receiver)
        state.receivers[objectName] = std::move(receiver);
    else
        state.receivers.erase(objectName);
}

void AdmobConsentPlugin::CheckConsent(const std::string& publisherId) {
    // The publisher id is account data, not a secret: it is kept so a test can see which one was asked.
    Note("CheckConsent(" + publisherId + ")", {{"call", "CheckConsent"}, {"publisherId", publisherId}});
    // The word is read now, so a SetCheckAnswer made before delivery does not alter this message.
    Answer("CheckConsent", CurrentAnswer());
}

void AdmobConsentPlugin::SetConsent(bool consent) {
    Note(consent ? "SetConsent(true)" : "SetConsent(false)", {{"call", "SetConsent"}, {"consent", consent}});
    std::string status;
    {
        auto& state = Shared();
        std::lock_guard lock(state.mutex);
        // "INSENSITIVE" stays whatever is chosen. From "UNKNOWN", SetConsent(false) stores and
        // answers "NON_PERSONALIZED"; from "INSENSITIVE" it answers "SetConsent:INSENSITIVE".
        if (state.answer != "INSENSITIVE") state.answer = consent ? "PERSONALIZED" : "NON_PERSONALIZED";
        status = state.answer;
    }
    Answer("SetConsent", status);
}

void AdmobConsentPlugin::GetConsent() {
    Note("GetConsent()", {{"call", "GetConsent"}});
    Answer("GetConsent", CurrentAnswer());
}

void AdmobConsentPlugin::SetCheckAnswer(std::string statusWord) {
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    state.answer = std::move(statusWord);
}

void AdmobConsentPlugin::Send(std::string message) {
    auto* host = engine::Host::CurrentOrNull();
    // Without a host no frame comes to empty the queue, so the message is not kept for a later
    // host.
    if (!host) {
        engine::Log::Warning("AdmobConsentPlugin: no engine running to deliver \"{}\"; it is dropped",
                             message);
        return;
    }
    Courier::EnsureOn(*host);
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    state.pending.push_back({engine::Time::frameCount(), std::move(message)});
}

std::vector<std::string> AdmobConsentPlugin::Calls() { return Tail().Snapshot(); }

// Clears the queue too, so an undelivered answer cannot reach a receiver of the next run; lines
// already recorded stay.
void AdmobConsentPlugin::Reset() {
    {
        auto& state = Shared();
        std::lock_guard lock(state.mutex);
        state.answer = "INSENSITIVE";
        state.receivers.clear();
        state.pending.clear();
    }
    Tail().Clear();
}

namespace {
// The stand-in's record and answers belong to one host's run: the next host finds them as a new process.
const engine::ResetWithHost resetWithHost{[] { AdmobConsentPlugin::Reset(); }};
}  // namespace

}  // namespace platform::consent
