#include "platform/http/HttpClient.h"

#include <netdb.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <thread>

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

struct Target {
    std::string host;
    std::string port = "80";
    std::string path = "/";
};

// Only plain http: a tracking link over https needs a TLS client this stand-in does not carry.
bool ParseUrl(std::string_view url, Target& target, std::string& error) {
    constexpr std::string_view scheme = "http://";
    if (!url.starts_with(scheme)) {
        error = "unsupported link (only http:// is fetched)";
        return false;
    }
    url.remove_prefix(scheme.size());
    const auto slash = url.find_first_of("/?#");
    std::string_view authority = url.substr(0, slash);
    if (slash != std::string_view::npos) {
        target.path = std::string(url.substr(slash));
        if (target.path.front() != '/') target.path.insert(0, "/");
        if (const auto hash = target.path.find('#'); hash != std::string::npos) target.path.resize(hash);
    }
    if (authority.find('@') != std::string_view::npos) {
        error = "links with user information are not fetched";
        return false;
    }
    if (const auto colon = authority.rfind(':'); colon != std::string_view::npos) {
        target.port = std::string(authority.substr(colon + 1));
        authority = authority.substr(0, colon);
    }
    target.host = std::string(authority);
    if (target.host.empty() || target.port.empty()) {
        error = "no host in the link";
        return false;
    }
    for (const char c : target.path + target.host) {
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) {
            error = "the link holds spaces or control characters";
            return false;
        }
    }
    return true;
}

Response Fetch(const std::string& url) {
    Target target;
    std::string error;
    if (!ParseUrl(url, target, error)) return Failure(error);

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (const int result = getaddrinfo(target.host.c_str(), target.port.c_str(), &hints, &found); result != 0)
        return Failure(std::string("cannot resolve host: ") + gai_strerror(result));
    int socket = -1;
    for (addrinfo* address = found; address && socket < 0; address = address->ai_next) {
        socket = ::socket(address->ai_family, address->ai_socktype, address->ai_protocol);
        if (socket < 0) continue;
        timeval timeout{HttpClient::timeoutSeconds, 0};
        setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        if (connect(socket, address->ai_addr, address->ai_addrlen) != 0) {
            close(socket);
            socket = -1;
        }
    }
    freeaddrinfo(found);
    if (socket < 0) return Failure("cannot connect to " + target.host + ":" + target.port);

    const std::string request = "GET " + target.path + " HTTP/1.0\r\nHost: " + target.host +
                                "\r\nUser-Agent: springline\r\nConnection: close\r\n\r\n";
    std::size_t sent = 0;
    while (sent < request.size()) {
        const ssize_t wrote = send(socket, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (wrote <= 0) {
            close(socket);
            return Failure("sending the request failed");
        }
        sent += static_cast<std::size_t>(wrote);
    }
    std::string answer;
    char buffer[4096];
    constexpr std::size_t maxAnswerBytes = 1 << 20;
    while (answer.size() < maxAnswerBytes) {
        const ssize_t got = recv(socket, buffer, sizeof buffer, 0);
        if (got < 0) {
            close(socket);
            return Failure("no answer in time");
        }
        if (got == 0) break;
        answer.append(buffer, static_cast<std::size_t>(got));
    }
    close(socket);

    Response response;
    const auto headerEnd = answer.find("\r\n\r\n");
    int status = 0;
    if (!answer.starts_with("HTTP/") || headerEnd == std::string::npos ||
        std::sscanf(answer.c_str(), "HTTP/%*s %d", &status) != 1)
        return Failure("the answer is not HTTP");
    response.status = status;
    response.text = answer.substr(headerEnd + 4);
    return response;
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
    // Detached: the handle keeps the request alive, and a socket time-out bounds the wait.
    std::thread([request, finish] { finish(request, Fetch(request->url)); }).detach();
    return request;
}

std::vector<Call> HttpClient::Calls() { return Recorded().Snapshot(); }
void HttpClient::ClearCalls() { Recorded().Clear(); }

}  // namespace platform::http
