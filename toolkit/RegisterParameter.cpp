/*
 * Binds each kind of saved value to its matching pair of store calls, and turns the stored text of
 * 64-bit values back into numbers. A constructor fills value from the store without raising the
 * event; after that GetValue answers from memory. Each SetValue drops an equal value first, then
 * hands ChangeTo a lambda that writes under the parameter's key, so the event and the write keep
 * one order for every kind.
 */
#include "toolkit/RegisterParameter.h"

#include <charconv>

#include "toolkit/MyPrefs.h"

namespace TovariUtilities {
namespace {

// Signed decimal with optional surrounding white space and a leading '+'; anything else is not a number.
std::int64_t ParseLongOrZero(std::string_view text) {
    auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // std::from_chars takes a minus sign but no plus, so one plus is dropped here: "+5" parses as
    // 5. "+-5" keeps its plus and fails below, as does a lone "+".
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    std::int64_t parsed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The whole text has to be consumed: "12a" stops at the a and gives 0, and so does a number
    // too large for 64 bits.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return 0;
    return parsed;
}

}  // namespace

// Each kind reads its value in its own constructor: a base constructor can't reach the kind's LoadValue.

RegisterIntParameter::RegisterIntParameter(std::string key, int defaultValue)
    : RegisterParameter(std::move(key)) {
    value = LoadValue(defaultValue);
}
int RegisterIntParameter::LoadValue(int defaultValue) { return MyPrefs::LoadInt(key, defaultValue); }
void RegisterIntParameter::SetValue(int newValue) {
    if (newValue == value) return;
    // The lambda is given value as it stands after the listeners ran. If a listener answers a
    // change from 1 to 2 by setting 3, the inner call saves 3 and the outer one saves 3 again, not
    // 2.
    ChangeTo(newValue, [this](int v) { MyPrefs::SaveInt(key, v); });
}

RegisterLongParameter::RegisterLongParameter(std::string key, std::int32_t defaultValue)
    : RegisterParameter(std::move(key)) {
    value = LoadValue(defaultValue);
}
std::int64_t RegisterLongParameter::LoadValue(std::int64_t defaultValue) {
    return ParseLongOrZero(MyPrefs::LoadString(key, std::to_string(defaultValue)));
}
void RegisterLongParameter::SetValue(std::int64_t newValue) {
    if (newValue == value) return;
    ChangeTo(newValue, [this](std::int64_t v) { MyPrefs::SaveString(key, std::to_string(v)); });
}

RegisterFloatParameter::RegisterFloatParameter(std::string key, float defaultValue)
    : RegisterParameter(std::move(key)) {
    value = LoadValue(defaultValue);
}
float RegisterFloatParameter::LoadValue(float defaultValue) { return MyPrefs::LoadFloat(key, defaultValue); }
void RegisterFloatParameter::SetValue(float newValue) {
    // Zero and minus zero compare equal, so switching between them neither raises the event nor
    // writes.
    if (newValue == value) return;
    ChangeTo(newValue, [this](float v) { MyPrefs::SaveFloat(key, v); });
}

RegisterStringParameter::RegisterStringParameter(std::string key, std::string defaultValue)
    : RegisterParameter(std::move(key)) {
    value = LoadValue(std::move(defaultValue));
}
std::string RegisterStringParameter::LoadValue(std::string defaultValue) {
    return MyPrefs::LoadString(key, defaultValue);
}
void RegisterStringParameter::SetValue(std::string newValue) {
    if (newValue == value) return;
    ChangeTo(std::move(newValue), [this](const std::string& v) { MyPrefs::SaveString(key, v); });
}

RegisterBoolParameter::RegisterBoolParameter(std::string key, bool defaultValue)
    : RegisterParameter(std::move(key)) {
    value = LoadValue(defaultValue);
}
bool RegisterBoolParameter::LoadValue(bool defaultValue) { return MyPrefs::LoadBool(key, defaultValue); }
void RegisterBoolParameter::SetValue(bool newValue) {
    if (newValue == value) return;
    ChangeTo(newValue, [this](bool v) { MyPrefs::SaveBool(key, v); });
}

}  // namespace TovariUtilities
