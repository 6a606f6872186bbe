// MyPrefs: the toolkit's plain front of the preference store. A bool is stored as the integer 1 or 0.
// Nothing here forces a write to disk beyond what the store itself does.
#pragma once

#include <string>
#include <string_view>

namespace TovariUtilities {

class MyPrefs {
public:
    static void SaveInt(std::string_view key, int value);
    static void SaveFloat(std::string_view key, float value);
    static void SaveString(std::string_view key, std::string_view value);
    static void SaveBool(std::string_view key, bool value);

    static int LoadInt(std::string_view key, int defaultValue);
    static float LoadFloat(std::string_view key, float defaultValue);
    static std::string LoadString(std::string_view key, std::string_view defaultValue);
    // True exactly when the stored integer is 1: another stored integer (2, say) reads false.
    static bool LoadBool(std::string_view key, bool defaultValue);

    static void Delete(std::string_view key);
    static void DeleteAll();
};

}  // namespace TovariUtilities
