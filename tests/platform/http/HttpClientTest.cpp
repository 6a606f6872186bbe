// The HTTP stand-in: answers from a local server, the failures a phone's client reports as network errors,
// and percent-encoding both ways.
#include "platform/http/HttpClient.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "platform/http/UrlEncoding.h"
#include "tests/platform/http/LocalHttpServer.h"

namespace {

using platform::http::HttpClient;
using platform::http::Request;

// A copy: the request (and its result) may go as soon as the caller's handle does.
platform::http::Response Wait(const std::shared_ptr<const Request>& request) {
    for (int i = 0; i < 500 && !request->IsDone(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(request->IsDone());
    return request->Result();
}

TEST(HttpClient, AnAnswerOfAnyStatusIsNoNetworkError) {
    for (const int status : {200, 404}) {
        platform_test::LocalHttpServer server(status);
        HttpClient::ClearCalls();
        const auto result = Wait(HttpClient::Get(server.Base() + "/count?a=1#ignored"));
        EXPECT_FALSE(result.isNetworkError) << result.error;
        EXPECT_EQ(result.status, status);
        EXPECT_EQ(result.text, "counted");
        EXPECT_EQ(server.Targets(), std::vector<std::string>{"/count?a=1"})
            << "the fragment stays on the device";
        ASSERT_EQ(HttpClient::Calls().size(), 1u);
        EXPECT_EQ(HttpClient::Calls()[0].status, status);
    }
}

TEST(HttpClient, WhatCannotBeFetchedIsANetworkError) {
    struct Case {
        const char* url;
        const char* error;
    } cases[] = {
        // Nothing here leaves the machine: no name to resolve, only the loopback.
        {"ftp://127.0.0.1/i", "ftp"},
        {"http://127.0.0.1:1/i", "connect"},
        {"http://127.0.0.1/a b", "URL"},
        {"http://", "URL"},
    };
    for (const auto& c : cases) {
        const auto result = Wait(HttpClient::Get(c.url));
        EXPECT_TRUE(result.isNetworkError) << c.url;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << c.url << ": " << result.error;
    }
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    const auto offline = HttpClient::Get("http://127.0.0.1:1/i");
    EXPECT_TRUE(offline->IsDone()) << "offline fails at once";
    EXPECT_TRUE(offline->Result().isNetworkError);
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST(UrlEncoding, EncodesAllButTheUnreservedAndDecodesBack) {
    using platform::http::PercentDecode;
    using platform::http::PercentEncode;
    EXPECT_EQ(PercentEncode("a-z_0.9~"), "a-z_0.9~");
    EXPECT_EQ(PercentEncode("a b+c&d=e?f/g#h%"), "a%20b%2Bc%26d%3De%3Ff%2Fg%23h%25");
    EXPECT_EQ(PercentEncode("a+b@c", "+@"), "a+b@c");
    EXPECT_EQ(PercentEncode("100%", "%"), "100%25") << "a kept '%' would read as an escape";
    EXPECT_EQ(PercentEncode("\xC3\xA9\n"), "%C3%A9%0A");
    EXPECT_EQ(PercentDecode("a%20b%2bc%zz%4"), "a b+c%zz%4");
    EXPECT_EQ(PercentDecode(PercentEncode("Caf\xC3\xA9 & co?")), "Caf\xC3\xA9 & co?");
}

}  // namespace
