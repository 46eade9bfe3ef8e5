/*
 * Applies per-layer view distances to the camera on the same object. onStart picks one row of the
 * table by graphics quality and writes it once, so a setting changed afterwards has no effect
 * here.
 */
#include "game/battle/CameraLayerCull.h"

#include "engine/core/Fields.h"
#include "engine/render/Camera.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "kit/events/qx_Layer.h"

namespace qv {
namespace {

struct Distances {
    float Props_cullDist;
    float Tree_cullDist;
    float BigProps_cullDist;
};

/// By `QualityLevel`.
constexpr Distances kDistances[] = {{20, 40, 60}, {30, 60, 90}, {40, 80, 130}, {80, 120, 160}};

}  // namespace

QV_COMPONENT(CameraLayerCull, Component) {}

void CameraLayerCull::onStart() {
    // Keeps the index below inside the table: a setting above High uses the High row.
    const QualityLevel quality =
        std::clamp(PlayerDataMgr::settings().graphicsQuality, QualityLevel::VeryLow, QualityLevel::High);
    const Distances& distances = kDistances[static_cast<int>(quality)];
    auto& layerDistances = object().require<Camera>().layerDistances;
    // Resets the other layers too, so no distance set earlier survives beside these three.
    layerDistances = {};
    layerDistances[qx_Layer::Props] = distances.Props_cullDist;
    layerDistances[qx_Layer::Tree] = distances.Tree_cullDist;
    layerDistances[qx_Layer::BigProps] = distances.BigProps_cullDist;
}

}  // namespace qv
