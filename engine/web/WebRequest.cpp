#include "engine/web/WebRequest.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include "engine/core/World.h"

namespace qv {
namespace {

constexpr std::size_t kMaxReplyBytes = 4 << 20;
constexpr long kFirstErrorStatus = 400;

std::size_t appendToBody(char* bytes, std::size_t, std::size_t count, void* target) {
    auto& body = *static_cast<std::string*>(target);
    if (body.size() + count > kMaxReplyBytes) return 0;
    body.append(bytes, count);
    return count;
}

std::string escaped(const std::string& text) {
    const std::unique_ptr<char, void (*)(void*)> result(
        curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), curl_free);
    return result.get();
}

std::string encodeForm(const Record& form) {
    std::string body;
    for (const auto& [name, value] : form.fields()) {
        body += fmt::format("{}{}={}", body.empty() ? "" : "&", escaped(name), escaped(value));
    }
    return body;
}

}  // namespace

/// What all transfers share. It is never destroyed, so that a request may outlive any other static.
class WebRequest::Session {
public:
    static Session& get() {
        static Session* const session = new Session;
        return *session;
    }

    CURLM* const transfers = curl_multi_init();
    CURLSH* const cookies = curl_share_init();
    std::filesystem::path certificate;

private:
    Session() {
        curl_share_setopt(cookies, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
        // The transfers share connections already, through the multi handle; with the TLS sessions shared as well,
        // a connection that the server has closed is opened again with a shorter handshake.
        curl_share_setopt(cookies, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
        // Owned by the session rather than by the engine, whose shut-down would otherwise leave later transfers
        // unpolled.
        World::frameBegan().connect(life_, [this] { poll(); });
    }

    Tracked life_;

    void poll() {
        int count = 0;
        curl_multi_perform(transfers, &count);
        while (const CURLMsg* message = curl_multi_info_read(transfers, &count)) {
            WebRequest* request = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
            request->finish(message->data.result);
        }
    }
};

void WebRequest::trustCertificate(const std::filesystem::path& file) {
    Session::get().certificate = file;
}

std::unique_ptr<WebRequest> WebRequest::get(const std::string& url, Callback done) {
    return std::unique_ptr<WebRequest>(new WebRequest(url, std::move(done)));
}

std::unique_ptr<WebRequest> WebRequest::post(const std::string& url, const Record& form, Callback done) {
    auto request = get(url, std::move(done));
    curl_easy_setopt(request->transfer_, CURLOPT_COPYPOSTFIELDS, encodeForm(form).c_str());
    return request;
}

WebRequest::WebRequest(const std::string& url, Callback done) : transfer_(curl_easy_init()), done_(std::move(done)) {
    const Session& session = Session::get();
    curl_easy_setopt(transfer_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(transfer_, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(transfer_, CURLOPT_NOPROXY, std::getenv("no_proxy") ? nullptr : "localhost,127.0.0.1,::1");
    curl_easy_setopt(transfer_, CURLOPT_NOSIGNAL, 1L);
    // Abandoning a transfer must not wait for its name lookup.
    curl_easy_setopt(transfer_, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(transfer_, CURLOPT_PRIVATE, this);
    curl_easy_setopt(transfer_, CURLOPT_WRITEFUNCTION, appendToBody);
    curl_easy_setopt(transfer_, CURLOPT_WRITEDATA, &body_);
    // Naming no file is what switches cookies on.
    curl_easy_setopt(transfer_, CURLOPT_COOKIEFILE, "");
    curl_easy_setopt(transfer_, CURLOPT_SHARE, session.cookies);
    if (!session.certificate.empty()) {
        curl_easy_setopt(transfer_, CURLOPT_CAINFO, session.certificate.c_str());
        curl_easy_setopt(transfer_, CURLOPT_CAPATH, nullptr);
    }
    curl_multi_add_handle(session.transfers, transfer_);
}

WebRequest::~WebRequest() {
    curl_multi_remove_handle(Session::get().transfers, transfer_);
    curl_easy_cleanup(transfer_);
}

void WebRequest::finish(int result) {
    long status = 0;
    curl_easy_getinfo(transfer_, CURLINFO_RESPONSE_CODE, &status);
    WebReply reply{std::move(body_)};
    if (result != CURLE_OK) {
        reply.error = curl_easy_strerror(static_cast<CURLcode>(result));
    } else if (status >= kFirstErrorStatus) {
        reply.error = fmt::format("HTTP status {}", status);
    }
    // The callback may destroy this request.
    const Callback done = std::move(done_);
    Owner::forever().run([&] { done(reply); });
}

}  // namespace qv
