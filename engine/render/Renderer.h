#pragma once

#include <vector>

#include "engine/assets/Material.h"
#include "engine/core/Component.h"

namespace qv {

template <class T>
class Fields;

/// Whatever shows an object: a mesh, particles, a trail. It is drawn while it runs.
class Renderer : public Component {
public:
    /// The first material and all of them, as this renderer's own copies: changing them changes no other object.
    Material& material();
    const std::vector<MaterialPtr>& materials();

    /// As they are drawn, without copying.
    const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
    /// A mesh with more sections than materials draws the rest with the last one.
    void setMaterials(std::vector<MaterialPtr> materials);

    /// In the world.
    virtual Bounds bounds() const = 0;
    /// Whether it lies in the view of some camera that draws to the screen, drawn or not.
    bool isVisible() const;

    static void describe(Fields<Renderer>& fields);

private:
    std::vector<MaterialPtr> materials_;
    bool ownsMaterials_ = false;
};

}  // namespace qv
