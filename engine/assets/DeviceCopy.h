#pragma once

namespace qv {

/// What the renderer keeps of an asset on the graphics device. The asset owns it, so both go together.
class DeviceCopy {
public:
    virtual ~DeviceCopy() = default;
};

}  // namespace qv
