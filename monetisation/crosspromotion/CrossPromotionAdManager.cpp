/*
 * Init filters the promoted games into a list, picks a random place in it, names the platform and
 * starts polling for the advertising id. From then on callers step through the list with
 * GetNextAvailableCrossPromotionAdSetting and turn a record's links into tracked ones with
 * BuildLink. The id arrives later through a callback, so a link built early carries an empty one.
 * A generation counter and a liveness token decide whether a late callback may still write to the
 * manager.
 */
#include "monetisation/crosspromotion/CrossPromotionAdManager.h"

#include <algorithm>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SettingsJson.h"
#include "framework/ApplicationStatusDetector.h"
#include "framework/ComponentExtensions.h"
#include "monetisation/ads/AdManager.h"
#include "platform/http/UrlEncoding.h"

namespace VirovIvevez {

void from_json(const nlohmann::json& json, CrossPromotionAdManager& settings) {
    engine::ReadField(json, "presetCrossPromotionAdSettings", settings.presetCrossPromotionAdSettings);
}

// The flag is set before loading, and a second call returns at once, so the list, the random start
// and the poll are not redone. LoadData or LoadDeviceInformation can be called directly to refresh
// a part.
void CrossPromotionAdManager::Init() {
    if (IsInitialized()) return;
    SetIsInitialized(true);
    LoadData();
    LoadPlatform();
    LoadAdID();
    engine::Log::Info("CrossPromotionAdManager.Init: {} cross-promotion ads available",
                      availableCrossPromotionAdSettings.size());
}

void CrossPromotionAdManager::LoadData() {
    // Cleared first so that loading twice does not list games twice. A blank preset name or an
    // asset that fails to load leaves the list empty.
    availableCrossPromotionAdSettings.clear();
    if (!presetCrossPromotionAdSettings.empty()) {
        const auto* preset = engine::Resources::LoadSettings<CrossPromotionAdSettings>(
            std::string(SettingsObjectConstants::SettingsDirectory) + "/" + presetCrossPromotionAdSettings);
        if (preset) {
            const auto& identifier = engine::Application::identifier();
            // The records are copied, so the list does not depend on the loaded asset. The
            // comparison is exact: only a record whose AppIdentifier equals this game's identifier
            // is left out.
            std::copy_if(
                preset->settings.begin(), preset->settings.end(),
                std::back_inserter(availableCrossPromotionAdSettings),
                [&](const CrossPromotionAdSetting& setting) { return setting.AppIdentifier != identifier; });
        }
    }
    const int count = static_cast<int>(availableCrossPromotionAdSettings.size());
    // Drawn from a source of its own: a draw from the engine's would shift the game's random stream, which
    // --seed makes repeatable.
    static std::mt19937 source{std::random_device{}()};
    // The distribution needs its lower bound no greater than its upper one, so an empty list takes
    // 0 instead of asking for the range 0 to -1.
    currentCrossPromotionAdIndex = count > 0 ? std::uniform_int_distribution<int>(0, count - 1)(source) : 0;
}

void CrossPromotionAdManager::LoadPlatform() {
    switch (engine::Application::platform()) {
        case engine::RuntimePlatform::Android: platformString = "android"; break;
        case engine::RuntimePlatform::IPhonePlayer: platformString = "ios"; break;
        default: platformString.clear(); break;
    }
}

void CrossPromotionAdManager::LoadAdID() {
    advertisingId.clear();
    // Each load takes a new number, and the callbacks below carry a copy of it. If a second load
    // starts while a request from the first is pending, the numbers differ and the old answer is
    // dropped.
    const int generation = ++adIdGeneration;
    auto* detector = engine::Host::CurrentOrNull() ? ApplicationStatusDetector::Instance() : nullptr;
    if (!detector) {
        engine::Log::Warning(
            "CrossPromotionAdManager.LoadAdID: no running scene to ask from; the advertising id "
            "stays empty");
        return;
    }
    detector->StopRoutine(adIdPoll);
    // The detector runs the poll but may be destroyed before the answer comes, so the callback
    // holds a Ref and checks it rather than keeping the raw pointer.
    engine::Ref<ApplicationStatusDetector> host(detector);
    // The manager may be gone (tests free settings objects) before a queued answer arrives.
    std::weak_ptr<int> manager = alive;
    adIdPoll = ComponentExtensions::DoRepeatedly(
        *detector, AdIdPollSeconds, true, -1, [this, generation, host, manager](int) {
            // Has to come before anything that reads a member: once the token has expired, the
            // captured this is dangling.
            if (manager.expired()) return;
            auto& ads = AdManager::Instance();
            if (!ads.IsInitedAdMediation) return;
            // The poll goes on until an answer stops it, so a slow answer can leave several
            // requests open at once, all with the same generation. The first to arrive wins.
            ads.GetAdversitingID([this, generation, host, manager](const std::string& id) {
                if (manager.expired() || generation != adIdGeneration) return;
                advertisingId = id;
                ++adIdGeneration;  // later answers to this poll's requests change nothing
                if (auto* detector = host.Get()) detector->StopRoutine(adIdPoll);
            });
        });
}

void CrossPromotionAdManager::LoadDeviceInformation() {
    LoadPlatform();
    LoadAdID();
}

const CrossPromotionAdSetting* CrossPromotionAdManager::GetNextAvailableCrossPromotionAdSetting() {
    if (availableCrossPromotionAdSettings.empty()) return nullptr;
    const int count = static_cast<int>(availableCrossPromotionAdSettings.size());
    // The index moves before the record is read, so the drawn start is the last to be shown. With
    // three games and a start of 2, the calls give 0, 1, 2, then 0 again.
    currentCrossPromotionAdIndex = (currentCrossPromotionAdIndex + 1) % count;
    // Points into the list, so it is valid only until LoadData next rebuilds it. Copy the record
    // to keep it longer.
    return &availableCrossPromotionAdSettings[static_cast<std::size_t>(currentCrossPromotionAdIndex)];
}

// The fragment is cut off first and put back last, because a query placed after "#" would belong
// to the fragment. For example, "page?a=1#top" with b=2 becomes "page?a=1&b=2#top".
std::string CrossPromotionAdManager::AppendQuery(
    std::string_view link, const std::vector<std::pair<std::string_view, std::string_view>>& query) {
    std::string_view fragment;
    if (const auto hash = link.find('#'); hash != std::string_view::npos) {
        fragment = link.substr(hash);
        link = link.substr(0, hash);
    }
    std::string address(link);
    const auto question = address.find('?');
    // A link without a query gets "?", and one with a query gets "&" unless it already ends in a
    // separator. So "page" and "page?" both continue as "page?b=2".
    if (question == std::string::npos)
        address += '?';
    else if (address.back() != '?' && address.back() != '&')
        address += '&';
    bool first = true;
    for (const auto& [name, value] : query) {
        if (!first) address += '&';
        first = false;
        address += platform::http::PercentEncode(name);
        address += '=';
        address += platform::http::PercentEncode(value);
    }
    address += fragment;
    return address;
}

// Reads the id and platform as they are at the time of the call. Both may be empty, the platform
// on anything but Android and iOS, and the parameter is then sent with no value.
std::string CrossPromotionAdManager::BuildLink(std::string_view link,
                                               CrossPromotionAdSetting::TrackingTypeEnum type) const {
    const std::string& identifier = engine::Application::identifier();
    switch (type) {
        case CrossPromotionAdSetting::TrackingTypeEnum::Tenjin:
            return AppendQuery(
                link,
                {{"advertising_id", advertisingId}, {"bundle_id", identifier}, {"platform", platformString}});
        case CrossPromotionAdSetting::TrackingTypeEnum::Adjust:
            return AppendQuery(link, {{"campaign", identifier}, {"adgroup", platformString}});
    }
    return std::string(link);
}

void CrossPromotionAdManager::ResetDeviceInformationForTests() {
    // Instance is called only when a detector already exists, so there is nothing to stop
    // otherwise.
    if (auto* detector =
            ApplicationStatusDetector::IsInstantiated() ? ApplicationStatusDetector::Instance() : nullptr)
        detector->StopRoutine(adIdPoll);
    adIdPoll = {};
    // Stopping the poll does not recall requests already sent; the new number makes their answers
    // stale, so the id stays cleared.
    ++adIdGeneration;
    advertisingId.clear();
}

}  // namespace VirovIvevez
