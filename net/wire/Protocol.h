#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

/// The numbers that both ends of the room protocol agree on. docs/multiplayer.md tells how it works.
namespace qv::net {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

/// Rises from 1 within a room and is never reused; 0 is nobody.
using MemberId = std::int32_t;
using ViewId = std::int32_t;

/// Raised with every change to the messages; ends of different versions do not connect.
constexpr std::uint32_t kProtocolVersion = 1;

/// A view's id tells its owner: member n has the ids from n × 1000, and those below 1000 belong to the scene.
constexpr ViewId kViewsPerOwner = 1000;
constexpr MemberId kSceneOwner = 0;

constexpr MemberId ownerOf(ViewId view) {
    return view / kViewsPerOwner;
}

/// A private room lists this property, with the marker in place of its password.
constexpr const char* kPasswordKey = "Password";
constexpr const char* kPasswordMarker = "*";

namespace limits {

constexpr std::size_t kClientMessageBytes = 32 * 1024;
constexpr std::size_t kServerMessageBytes = 2 * 1024 * 1024;
constexpr std::size_t kTextBytes = 2048;
constexpr std::size_t kNameBytes = 128;
constexpr std::size_t kElements = 1024;
constexpr std::size_t kStateBytes = 128;
constexpr int kNesting = 6;

}  // namespace limits

/// A peer sent something that the protocol does not allow. The text never quotes what was sent.
class ProtocolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace qv::net
