#pragma once

#include <map>
#include <string>

#include "tools/bake/model/ModelFile.h"
#include "tools/bake/texture/Picture.h"

namespace qv::bake {

class Job;
class RayScene;

/// Photographs a model under soft studio light, for icons and for the artist's contact sheets.
class Studio {
public:
    Studio(Job& job, const ModelFile& model);

    /// One picture as docs/models.md describes it: a view of the rest pose, or a grid of moments of clips.
    Picture photograph(const Data& order) const;

private:
    struct Finish {
        Picture texture{1, 1, Vec4(1)};
        Vec3 tint = kOne;
        float glossiness = 0;
        bool isLit = true;
    };

    class Lens;

    Pose poseOf(const Data& moment) const;
    void expose(const Mesh& mesh, const Lens& lens, const Data& order, Picture& picture, glm::ivec2 corner) const;
    Vec4 colorAlong(const Ray& ray, const RayScene& scene, const Lens& lens, float twist) const;

    const ModelFile& model_;
    std::map<std::string, Finish> finishes_;
};

}  // namespace qv::bake
