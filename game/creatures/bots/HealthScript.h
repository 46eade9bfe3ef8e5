#pragma once

#include "kit/bots/Vitality.h"

namespace qv {
class SkinnedMeshRenderer;
}

namespace qv::Vireon {

/// A bot's health with its spawn window, in which it cannot be hurt and glows in the colour of its side.
class HealthScript : public Vitality {
public:
    std::vector<Handle<SkinnedMeshRenderer>> meshRenderers;
    /// When the spawn window ends.
    double currRespawnTime = 0;

    void Damage(const qx_DamageInfo& hit) override;

    void onStart() override;

private:
    void paint(std::string_view parameter, Color color);
};

}  // namespace qv::Vireon
