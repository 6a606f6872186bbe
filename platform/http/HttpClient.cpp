#include "platform/http/HttpClient.h"

#include <dlfcn.h>

#include <memory>
#include <thread>
#include <type_traits>
#include <utility>

#include <curl/curl.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/HostState.h"
#include "engine/core/Log.h"
#include "platform/RecordedCalls.h"
#include "platform/SdkRecord.h"

namespace platform::http {
namespace {

RecordedCalls<Call>& Recorded() {
    static RecordedCalls<Call> calls;
    return calls;
}

SdkRecord& File() {
    static SdkRecord file("http");
    return file;
}

Response Failure(std::string error) {
    Response response;
    response.isNetworkError = true;
    response.error = std::move(error);
    return response;
}

// libcurl is loaded on the first transfer, not linked: most runs fetch nothing (as shipped, no remote
// document is named and no house ad is shown), and linking it mapped some thirty more libraries (TLS,
// LDAP, SSH, IDN) into every run, megabytes of memory and milliseconds of start-up for nothing.
struct Curl {
    CURL* (*easyInit)() = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
    CURLcode (*setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*perform)(CURL*) = nullptr;
    CURLcode (*getinfo)(CURL*, CURLINFO, ...) = nullptr;
    const char* (*strerror)(CURLcode) = nullptr;
    std::string error;  // why it is not there; then every transfer fails with it
};

const Curl& LoadCurl() {
    static const Curl api = [] {
        Curl loaded;
        // Kept for the rest of the process: transfers may run on any thread until it ends.
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            loaded.error = std::string("libcurl could not be loaded: ") + dlerror();
            engine::Log::Error("HttpClient: {}; nothing is fetched", loaded.error);
            return loaded;
        }
        auto find = [library](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
            return function != nullptr;
        };
        CURLcode (*globalInit)(long) = nullptr;
        if (!(find(globalInit, "curl_global_init") && find(loaded.easyInit, "curl_easy_init") &&
              find(loaded.easyCleanup, "curl_easy_cleanup") && find(loaded.setopt, "curl_easy_setopt") &&
              find(loaded.perform, "curl_easy_perform") && find(loaded.getinfo, "curl_easy_getinfo") &&
              find(loaded.strerror, "curl_easy_strerror"))) {
            loaded.error = "the libcurl found lacks the functions used";
            engine::Log::Error("HttpClient: {}; nothing is fetched", loaded.error);
            return loaded;
        }
        if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            loaded.error = "libcurl could not be initialised";
            engine::Log::Error("HttpClient: {}; nothing is fetched", loaded.error);
        }
        return loaded;
    }();
    return api;
}

std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* target) {
    auto& [body, limit] = *static_cast<std::pair<std::string, std::size_t>*>(target);
    const std::size_t bytes = size * count;
    if (body.size() + bytes > limit) return 0;  // aborts the transfer
    body.append(data, bytes);
    return bytes;
}

}  // namespace

std::shared_ptr<const Request> HttpClient::Get(std::string url) {
    auto request = std::make_shared<Request>();
    request->url = std::move(url);
    File().Append({{"kind", "get"}, {"url", request->url}});
    auto finish = [](const std::shared_ptr<Request>& request, Response response) {
        request->response = std::move(response);
        const auto& result = request->response;
        nlohmann::ordered_json line = {{"kind", "response"}, {"url", request->url}};
        if (result.isNetworkError)
            line["error"] = result.error;
        else
            line["status"] = result.status;
        File().Append(line);
        Recorded().Push({request->url, result.isNetworkError, result.status});
        request->done.store(true, std::memory_order_release);
    };
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
        finish(request, Failure("the network is not reachable"));
        return request;
    }
    // Detached: the handle keeps the request alive, and the transfer's time-out bounds the wait.
    std::thread([request, finish] {
        finish(request, Fetch(request->url, std::chrono::seconds(timeoutSeconds), maxAnswerBytes));
    }).detach();
    return request;
}

Response HttpClient::Fetch(const std::string& url, std::chrono::milliseconds timeout, std::size_t maxBytes) {
    const Curl& api = LoadCurl();
    if (!api.error.empty()) return Failure(api.error);
    std::unique_ptr<CURL, void (*)(CURL*)> curl(api.easyInit(), api.easyCleanup);
    if (!curl) return Failure("libcurl could not start a transfer");
    std::pair<std::string, std::size_t> body{std::string(), maxBytes};
    char errorText[CURL_ERROR_SIZE] = {};
    api.setopt(curl.get(), CURLOPT_URL, url.c_str());
    // Links come from settings and remote documents: nothing but the web, and no more than a few hops.
    api.setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    api.setopt(curl.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    api.setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
    api.setopt(curl.get(), CURLOPT_MAXREDIRS, 3L);
    api.setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);  // worker threads: no alarm signals
    api.setopt(curl.get(), CURLOPT_USERAGENT, "springline");
    api.setopt(curl.get(), CURLOPT_WRITEFUNCTION, &AppendBody);
    api.setopt(curl.get(), CURLOPT_WRITEDATA, &body);
    api.setopt(curl.get(), CURLOPT_ERRORBUFFER, errorText);
    if (timeout.count() > 0) api.setopt(curl.get(), CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    const CURLcode result = api.perform(curl.get());
    if (result == CURLE_WRITE_ERROR)
        return Failure(fmt::format("the answer is larger than {} bytes", maxBytes));
    if (result != CURLE_OK) return Failure(errorText[0] ? errorText : api.strerror(result));
    long status = 0;
    api.getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    Response response;
    response.status = static_cast<int>(status);
    response.text = std::move(body.first);
    return response;
}

std::vector<Call> HttpClient::Calls() { return Recorded().Snapshot(); }
void HttpClient::ClearCalls() { Recorded().Clear(); }

namespace {
// The stand-in's record and answers belong to one host's run: the next host finds them as a new process.
const engine::ResetWithHost resetWithHost{[] { HttpClient::ClearCalls(); }};
}  // namespace

}  // namespace platform::http
