/*
 * Parse turns a link into a Draft without side effects, and Compose uses that Draft to decide
 * whether to hand the link to the opener. Refused links are recorded too, with opened false, so
 * the record shows each attempt.
 */
#include "platform/mail/Mailer.h"

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/HostState.h"
#include "engine/core/Log.h"
#include "platform/RecordedCalls.h"
#include "platform/SdkRecord.h"
#include "platform/http/UrlEncoding.h"

namespace platform::mail {
namespace {

constexpr std::string_view scheme = "mailto:";

RecordedCalls<Call>& Recorded() {
    static RecordedCalls<Call> calls;
    return calls;
}

}  // namespace

Draft Mailer::Parse(std::string_view url) {
    Draft draft;
    if (!url.starts_with(scheme)) return draft;
    url.remove_prefix(scheme.size());
    const auto query = url.find('?');
    // Without a "?" the query position is npos, and substr then takes the whole rest as the
    // address.
    draft.to = http::PercentDecode(url.substr(0, query));
    draft.valid = !draft.to.empty();
    if (query == std::string_view::npos) return draft;
    std::string_view fields = url.substr(query + 1);
    // The fields are split on raw "&" and "=" before decoding, so escaped ones stay in the value:
    // "subject=A%26B&body=C" gives the subject "A&B" and the body "C". A repeated field keeps its
    // last value, and unknown names are ignored.
    while (!fields.empty()) {
        const auto end = fields.find('&');
        const std::string_view field = fields.substr(0, end);
        const auto equals = field.find('=');
        const std::string name = http::PercentDecode(field.substr(0, equals));
        const std::string value =
            equals == std::string_view::npos ? std::string() : http::PercentDecode(field.substr(equals + 1));
        if (name == "subject") draft.subject = value;
        if (name == "body") draft.body = value;
        if (end == std::string_view::npos) break;
        fields.remove_prefix(end + 1);
    }
    return draft;
}

bool Mailer::Compose(std::string_view url) {
    const Draft draft = Parse(url);
    bool opened = false;
    // The opener gets the link as given, still encoded; the decoded parts are for the record.
    if (draft.valid)
        opened = engine::Application::OpenURL(url);
    else
        engine::Log::Warning("Mailer.Compose: not a mail link with an address, nothing opened");
    static SdkRecord file("mail");
    file.Append({{"kind", "compose"},
                 {"url", url},
                 {"to", draft.to},
                 {"subject", draft.subject},
                 {"body", draft.body},
                 {"opened", opened}});
    Recorded().Push({"compose", std::string(url), draft, opened});
    return opened;
}

std::vector<Call> Mailer::Calls() { return Recorded().Snapshot(); }
void Mailer::ClearCalls() { Recorded().Clear(); }

namespace {
// The stand-in's record and answers belong to one host's run: the next host finds them as a new process.
const engine::ResetWithHost resetWithHost{[] { Mailer::ClearCalls(); }};
}  // namespace

}  // namespace platform::mail
