// A tiny HTTP server on 127.0.0.1 and an ephemeral port, for tests of code that makes GET requests: it
// answers every request with the response set last (status, body, and a delay before answering), one
// connection at a time, and counts the requests. Started by the constructor, stopped by the destructor;
// nothing reaches outside the machine.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace engine::testing {

// Answers come from one worker thread, which runs Serve and hands each accepted connection to
// Answer, while the test thread sets the response and reads the counter. The two threads share
// response and stopping under the mutex, and the request count as an atomic. The destructor sets
// stopping, wakes a delayed answer and joins the worker before it closes the listener, so the
// worker does not poll a closed descriptor.
class LocalHttpServer {
public:
    struct Response {
        int status = 200;
        std::string body;
        std::chrono::milliseconds delay{0};
    };

    LocalHttpServer() {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        if (listener < 0) throw std::runtime_error("socket failed");
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port; getsockname below reads back which one, for
        // Url.
        address.sin_port = 0;
        if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener, 8) != 0) {
            ::close(listener);
            throw std::runtime_error("bind or listen failed");
        }
        socklen_t length = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        // Started last: a throw above leaves no thread to join, and the worker finds the listener
        // already set.
        worker = std::thread([this] { Serve(); });
    }
    ~LocalHttpServer() {
        {
            // Set under the lock, so Answer cannot check stopping, miss the notification and then
            // sleep through its whole delay.
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        worker.join();
        ::close(listener);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string Url(const std::string& path = "/config.json") const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    // Applies to answers not yet begun: a request already waiting out its delay holds its own
    // copy.
    void Respond(Response next) {
        std::lock_guard lock(mutex);
        response = std::move(next);
    }
    void Respond(int status, std::string body, std::chrono::milliseconds delay = {}) {
        Respond(Response{status, std::move(body), delay});
    }
    int Requests() const { return requests.load(); }

private:
    void Serve() {
        for (;;) {
            {
                std::lock_guard lock(mutex);
                if (stopping) return;
            }
            pollfd waiting{listener, POLLIN, 0};
            // The 20 ms timeout brings the loop back to the stopping check even when nobody
            // connects.
            if (::poll(&waiting, 1, 20) <= 0) continue;
            const int client = ::accept(listener, nullptr, nullptr);
            if (client < 0) continue;
            Answer(client);
            ::close(client);
        }
    }

    // The early returns leave the client without a full answer; Serve closes the socket after each
    // of them.
    void Answer(int client) {
        std::string request;
        char buffer[4096];
        // The blank line that ends the headers may arrive split over several reads, so the search
        // covers everything received so far.
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd readable{client, POLLIN, 0};
            if (::poll(&readable, 1, 1000) <= 0) return;
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) return;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        // Counted before the delay, so a test can see a request whose answer is still pending.
        ++requests;
        Response now;
        {
            std::unique_lock lock(mutex);
            now = response;
            // A stop ends the wait, so a test never waits out a long delay.
            if (wake.wait_for(lock, now.delay, [this] { return stopping; })) return;
        }
        const std::string head = "HTTP/1.1 " + std::to_string(now.status) + " Status\r\nContent-Type: " +
                                 "application/json\r\nContent-Length: " + std::to_string(now.body.size()) +
                                 "\r\nConnection: close\r\n\r\n";
        const std::string bytes = head + now.body;
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            // send may take part of the bytes, hence the loop; MSG_NOSIGNAL turns a client that
            // hung up into an error return instead of a SIGPIPE that would end the test process.
            const ssize_t wrote = ::send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (wrote <= 0) return;
            sent += static_cast<std::size_t>(wrote);
        }
    }

    int listener = -1;
    int port = 0;
    std::thread worker;
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    Response response;
    std::atomic<int> requests{0};
};

}  // namespace engine::testing
