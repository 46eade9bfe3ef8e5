#include "engine/render/passes/ScenePass.h"

#include <algorithm>
#include <set>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Projector.h"
#include "engine/render/gl/DeviceMesh.h"

namespace qv {
namespace {

using gl::Blend;
using gl::Depth;
using gl::Sampling;
using gl::Slot;
using gl::Source;
using gl::Uniform;

constexpr float kPanningTurnsPerSecond = 4;
constexpr unsigned kLitOptions = gl::kLightMap | gl::kShadows | gl::kSway | gl::kCutOut;
constexpr unsigned kFullyLitOptions = kLitOptions | gl::kGloss | gl::kPointLights;

/// How the device draws one shader.
struct Technique {
    Source source;
    unsigned always;
    /// Those that it takes where a material and its light call for them.
    unsigned optional;
    Blend blend;
    Depth depth;
};

/// By `Shader`.
constexpr Technique kTechniques[] = {
    {Source::Surface, 0, kFullyLitOptions, Blend::Off, Depth::Write},
    {Source::Surface, 0, kLitOptions, Blend::Off, Depth::Write},
    {Source::Surface, gl::kDepthMap, kFullyLitOptions & ~gl::kShadows, Blend::Off, Depth::Write},
    {Source::Surface, gl::kBlended, gl::kLightMap | gl::kGloss, Blend::Premultiplied, Depth::Overlay},
    {Source::Unlit, 0, gl::kCutOut, Blend::Off, Depth::Write},
    {Source::Unlit, gl::kBlended, 0, Blend::Premultiplied, Depth::Overlay},
    {Source::Unlit, gl::kBlended, 0, Blend::Additive, Depth::Overlay},
    {Source::Unlit, gl::kBlended, 0, Blend::Multiply, Depth::Overlay},
    {Source::Water, 0, gl::kReflection, Blend::Premultiplied, Depth::Write},
    {Source::Caster, 0, 0, Blend::Off, Depth::Write},
    {Source::Caster, gl::kDepth, 0, Blend::Off, Depth::Write},
    {Source::Projection, 0, 0, Blend::Premultiplied, Depth::Overlay},
};
static_assert(std::size(kTechniques) == static_cast<std::size_t>(Shader::Projection) + 1);

const Technique& techniqueOf(Shader shader) {
    return kTechniques[static_cast<std::size_t>(shader)];
}

bool drawAlike(const Material& a, const Material& b) {
    return &a == &b || (a.shader() == b.shader() && a.values.mainTexture == b.values.mainTexture &&
                        a.values.color == b.values.color && a.values.tint == b.values.tint);
}

}  // namespace

void ScenePass::draw(const View& view, const Setting& setting, Part part) {
    // Another pass may have given a mesh's copy on the device a pose of its own since.
    uploaded_ = nullptr;
    if (part == Part::Rest) {
        begin(false);
    } else {
        if (!prepared_) prepare(view, setting);
        prepared_ = false;
        // Whatever way the drawing of the solids ends, no helper may still pose figures from this list.
        const struct StopPosing {
            FigurePoses& poses;
            ~StopPosing() { poses.end(); }
        } stopPosing{poses_};
        begin(part == Part::Whole);
        drawSolids();
        if (part == Part::Solids) return;
    }
    if (view.camera->replacementShader) return;
    if (view.camera->clear == Camera::Clear::Sky) drawSky();
    drawProjection();
    drawBlended();
}

void ScenePass::prepare(const View& view, const Setting& setting) {
    view_ = &view;
    setting_ = &setting;
    list_.gather(view);
    poses_.begin(list_, view);
    prepared_ = true;
}

void ScenePass::drawDepth() {
    if (view_->camera->replacementShader) return;
    hiders_.clear();
    for (const Item& item : list_.solid()) {
        const MaterialValues& values = item.material->values;
        if (item.skinned || values.cutoff > 0 || values.sway > 0 || item.nearIndexCount == 0) continue;
        const float radius = glm::distance(item.bounds.max, item.bounds.min) / 2;
        const float distance = glm::distance(item.bounds.center(), view_->viewpoint.position) - radius;
        if (radius >= kHidingSize * std::max(distance, kNearestHider)) hiders_.push_back(&item);
    }
    if (hiders_.empty()) return;
    // The sections of one renderer share its mesh and place, and so one draw, in the order that it first comes.
    for (auto at = hiders_.begin(); at != hiders_.end();) {
        const Renderer* renderer = (*at)->renderer;
        at = std::stable_partition(at, hiders_.end(), [&](const Item* item) { return item->renderer == renderer; });
    }
    device_.setState(Blend::Off, Depth::Write);
    glColorMask(false, false, false, false);
    const gl::Program& flat = device_.use(Source::Caster);
    for (auto first = hiders_.begin(); first != hiders_.end();) {
        const Renderer* renderer = (*first)->renderer;
        indices_.clear();
        auto item = first;
        for (; item != hiders_.end() && (*item)->renderer == renderer; ++item) {
            const std::span<const std::uint32_t> indices = list_.nearIndicesOf(**item);
            indices_.insert(indices_.end(), indices.begin(), indices.end());
        }
        flat.set(Uniform::Model, renderer->object().worldMatrix());
        gl::DeviceMesh::of(*(*first)->surface->mesh).bind();
        device_.draw(indices_);
        first = item;
    }
    glColorMask(true, true, true, true);
}

void ScenePass::drawSolids() {
    drawDepth();
    // Figures go first: they do not take part in the depth laid down above, yet they often hide much of the world,
    // which is then not shaded under them. And as they cast the figures' shadows rather than take them, they are sent
    // while the renderer draws that shadow map, which the first draw that reads it must wait for.
    solids_.clear();
    for (const Item& item : list_.solid()) solids_.push_back(&item);
    const auto rest =
        std::stable_partition(solids_.begin(), solids_.end(), [](const Item* item) { return item->skinned; });
    // A software renderer draws a batch only once it has been handed over: its threads draw the first part of the
    // rest while the others are sent, where otherwise they would wait for the whole.
    std::uint64_t all = 0;
    for (auto item = rest; item != solids_.end(); ++item) all += (*item)->triangles.indexCount / 3;
    std::size_t handedOver = all < kTrianglesToSplit ? std::size(kHandOverAt) : 0;
    int first = 0;
    if (rest == solids_.end()) gatherRest();
    for (auto item = solids_.begin(); item != solids_.end(); ++item) {
        if (item == rest) {
            first = device_.drawn.triangles;
            // The figures and the depth are drawn while the lit solids are sent, and while the rest is gathered.
            if (setting_->handOverBeforeLit) device_.flush();
            gatherRest();
            // Each lit solid is one draw, or two if it is split for its point lights.
            const auto lit = static_cast<int>(solids_.end() - rest);
            spareDraws_ = setting_->mostDrawn - device_.drawn.drawCalls - lit - restDraws();
            if (setting_->beforeLit) setting_->beforeLit();
        }
        drawSurface(**item, true);
        if (item < rest) continue;
        const auto sent = static_cast<double>(device_.drawn.triangles - first);
        if (handedOver == std::size(kHandOverAt) || sent < kHandOverAt[handedOver] * static_cast<double>(all)) continue;
        device_.flush();
        // A large draw may pass more than one share.
        while (handedOver < std::size(kHandOverAt) && sent >= kHandOverAt[handedOver] * static_cast<double>(all))
            ++handedOver;
    }
}

void ScenePass::begin(bool clear) {
    const Camera& camera = *view_->camera;
    gl::ViewBlock block = setting_->lighting->block();
    block.viewProjection = view_->viewProjection;
    block.eye = view_->viewpoint.position;
    block.shadowProjection = setting_->shadows.projection;
    block.shadowFloor = setting_->shadows.floor;
    block.solidAlpha = camera.clear == Camera::Clear::Depth ? 0 : 1;
    if (!camera.fog) block.fogDensity = 0;
    device_.setView(block);
    if (!clear) return;
    if (camera.clear == Camera::Clear::Color) device_.clearColor(camera.background);
    device_.clearDepth();
}

void ScenePass::drawSky() {
    static const TexturePtr clouds = Texture::find("Texture/Effect/Clouds");
    device_.setState(Blend::Off, Depth::Test);
    device_.use(Source::Sky).set(Uniform::Model, view_->clipToRay);
    device_.bind(Slot::Main, clouds, Sampling::Smooth);
    device_.drawCover();
}

unsigned ScenePass::lightOptions(const SurfaceRenderer& renderer, const Material& material) const {
    const MaterialValues& values = material.values;
    unsigned options = 0;
    if (values.lightMap) options |= gl::kLightMap;
    if (values.cutoff > 0) options |= gl::kCutOut;
    if (values.sway > 0) options |= gl::kSway;
    if (values.glossiness > 0 && setting_->quality->gloss) options |= gl::kGloss;
    if (setting_->shadows.map && values.cutoff <= 0 && !castsFigureShadow(renderer)) options |= gl::kShadows;
    if (setting_->reflection) options |= gl::kReflection;
    return options;
}

const gl::Program& ScenePass::useMaterial(const Material& material, unsigned lightOptions) {
    const Technique& technique = techniqueOf(view_->camera->replacementShader.value_or(material.shader()));
    const unsigned options = technique.always | (technique.optional & lightOptions);
    const gl::Program& program = device_.use(technique.source, options);
    device_.setState(technique.blend, technique.depth);

    const MaterialValues& values = material.values;
    device_.bind(Slot::Main, values.mainTexture, Sampling::Tiled);
    if (options & gl::kLightMap) device_.bind(Slot::Light, values.lightMap, Sampling::Unscaled);
    if (options & gl::kReflection) device_.bind(Slot::Light, setting_->reflection, Sampling::Unscaled);
    if (options & gl::kShadows) device_.bind(Slot::Shadow, setting_->shadows.map, Sampling::Unscaled);
    if (options & gl::kDepthMap) device_.bind(Slot::Shadow, values.depthMap, Sampling::Unscaled);

    const auto panned = static_cast<float>(std::fmod(values.panning * kPanningTurnsPerSecond * Time::now(), 1));
    program.set(Uniform::UvTransform, Vec4(values.tiling, values.offset + Vec2(panned, 0)));
    program.set(Uniform::Color, technique.source == Source::Caster ? kBlack.vec() : (values.color * values.tint).vec());
    program.set(Uniform::Cutoff, values.cutoff);
    program.set(Uniform::Sway, values.sway);
    program.set(Uniform::Emission, toLinear(values.emissionColor) * values.emissionIntensity);
    program.set(Uniform::Specular, toLinear(values.specular));
    program.set(Uniform::Finish, Vec2(values.glossiness, values.metallic));
    program.set(Uniform::Projector, values.viewProjection);
    return program;
}

void ScenePass::setLight(const gl::Program& program, const Item& item, const Lighting::PointLights& lights) const {
    program.set(Uniform::LightPlace, lights.places);
    program.set(Uniform::LightColor, lights.colors);
    if (item.material->values.lightMap) return;
    // A held weapon takes the light at its bearer's eye: its muzzle may be inside a wall.
    const bool held = view_->camera->clear == Camera::Clear::Depth;
    const Probe probe =
        setting_->lighting->probeAt(held ? view_->viewpoint.position : item.renderer->bounds().center());
    program.set(Uniform::Probe, probe.faces);
    program.set(Uniform::SunVisibility, probe.sunVisibility);
}

void ScenePass::drawSurface(const Item& item, bool solid) {
    const bool takesPointLights = setting_->quality->pointLights && !view_->mirrored;
    const auto lights = takesPointLights ? setting_->lighting->pointLightsOn(item.bounds) : Lighting::PointLights{};
    if (!solid || item.skinned || lights.count == 0) {
        drawSurface(item, lights, {});
        return;
    }
    // A point light adds nothing beyond its range, so the groups of triangles that none of the item's lights reaches
    // are drawn without them: their pixels are spared the lights' work, and come out the same. The first group is the
    // nearest, and the part that holds it goes first.
    reached_.clear();
    unreached_.clear();
    const Mat4& toWorld = item.renderer->object().worldMatrix();
    bool reachedFirst = false;
    const std::span<const DrawList::Group> groups = list_.groupsOf(item);
    for (const DrawList::Group& group : groups) {
        const bool reached = lights.reach(group.cluster->bounds.transformed(toWorld));
        if (&group == groups.data()) reachedFirst = reached;
        const std::span<const std::uint32_t> indices = list_.indicesOf(group);
        std::vector<std::uint32_t>& part = reached ? reached_ : unreached_;
        part.insert(part.end(), indices.begin(), indices.end());
    }
    if (reached_.empty()) {
        drawSurface(item, {}, {});
    } else if (unreached_.size() * 4 < item.triangles.indexCount || spareDraws_ <= 0) {
        // Where the lights reach nearly all of it, one draw costs less than two; and where the frame has no draw to
        // spare, it is drawn whole all the same, to the same pixels.
        drawSurface(item, lights, {});
    } else {
        --spareDraws_;
        if (reachedFirst) drawSurface(item, lights, reached_);
        drawSurface(item, {}, unreached_);
        if (!reachedFirst) drawSurface(item, lights, reached_);
    }
}

void ScenePass::drawSurface(const Item& item, const Lighting::PointLights& lights,
                            std::span<const std::uint32_t> part) {
    const unsigned options = lightOptions(*item.surface, *item.material) | (lights.count > 0 ? gl::kPointLights : 0u);
    const gl::Program& program = useMaterial(*item.material, options);
    setLight(program, item, lights);
    program.set(Uniform::Model, item.skinned ? Mat4(1) : item.renderer->object().worldMatrix());
    if (!part.empty()) {
        gl::DeviceMesh::of(*item.surface->mesh).bind();
        device_.draw(part);
        return;
    }
    sendTriangles(item);
}

void ScenePass::sendTriangles(const Item& item) {
    const Mesh& mesh = *item.surface->mesh;
    const gl::DeviceMesh& copy = gl::DeviceMesh::of(mesh);
    if (!item.skinned) {
        copy.bind();
        device_.draw(list_.indicesOf(item));
        return;
    }
    // Figures of one mesh share its copy, which takes the pose of each in turn; the sections of a figure mostly
    // follow one another.
    const FigurePoses::Posed posed = poses_.of(item);
    if (posed.figure != uploaded_) {
        copy.pose(posed.positions, posed.normals);
        uploaded_ = posed.figure;
    } else {
        copy.bind();
    }
    device_.draw(posed.indices);
}

int ScenePass::restDraws() const {
    if (view_->camera->replacementShader) return 0;
    const int sky = view_->camera->clear == Camera::Clear::Sky ? 1 : 0;
    return sky + static_cast<int>(projected_.size() + batchCount_ + blendedSurfaces_.size());
}

void ScenePass::gatherRest() {
    projected_.clear();
    blendedSurfaces_.clear();
    batchCount_ = 0;
    firstOpenBatch_ = 0;
    if (view_->camera->replacementShader) return;
    projector_ = view_->mirrored ? nullptr : Running<Projector>::latest();
    if (projector_ && projector_->material->values.shadowTexture) {
        const Frustum volume(projector_->matrix());
        for (const Item& item : list_.solid()) {
            const bool ignored = item.skinned || item.material->values.cutoff > 0 ||
                                 projector_->ignoredLayers.has(item.renderer->object().layer());
            if (!ignored && volume.touches(item.bounds)) projected_.push_back(&item);
        }
    }
    for (const Item& item : list_.blended()) {
        if (item.surface) {
            blendedSurfaces_.push_back({&item, batchCount_});
            firstOpenBatch_ = batchCount_;
        } else {
            queueQuads(item);
        }
    }
}

void ScenePass::drawProjection() {
    if (projected_.empty()) return;
    const MaterialValues& values = projector_->material->values;
    const gl::Program& program = useMaterial(*projector_->material, 0);
    device_.bind(Slot::Main, values.shadowTexture, Sampling::Unscaled);
    program.set(Uniform::Projector, projector_->matrix());
    program.set(Uniform::Color, kBlack.withAlpha(values.shadowFactor).vec());
    for (const Item* item : projected_) {
        program.set(Uniform::Model, item->renderer->object().worldMatrix());
        sendTriangles(*item);
    }
}

void ScenePass::drawBlended() {
    const std::span<QuadBatch> batches = std::span(batches_).first(batchCount_);
    std::size_t drawn = 0;
    for (const BlendedSurface& surface : blendedSurfaces_) {
        drawQuadBatches(batches.subspan(drawn, surface.batchesBefore - drawn));
        drawn = surface.batchesBefore;
        drawSurface(*surface.item, false);
    }
    drawQuadBatches(batches.subspan(drawn));
    batchCount_ = 0;
    blendedSurfaces_.clear();
}

void ScenePass::queueQuads(const Item& item) {
    const auto& renderer = static_cast<const QuadRenderer&>(*item.renderer);
    quads_.clear();
    renderer.appendQuads(view_->viewpoint, quads_);
    if (quads_.empty()) return;
    if (renderer.lit) {
        const Vec3 shade = setting_->lighting->shadeAt(item.bounds.center());
        for (QuadVertex& vertex : quads_)
            vertex.color = Rgba::of(vertex.color.color() * Color{shade.r, shade.g, shade.b, 1});
    }
    // A triangle covers no pixel beyond its corners' place on the screen, nor does one whose corner lies behind the
    // eye cover less than the whole screen. The margin is for the renderer's rounding.
    constexpr float kMargin = 0.01f;
    ScreenArea area;
    for (const QuadVertex& vertex : quads_) {
        const Vec4 clip = view_->viewProjection * Vec4(vertex.position, 1);
        if (clip.w <= kMargin) {
            area = {Vec2(-kInfinity), Vec2(kInfinity)};
            break;
        }
        const Vec2 place = Vec2(clip) / clip.w;
        area.low = glm::min(area.low, place - kMargin);
        area.high = glm::max(area.high, place + kMargin);
    }
    const Material& material = *item.material;
    const Technique& technique = techniqueOf(material.shader());
    const bool adds = technique.blend == Blend::Additive;
    const bool fixed = technique.depth == Depth::Write;
    QuadBatch* batch = nullptr;
    for (std::size_t at = batchCount_; at-- > firstOpenBatch_;) {
        QuadBatch& earlier = batches_[at];
        if (drawAlike(*earlier.material, material)) {
            batch = &earlier;
            break;
        }
        const bool commutes = !fixed && !earlier.fixed && ((adds && earlier.adds) || !earlier.area.touches(area));
        if (!commutes) break;
    }
    if (!batch) {
        if (batchCount_ == batches_.size()) batches_.emplace_back();
        batch = &batches_[batchCount_++];
        *batch = {.material = &material, .vertices = std::move(batch->vertices), .adds = adds, .fixed = fixed};
        batch->vertices.clear();
    }
    batch->vertices.insert(batch->vertices.end(), quads_.begin(), quads_.end());
    batch->area.low = glm::min(batch->area.low, area.low);
    batch->area.high = glm::max(batch->area.high, area.high);
}

void ScenePass::drawQuadBatches(std::span<QuadBatch> batches) {
    for (QuadBatch& batch : batches) {
        drawQuads(*batch.material, batch.vertices);
        batch.vertices.clear();
    }
}

void ScenePass::drawQuads(const Material& material, std::span<const QuadVertex> vertices) {
    indices_.clear();
    for (std::uint32_t first = 0; first < vertices.size(); first += 4) {
        indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    useMaterial(material, 0).set(Uniform::Model, Mat4(1));
    device_.bind(Slot::Main, material.values.mainTexture, Sampling::Clamped);
    device_.draw(vertices, indices_);
}

namespace {

bool isWarmedUp(const SurfaceRenderer& renderer) {
    return renderer.enabled() && renderer.mesh && !renderer.mesh->positions.empty();
}

}  // namespace

std::vector<ScenePass::Picture> ScenePass::pictures() {
    std::vector<Picture> found;
    for (const SurfaceRenderer* renderer : World::findComponents<SurfaceRenderer>(Inactive::Include)) {
        if (!isWarmedUp(*renderer)) continue;
        for (const MaterialPtr& material : renderer->sharedMaterials()) {
            if (!material) continue;
            const MaterialValues& values = material->values;
            if (values.mainTexture) found.push_back({values.mainTexture, true});
            if (values.lightMap) found.push_back({values.lightMap, false});
        }
    }
    std::ranges::stable_sort(found, std::greater{}, [](const Picture& picture) {
        return std::int64_t{picture.texture->width()} * picture.texture->height();
    });
    return found;
}

void ScenePass::warmUp() {
    static constexpr std::uint32_t kNoArea[] = {0, 0, 0};
    const Graphics::Drawn counted = device_.drawn;
    std::set<const Material*> met;
    for (const SurfaceRenderer* renderer : World::findComponents<SurfaceRenderer>(Inactive::Include)) {
        if (!isWarmedUp(*renderer)) continue;
        for (const MaterialPtr& material : renderer->sharedMaterials()) {
            if (!met.insert(material.get()).second) continue;
            const bool held = !view_->layers.has(renderer->object().layer());
            const unsigned options = lightOptions(*renderer, *material) & ~(held ? gl::kShadows : 0u);
            for (unsigned lights : {0u, setting_->quality->pointLights ? gl::kPointLights : 0u}) {
                useMaterial(*material, options | lights);
                gl::DeviceMesh::of(*renderer->mesh).bind();
                device_.draw(kNoArea);
            }
            // Drawn out before the next material: the renderer holds what each draw needs until its batch is drawn,
            // and the warm-up's draws in one batch held some 19 MB at the peak of the scene's first frame; a backlog of
            // pictures sent left it holding 6 MB more for the rest of the battle. Waiting, rather than only handing
            // the draws over, keeps it from making batches of its own for them, which it would keep for the run.
            device_.finish();
        }
    }
    for (Shader shader : {Shader::Blended, Shader::Additive, Shader::Decal}) {
        Material sprite(shader);
        sprite.values.mainTexture = Texture::find("Texture/Effect/Glow");
        quads_.assign(4, {});
        drawQuads(sprite, quads_);
    }
    device_.drawn = counted;
}

}  // namespace qv
