#pragma once

#include <stdexcept>
#include <string>

#include "engine/data/Record.h"

namespace qv::accounts {

enum class Status {
    Ok = 200,
    BadRequest = 400,
    Unauthorized = 401,
    Forbidden = 403,
    NotFound = 404,
    Conflict = 409,
    LengthRequired = 411,
    TooManyRequests = 429,
    ServerError = 500,
};

/// Ends a request with an error status and without a verdict; nothing that the request did is kept.
struct Refusal : std::runtime_error {
    Refusal(Status code, const std::string& reason) : std::runtime_error(reason), status(code) {}

    Status status;
};

/// A call of one servlet. The readers refuse a field that is missing or out of bounds.
struct Request {
    /// From 0 to `max`.
    int amount(std::string_view field, int max) const;
    /// A user id or a password: printable text that is neither empty nor huge.
    const std::string& credential(std::string_view field) const;

    std::string servlet;
    Record form;
    std::string cookie;
    std::string callerAddress;
};

struct Response {
    static Response refusing(const Refusal& refusal);

    /// JSON
    std::string body;
    /// The cookie of a session that has just been opened.
    std::string cookie;
    Status status = Status::Ok;
};

/// Whether the text is well-formed UTF-8 of 1 to `maxLength` characters, none of them a control character.
bool isPrintable(std::string_view text, std::size_t maxLength);

}  // namespace qv::accounts
