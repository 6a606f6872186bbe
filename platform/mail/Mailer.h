// Mailer stand-in: the phone's mail composer, opened on a "mailto:" link with the address, subject and body
// filled in. The link goes to the desktop's opener (engine::Application::OpenURL, which opens nothing in
// headless runs). Every request is recorded with the link as given and its parts as a composer reads them
// (percent-decoded), in memory and as one JSON line in <data>/sdk/mail.jsonl.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::mail {

// What a mail composer fills in from a "mailto:" link.
struct Draft {
    std::string to;
    std::string subject;
    std::string body;
    bool valid = false;  // a "mailto:" link with an address

    bool operator==(const Draft&) const = default;
};

struct Call {
    std::string kind;  // "compose"
    std::string url;
    Draft draft;
    bool opened = false;

    bool operator==(const Call&) const = default;
};

class Mailer {
public:
    // Reads a link as a composer does: "mailto:" then the address, then optional "?" and "&"-separated
    // fields; names and values percent-decoded. A raw "&" inside a value therefore ends that value.
    static Draft Parse(std::string_view url);
    // Opens the composer; false when the link is not a mail link or the opener could not take it.
    static bool Compose(std::string_view url);

    static std::vector<Call> Calls();
    static void ClearCalls();
};

}  // namespace platform::mail
