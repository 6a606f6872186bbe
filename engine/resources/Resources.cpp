#include "engine/resources/Resources.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/HostState.h"
#include "engine/core/Log.h"

#ifndef SPRINGLINE_RESOURCE_DIR
#define SPRINGLINE_RESOURCE_DIR "resources"
#endif
// The installed layout: from the folder of the executable to the resources installed with it.
#ifndef SPRINGLINE_INSTALLED_RESOURCES
#define SPRINGLINE_INSTALLED_RESOURCES "../share/springline/resources"
#endif
// The build folder: a program running from inside it may fall back to the source tree's resources.
#ifndef SPRINGLINE_BUILD_DIR
#define SPRINGLINE_BUILD_DIR ""
#endif

namespace engine {
namespace {

constexpr std::string_view settingsExtension = ".json";

struct ResourceState {
    std::mutex mutex;
    std::filesystem::path rootOverride;
    // Keyed by type and the lexically normal file path, so "A//B" and "A/B" share one object. Entries are
    // never replaced, so an address handed out stays valid until ClearCache.
    std::map<std::pair<std::type_index, std::string>, std::unique_ptr<detail::CachedAsset>> settings;
    std::vector<std::function<void()>> cacheClearedListeners;
};

ResourceState& State() {
    static ResourceState state;
    static const bool resetWithHost = [] {
        HostState::OnHostEndAfterHolders([] {
            Resources::ClearCache();
            std::lock_guard lock(state.mutex);
            state.rootOverride.clear();
        });
        return true;
    }();
    (void)resetWithHost;
    return state;
}

// Paths may come from outside input; show control bytes (a NUL above all) as escapes in the log line.
std::string Printable(std::string_view text) {
    std::string out;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            out += fmt::format("\\x{:02x}", byte);
        } else {
            out += c;
        }
    }
    return out;
}

bool HasParentStep(std::string_view path) {
    while (true) {
        auto slash = path.find('/');
        if (path.substr(0, slash) == "..") return true;
        if (slash == std::string_view::npos) return false;
        path.remove_prefix(slash + 1);
    }
}

// Why a resource path may not be used, or nullptr. Lexical only: the resource folder is ours, so a
// symbolic link inside it is trusted.
const char* RejectionReason(std::string_view relativePath, std::string_view extension) {
    if (relativePath.empty()) return "empty path";
    if (relativePath.find('\0') != std::string_view::npos || extension.find('\0') != std::string_view::npos) {
        return "contains a NUL byte";
    }
    if (relativePath.find('\\') != std::string_view::npos || extension.find('\\') != std::string_view::npos) {
        return "contains a backslash";
    }
    if (extension.find('/') != std::string_view::npos) return "extension contains a slash";
    if (relativePath.front() == '/') return "absolute path";
    // The path alone and with its extension: "a/." + "." must not become "a/..".
    std::string whole = std::string(relativePath) + std::string(extension);
    if (HasParentStep(relativePath) || HasParentStep(whole)) return "leaves the resource folder (\"..\")";
    return nullptr;
}

bool IsWithin(const std::filesystem::path& path, const std::filesystem::path& folder) {
    std::error_code error;
    const auto canonicalPath = std::filesystem::weakly_canonical(path, error);
    if (error) return false;
    const auto canonicalFolder = std::filesystem::weakly_canonical(folder, error);
    if (error || canonicalFolder.empty()) return false;
    const auto relative = canonicalPath.lexically_relative(canonicalFolder);
    return !relative.empty() && *relative.begin() != "..";
}

// Beside the executable when it is installed (bin/ and share/springline/resources under one prefix);
// for a program run from its build folder, the source tree's resources/. An installed copy never
// reaches into the tree it was built from, so a broken install shows as missing resources, not as a
// program that works only on the machine that built it.
std::filesystem::path DefaultRoot() {
    static const std::filesystem::path root = [] {
        std::error_code error;
        // Linux names the running executable here; where it cannot be read, the build tree is the best guess.
        const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
        if (error) return std::filesystem::path(SPRINGLINE_RESOURCE_DIR);
        const auto installed = (executable.parent_path() / SPRINGLINE_INSTALLED_RESOURCES).lexically_normal();
        if (std::filesystem::is_directory(installed, error)) return installed;
        if (IsWithin(executable, SPRINGLINE_BUILD_DIR)) return std::filesystem::path(SPRINGLINE_RESOURCE_DIR);
        Log::Warning(
            "Resources: no resource folder at {}; the program runs without its settings, sounds and "
            "sprites (set SPRINGLINE_RESOURCES to the folder to use)",
            installed.string());
        return installed;
    }();
    return root;
}

}  // namespace

std::filesystem::path Resources::Root() {
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        if (!state.rootOverride.empty()) return state.rootOverride;
    }
    if (const char* fromEnvironment = std::getenv("SPRINGLINE_RESOURCES");
        fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    return DefaultRoot();
}

void Resources::SetRoot(std::filesystem::path root) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.rootOverride = std::move(root);
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view relativePath,
                                                        std::string_view extension) {
    if (const char* reason = RejectionReason(relativePath, extension)) {
        Log::Warning("Resources: rejected resource path \"{}{}\": {}", Printable(relativePath),
                     Printable(extension), reason);
        return std::nullopt;
    }
    auto file = (Root() / (std::string(relativePath) + std::string(extension))).lexically_normal();
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    return file;
}

bool Resources::Exists(std::string_view relativePath, std::string_view extension) {
    return Resolve(relativePath, extension).has_value();
}

void* Resources::LoadErased(std::type_index type, std::string_view path, CachedFactory factory,
                            bool confidential) {
    std::string_view extension = settingsExtension;
    if (path.size() > extension.size() && path.ends_with(extension)) extension = {};
    auto file = Resolve(path, extension);
    if (!file) return nullptr;

    auto& state = State();
    std::pair key{type, file->string()};
    {
        std::lock_guard lock(state.mutex);
        if (auto it = state.settings.find(key); it != state.settings.end()) return it->second->Object();
    }

    // Read and parse outside the lock: a from_json may load another asset.
    auto asset = factory();
    std::ifstream stream(*file, std::ios::binary);
    std::string text;
    if (stream.is_open()) {
        text.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    }
    std::string fault;
    if (!stream.is_open() || stream.bad()) {
        fault = "it could not be read";
    } else {
        try {
            asset->Read(ParseSettingsText(text));
        } catch (const SettingsFieldError& error) {
            fault = confidential ? fmt::format("field \"{}\": {}", error.FieldPath(), error.Reason())
                                 : error.what();
        } catch (const std::exception& error) {
            // Our own parse and field errors carry no file content; anything else from a from_json might.
            fault = confidential && !dynamic_cast<const SettingsParseError*>(&error) ? "a field is unusable"
                                                                                     : error.what();
        } catch (...) {
            fault = "a field is unusable";
        }
    }
    if (!fault.empty()) {
        // A half-read struct would mix file values with defaults: start again from the defaults.
        asset = factory();
        Log::Warning("Resources: settings file {} is unusable, using defaults: {}", file->string(), fault);
    }

    std::lock_guard lock(state.mutex);
    // Another thread may have loaded the same asset meanwhile; the first one stored wins.
    auto stored = state.settings.try_emplace(std::move(key), std::move(asset)).first;
    return stored->second->Object();
}

void Resources::ClearCache() {
    auto& state = State();
    std::map<std::pair<std::type_index, std::string>, std::unique_ptr<detail::CachedAsset>> released;
    std::vector<std::function<void()>> listeners;
    {
        std::lock_guard lock(state.mutex);
        released.swap(state.settings);
        listeners = state.cacheClearedListeners;
    }
    for (const auto& listener : listeners) listener();
}

void Resources::AddCacheClearedListener(std::function<void()> listener) {
    if (!listener) return;
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.cacheClearedListeners.push_back(std::move(listener));
}

}  // namespace engine
