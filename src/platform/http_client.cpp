#include "platform/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

namespace lumok::platform {
namespace {

constexpr long kMostRedirects = 5;
constexpr char kAllowedProtocols[] = "http,https";

struct EasyCleanup {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

struct HeaderListCleanup {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

struct Transfer {
    const HttpRequest* request = nullptr;
    HttpResponse* response = nullptr;
};

std::size_t TakeBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    std::string& body = transfer.response->body;
    body.append(data, bytes);
    const std::size_t limit = transfer.request->byteLimit ? transfer.request->byteLimit(body) : body.size();
    if (body.size() > limit) {
        body.resize(limit);
        transfer.response->cut = true;
        return CURL_WRITEFUNC_ERROR;  // ends the transfer: nothing more is read
    }
    return bytes;
}

bool InitialiseCurl() {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return initialised;
}

HttpFailure FailureOf(CURLcode code) {
    switch (code) {
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
        case CURLE_WEIRD_SERVER_REPLY:
            return HttpFailure::transfer;
        default:
            return HttpFailure::connection;
    }
}

long Milliseconds(std::chrono::milliseconds duration) { return static_cast<long>(duration.count()); }

}  // namespace

HttpResponse HttpGet(const HttpRequest& request) {
    HttpResponse response;
    const std::unique_ptr<CURL, EasyCleanup> handle(InitialiseCurl() ? curl_easy_init() : nullptr);
    if (!handle) {
        response.failure = HttpFailure::client;
        response.reason = "the HTTP client could not be started";
        return response;
    }
    // The caches of any proxy on the way are asked not to answer from their store.
    std::unique_ptr<curl_slist, HeaderListCleanup> headers(curl_slist_append(nullptr, "Cache-Control: no-cache"));
    headers.reset(curl_slist_append(headers.release(), "Pragma: no-cache"));
    char error[CURL_ERROR_SIZE] = {};
    Transfer transfer{&request, &response};
    CURL* curl = handle.get();
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_USERAGENT, request.userAgent.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMostRedirects);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(request.limits.connect));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, Milliseconds(request.limits.whole));
    // Less than a byte a second for the stall time counts as stalled.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(
        curl, CURLOPT_LOW_SPEED_TIME,
        std::max(1L, static_cast<long>(std::chrono::ceil<std::chrono::seconds>(request.limits.stall).count())));
    // A server may compress its answer unasked; what libcurl can decode is asked for and decoded.
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, TakeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    if (code != CURLE_OK && !(code == CURLE_WRITE_ERROR && response.cut)) {
        response.failure = FailureOf(code);
        response.reason = error[0] != '\0' ? error : curl_easy_strerror(code);
        // Microseconds from the start to the connection made (its TLS handshake too), 0 for none.
        curl_off_t connected = 0;
        curl_off_t total = 0;
        curl_easy_getinfo(curl, CURLINFO_PRETRANSFER_TIME_T, &connected);
        curl_easy_getinfo(curl, CURLINFO_TOTAL_TIME_T, &total);
        if (code == CURLE_OPERATION_TIMEDOUT && connected > 0) {
            // The address was reached: it was the answer that stopped coming.
            response.failure = HttpFailure::stalled;
            std::array<char, 64> after{};
            std::snprintf(after.data(), after.size(), "%.1f", static_cast<double>(total - connected) / 1e6);
            response.reason = "the answer stopped " + std::string(after.data()) +
                              " s after the connection was made: " + response.reason;
        }
    }
    return response;
}

}  // namespace lumok::platform
