// Application and Screen: what the running program and its display are, as game code asks.
// Values that a phone would report are settable, so tests can play other devices.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer, WindowsPlayer, OSXPlayer };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };
// How the device is held, as its sensors report it; FaceUp and FaceDown lie flat.
enum class DeviceOrientation {
    Unknown,
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    FaceUp,
    FaceDown
};

class Application {
public:
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform value);
    static bool isMobilePlatform();
    static bool isDevelopmentBuild();
    static void SetDevelopmentBuild(bool value);
    static bool isEditor();
    static void SetEditor(bool value);
    static bool isHeadless();
    static void SetHeadless(bool value);

    static const std::string& identifier();
    static const std::string& version();
    static const std::string& productName();
    static std::string persistentDataPath();

    // Frames per second the windowed loop paces itself to; -1 means the default of 60.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static int vSyncCount();
    static void SetVSyncCount(int count);

    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability value);
    // Two-letter region of the device locale ("US", "JP"); from LANG/LC_ALL on the desktop.
    static const std::string& localeRegion();
    static void SetLocaleRegion(std::string region);
    static const std::string& deviceModel();
    static void SetDeviceModel(std::string model);
    // The operating-system text a device reports, such as "Android OS 13 / API-33 (TQ3A/eng)".
    static const std::string& operatingSystem();
    static void SetOperatingSystem(std::string text);

    // Opens a web page or store link with the desktop's opener (no shell); false if it could not start.
    static bool OpenURL(std::string_view url);
    // Every URL asked to open, newest last (tests read this).
    static const std::vector<std::string>& openedUrls();
    static void SetUrlOpenerEnabled(bool enabled);

    // Ends the frame loop after the current frame.
    static void Quit();
    static bool isFocused();
    static void SetFocused(bool focused);
};

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    // The part of the screen not covered by notches or rounded corners, in pixels from the bottom-left.
    static Rect safeArea();
    static void SetSafeArea(const Rect& area);  // tests; an empty rect means the whole screen
    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation value);
    // The device's physical orientation (Portrait on the desktop; tests turn it).
    static DeviceOrientation deviceOrientation();
    static void SetDeviceOrientation(DeviceOrientation value);
    // Which orientations the application lets the screen rotate to: portrait only by default.
    static bool autorotateToPortrait();
    static bool autorotateToPortraitUpsideDown();
    static bool autorotateToLandscapeLeft();
    static bool autorotateToLandscapeRight();
    static void SetAutorotation(bool portrait, bool portraitUpsideDown, bool landscapeLeft,
                                bool landscapeRight);
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
};

}  // namespace engine
