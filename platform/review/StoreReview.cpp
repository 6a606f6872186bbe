#include "platform/review/StoreReview.h"

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/HostState.h"
#include "platform/RecordedCalls.h"
#include "platform/SdkRecord.h"

namespace platform::review {
namespace {

RecordedCalls<Call>& Recorded() {
    static RecordedCalls<Call> calls;
    return calls;
}

}  // namespace

bool StoreReview::OpenStorePage(std::string_view url) {
    const bool opened = engine::Application::OpenURL(url);
    static SdkRecord file("review");
    file.Append({{"kind", "openStorePage"}, {"url", url}, {"opened", opened}});
    Recorded().Push({"openStorePage", std::string(url), opened});
    return opened;
}

std::vector<Call> StoreReview::Calls() { return Recorded().Snapshot(); }
void StoreReview::ClearCalls() { Recorded().Clear(); }

namespace {
// The stand-in's record and answers belong to one host's run: the next host finds them as a new process.
const engine::ResetWithHost resetWithHost{[] { StoreReview::ClearCalls(); }};
}  // namespace

}  // namespace platform::review
