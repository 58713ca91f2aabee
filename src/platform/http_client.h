#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace lumok::platform {

// How long a request may take before it is given up.
struct HttpTimeLimits {
    std::chrono::milliseconds connect{15000};  // to make the connection
    std::chrono::milliseconds stall{20000};    // without a byte arriving
    std::chrono::milliseconds whole{60000};    // for the whole request, redirects included
};

struct HttpRequest {
    std::string url;
    std::string userAgent;
    // The most of the body that is kept, asked again as the body grows (so that the first bytes can
    // decide); the transfer ends as soon as the body passes it.
    std::function<std::size_t(std::string_view bodySoFar)> byteLimit;
    HttpTimeLimits limits{};
};

enum class HttpFailure {
    none,        // an answer came, of any status
    client,      // the HTTP client could not be set up
    connection,  // no connection (refused, unknown host, certificate, time limit, too many redirects)
    transfer,    // the answer broke off (shorter than announced, connection reset)
    stalled,     // the connection was made, and the answer stopped coming (no more bytes in time)
};

struct HttpResponse {
    HttpFailure failure = HttpFailure::none;
    long status = 0;     // of the last answer, after redirects
    std::string body;    // up to the byte limit
    bool cut = false;    // the body passed the byte limit and was cut there
    std::string reason;  // why it failed, for a person
};

// GET through a direct connection (no proxy) without caches, following at most 5 redirects to http
// and https addresses only; https with the peer's certificate and host name verified.
HttpResponse HttpGet(const HttpRequest& request);

}  // namespace lumok::platform
