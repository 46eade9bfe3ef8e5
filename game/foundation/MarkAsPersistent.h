#pragma once

#include "engine/core/Component.h"

namespace qv {

/// Lets its object outlive scene loads.
class MarkAsPersistent : public Component {
public:
    void onStart() override;
};

}  // namespace qv
