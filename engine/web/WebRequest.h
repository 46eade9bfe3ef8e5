#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/data/Record.h"

namespace qv {

struct WebReply {
    std::string body;
    /// Why the transfer failed, or which error status the server gave; empty on success.
    std::string error;
};

/// One HTTPS transfer, which never blocks a frame. Its callback runs once, at the beginning of the frame after the
/// transfer has ended, at any time scale. Destroying the request abandons the transfer and the callback.
/// The server's certificate is always verified. Cookies are shared by all requests and kept for the run.
class WebRequest {
public:
    using Callback = std::function<void(const WebReply&)>;

    /// Trusts the certificates in this PEM file in place of the system's. The file is read when a transfer starts.
    static void trustCertificate(const std::filesystem::path& file);

    static std::unique_ptr<WebRequest> get(const std::string& url, Callback done);
    /// Sends the form's fields in order, URL-encoded.
    static std::unique_ptr<WebRequest> post(const std::string& url, const Record& form, Callback done);

    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    ~WebRequest();

private:
    class Session;

    WebRequest(const std::string& url, Callback done);
    void finish(int result);

    void* transfer_;
    Callback done_;
    std::string body_;
};

}  // namespace qv
