/*
 * Passes typed saves, loads and deletes to the engine's Preferences under the caller's own key,
 * with booleans stored as the integers 1 and 0.
 */
#include "toolkit/MyPrefs.h"

#include "engine/storage/Preferences.h"

namespace TovariUtilities {

using engine::Preferences;

void MyPrefs::SaveInt(std::string_view key, int value) { Preferences::SetInt(key, value); }
void MyPrefs::SaveFloat(std::string_view key, float value) { Preferences::SetFloat(key, value); }
void MyPrefs::SaveString(std::string_view key, std::string_view value) { Preferences::SetString(key, value); }
void MyPrefs::SaveBool(std::string_view key, bool value) { Preferences::SetInt(key, value ? 1 : 0); }

int MyPrefs::LoadInt(std::string_view key, int defaultValue) {
    return Preferences::GetInt(key, defaultValue);
}
float MyPrefs::LoadFloat(std::string_view key, float defaultValue) {
    return Preferences::GetFloat(key, defaultValue);
}
std::string MyPrefs::LoadString(std::string_view key, std::string_view defaultValue) {
    return Preferences::GetString(key, defaultValue);
}
bool MyPrefs::LoadBool(std::string_view key, bool defaultValue) {
    // Only a stored 1 reads as true, so a 2 written by SaveInt gives false; with nothing stored, a
    // default of true becomes 1 and comes back true.
    return Preferences::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void MyPrefs::Delete(std::string_view key) { Preferences::DeleteKey(key); }
// Clears the engine's preferences as a whole, including values written there without going through
// this class.
void MyPrefs::DeleteAll() { Preferences::DeleteAll(); }

}  // namespace TovariUtilities
