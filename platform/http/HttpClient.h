// HttpClient: the simple GET requests the game makes (cross-promotion impressions, the remote
// configuration's document), over libcurl. A request runs on a worker thread of its own and is watched from
// the main thread through its handle (IsDone, then Result). Only http:// and https:// links are fetched, with
// a time-out; an unreachable network fails at once with a network error, as a phone's client reports it.
// Every request and its outcome is recorded in memory and as JSON lines in <data>/sdk/http.jsonl (no bodies:
// they may be large or personal).
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform::http {

struct Response {
    bool isNetworkError = false;  // no answer: bad link, refused, timed out, offline
    std::string error;            // why, when isNetworkError
    int status = 0;               // the HTTP status of an answer
    std::string text;             // the answer's body
};

class Request {
public:
    const std::string& Url() const { return url; }
    // Thread-safe; true once the result is in.
    bool IsDone() const { return done.load(std::memory_order_acquire); }
    // Only after IsDone.
    const Response& Result() const { return response; }

private:
    friend class HttpClient;
    std::string url;
    Response response;
    std::atomic<bool> done{false};
};

struct Call {
    std::string url;
    bool isNetworkError = false;
    int status = 0;
};

class HttpClient {
public:
    static constexpr int timeoutSeconds = 5;
    static constexpr std::size_t maxAnswerBytes = 1 << 20;

    static std::shared_ptr<const Request> Get(std::string url);
    // The same transfer on the calling thread, unrecorded: any answer's status and body (no more than
    // maxBytes), or the network error. No time-out when it is zero.
    static Response Fetch(const std::string& url, std::chrono::milliseconds timeout, std::size_t maxBytes);

    // Finished requests, oldest first.
    static std::vector<Call> Calls();
    static void ClearCalls();
};

}  // namespace platform::http
