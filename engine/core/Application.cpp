/*
 * Answers the Application and Screen queries from one in-process record of settings instead of
 * asking the device. Setters store values there and getters read them back, so a host can present
 * itself as whatever platform, screen or region it needs. The record goes back to its defaults
 * through a callback registered with HostState. Only a few calls reach further: opening a URL,
 * quitting, and finding the data folder. The record has no lock of its own.
 */
#include "engine/core/Application.h"

#include <cstdlib>

#include "engine/core/Host.h"
#include "engine/core/HostState.h"
#include "engine/core/Log.h"
#include "engine/core/detail/SdlLibrary.h"
#include "engine/storage/DataFolder.h"

namespace engine {
namespace {

// Takes the first variable that contains a region, so a value without one does not end the search:
// LC_ALL=C with LANG=de_DE.UTF-8 gives "DE".
std::string RegionFromEnvironment() {
    // "en_US.UTF-8" gives "US"; "C" or nothing gives "US" as well, the store's default region.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string_view text(value);
        const auto underscore = text.find('_');
        // The npos test must come first, because npos + 3 wraps round to 2 and would pass the
        // length test. The second test asks for two characters after the underscore: "en_US" just
        // fits, while "en_U" is skipped.
        if (underscore == std::string_view::npos || underscore + 3 > text.size()) continue;
        return std::string(text.substr(underscore + 1, 2));
    }
    return "US";
}

// The member initialisers are the defaults for both the first use and every reset, so a new field
// needs a sensible one here.
struct ApplicationState {
    RuntimePlatform platform = RuntimePlatform::Android;
    bool development = false;
    bool editor = false;
    bool headless = false;
    std::string identifier = "com.springline.game";
    std::string version = SPRINGLINE_VERSION;
    std::string productName = "Springline";
    int targetFrameRate = -1;
    int vSyncCount = 1;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    // Evaluated whenever a fresh record is made, so a reset reads the environment again and drops
    // a region set by SetLocaleRegion.
    std::string region = RegionFromEnvironment();
    std::string deviceModel = "Desktop";
    std::string operatingSystem = "Android OS 13 / API-33 (desktop)";
    std::vector<std::string> openedUrls;
    bool openerEnabled = true;
    bool focused = true;
    int width = 414;
    int height = 736;
    float dpi = 160;
    // An empty rectangle means that none was set; Screen::safeArea then answers with the full
    // screen.
    Rect safeArea{0, 0, 0, 0};
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    DeviceOrientation deviceOrientation = DeviceOrientation::Portrait;
    bool autorotateToPortrait = true;
    bool autorotateToPortraitUpsideDown = false;
    bool autorotateToLandscapeLeft = false;
    bool autorotateToLandscapeRight = false;
};

ApplicationState& State() {
    static ApplicationState state;
    // Being a static, this runs its lambda once, on the first call to State, so the reset is
    // registered a single time however often the state is used. The reset assigns into the same
    // object, so references to it stay valid while their contents change.
    static const bool resetWithHost = [] {
        HostState::OnHostEndAfterHolders([] { state = ApplicationState{}; });
        return true;
    }();
    (void)resetWithHost;
    return state;
}

}  // namespace

RuntimePlatform Application::platform() { return State().platform; }
void Application::SetPlatform(RuntimePlatform value) { State().platform = value; }
// Follows the configured platform, not the machine it runs on, so with the default of Android this
// is true on a desktop too.
bool Application::isMobilePlatform() {
    return State().platform == RuntimePlatform::Android || State().platform == RuntimePlatform::IPhonePlayer;
}
bool Application::isDevelopmentBuild() { return State().development; }
void Application::SetDevelopmentBuild(bool value) { State().development = value; }
bool Application::isEditor() { return State().editor; }
void Application::SetEditor(bool value) { State().editor = value; }
bool Application::isHeadless() { return State().headless; }
void Application::SetHeadless(bool value) { State().headless = value; }
// This and the other getters returning references expose the live record: a later setter or reset
// changes what the caller sees, so copy the value to keep it.
const std::string& Application::identifier() { return State().identifier; }
const std::string& Application::version() { return State().version; }
const std::string& Application::productName() { return State().productName; }
// An empty string means that no data folder is open, so check for it before building a path from
// the result.
std::string Application::persistentDataPath() {
    return DataFolder::IsOpen() ? DataFolder::Path().string() : std::string();
}
int Application::targetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }
int Application::vSyncCount() { return State().vSyncCount; }
void Application::SetVSyncCount(int count) { State().vSyncCount = count; }
NetworkReachability Application::internetReachability() { return State().reachability; }
void Application::SetInternetReachability(NetworkReachability value) { State().reachability = value; }
const std::string& Application::localeRegion() { return State().region; }
void Application::SetLocaleRegion(std::string region) { State().region = std::move(region); }
const std::string& Application::deviceModel() { return State().deviceModel; }
void Application::SetDeviceModel(std::string model) { State().deviceModel = std::move(model); }
const std::string& Application::operatingSystem() { return State().operatingSystem; }
void Application::SetOperatingSystem(std::string text) { State().operatingSystem = std::move(text); }
const std::vector<std::string>& Application::openedUrls() { return State().openedUrls; }
void Application::SetUrlOpenerEnabled(bool enabled) { State().openerEnabled = enabled; }

bool Application::OpenURL(std::string_view url) {
    auto& state = State();
    // Recorded before any check, so the list holds every URL asked for, including those that were
    // not opened or failed.
    state.openedUrls.emplace_back(url);
    // With the opener disabled or in headless mode the request counts as a success, so calling
    // code takes its normal path without a browser appearing.
    if (!state.openerEnabled || state.headless) return true;
    // SDL hands the URL to the desktop's opener as one argument (no shell sees it) and reaps the process
    // it starts, so no zombie is left behind per page opened.
    const std::string argument(url);
    if (!detail::Sdl().Loaded()) return false;  // said once where the load failed
    // SDL needs null-terminated text, which a string_view does not promise; hence the copy in
    // argument. SDL returns 0 on success.
    if (detail::Sdl().SDL_OpenURL(argument.c_str()) != 0) {
        Log::Warning("Application.OpenURL: could not open the page ({})", detail::Sdl().SDL_GetError());
        return false;
    }
    return true;
}

// Only passes a request to the current host; without a host the call does nothing.
void Application::Quit() {
    if (auto* host = Host::CurrentOrNull()) host->RequestQuit();
}

bool Application::isFocused() { return State().focused; }
void Application::SetFocused(bool focused) { State().focused = focused; }

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
float Screen::dpi() { return State().dpi; }
Rect Screen::safeArea() {
    const auto& s = State();
    // One side of 0 or less is enough to count as unset. The fallback follows SetSize, so the
    // defaults give 0, 0, 414, 736, and setting an empty area returns to this behaviour.
    if (s.safeArea.width <= 0 || s.safeArea.height <= 0)
        return Rect{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
    return s.safeArea;
}
void Screen::SetSafeArea(const Rect& area) { State().safeArea = area; }
ScreenOrientation Screen::orientation() { return State().orientation; }
void Screen::SetOrientation(ScreenOrientation value) { State().orientation = value; }
DeviceOrientation Screen::deviceOrientation() { return State().deviceOrientation; }
void Screen::SetDeviceOrientation(DeviceOrientation value) { State().deviceOrientation = value; }
bool Screen::autorotateToPortrait() { return State().autorotateToPortrait; }
bool Screen::autorotateToPortraitUpsideDown() { return State().autorotateToPortraitUpsideDown; }
bool Screen::autorotateToLandscapeLeft() { return State().autorotateToLandscapeLeft; }
bool Screen::autorotateToLandscapeRight() { return State().autorotateToLandscapeRight; }
// Replaces all four flags together, so a caller that wants to change one must pass the current
// values of the others.
void Screen::SetAutorotation(bool portrait, bool portraitUpsideDown, bool landscapeLeft,
                             bool landscapeRight) {
    auto& s = State();
    s.autorotateToPortrait = portrait;
    s.autorotateToPortraitUpsideDown = portraitUpsideDown;
    s.autorotateToLandscapeLeft = landscapeLeft;
    s.autorotateToLandscapeRight = landscapeRight;
}
// Changes the size alone: going from 414 x 736 to 736 x 414 leaves the orientation and any safe
// area set earlier as they were, so set those separately.
void Screen::SetSize(int width, int height) {
    State().width = width;
    State().height = height;
}
void Screen::SetDpi(float dpi) { State().dpi = dpi; }

}  // namespace engine
