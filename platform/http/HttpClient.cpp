#include "platform/http/HttpClient.h"

#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include <curl/curl.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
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
    static std::once_flag globalInit;
    std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) return Failure("libcurl could not start a transfer");
    std::pair<std::string, std::size_t> body{std::string(), maxBytes};
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    // Links come from settings and remote documents: nothing but the web, and no more than a few hops.
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);  // worker threads: no alarm signals
    curl_easy_setopt(curl.get(), CURLOPT_USERAGENT, "springline");
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &AppendBody);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, errorText);
    if (timeout.count() > 0)
        curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    const CURLcode result = curl_easy_perform(curl.get());
    if (result == CURLE_WRITE_ERROR)
        return Failure(fmt::format("the answer is larger than {} bytes", maxBytes));
    if (result != CURLE_OK) return Failure(errorText[0] ? errorText : curl_easy_strerror(result));
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    Response response;
    response.status = static_cast<int>(status);
    response.text = std::move(body.first);
    return response;
}

std::vector<Call> HttpClient::Calls() { return Recorded().Snapshot(); }
void HttpClient::ClearCalls() { Recorded().Clear(); }

}  // namespace platform::http
