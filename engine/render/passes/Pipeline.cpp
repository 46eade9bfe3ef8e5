#include "engine/render/passes/Pipeline.h"

#include <unordered_set>

#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/render/MotionBlur.h"
#include "engine/render/PlanarReflection.h"
#include "engine/render/ScreenEffects.h"

namespace qv {
namespace {

/// Ripples hide how coarse a reflection is.
constexpr int kReflectionShrink = 3;

/// The share of the depth range that a view laid over the world's takes.
constexpr float kOverlaidDepth = 1.f / 4;

bool seesWorld(const Camera& camera) {
    return camera.clear != Camera::Clear::Depth && !camera.orthographic && !camera.replacementShader;
}

/// Whether `over` only adds its own things to what `under` sees of the world, so that the two can share a depth
/// buffer with `over` in front.
bool liesOver(const Camera& over, const Camera& under) {
    return seesWorld(under) && over.clear == Camera::Clear::Depth && !over.orthographic && !over.replacementShader;
}

/// Those that draw to the screen, in order, without any whose picture a later one would wipe out.
std::vector<const Camera*> screenCameras() {
    std::vector<const Camera*> cameras;
    std::ranges::copy_if(Running<Camera>::all(), std::back_inserter(cameras),
                         [](const Camera* camera) { return !camera->target; });
    std::ranges::stable_sort(cameras, {}, &Camera::order);
    auto first = cameras.begin();
    for (auto camera = first; camera != cameras.end(); ++camera) {
        if ((*camera)->clear != Camera::Clear::Depth) first = camera;
    }
    return {first, cameras.end()};
}

template <class Effect>
const Effect* effectOn(const std::vector<const Camera*>& cameras) {
    for (const Camera* camera : cameras) {
        const Effect* effect = camera->object().get<Effect>();
        if (effect && effect->running()) return effect;
    }
    return nullptr;
}

/// Whether a picture stretched over the whole frame is read from its largest level alone when it is painted.
bool surelyEnlarged(const Texture& picture, PixelSize frame) {
    const Vec2 texelsPerPixel = picture.size().vec() / frame.vec();
    return std::max(texelsPerPixel.x, texelsPerPixel.y) < PaintPass::kSurelyEnlarged;
}

/// Marks the point in what the renderer has been handed that `wait` waits for.
class Fence {
public:
    Fence() : sync_(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)) {}
    ~Fence() { glDeleteSync(sync_); }
    Fence(const Fence&) = delete;
    Fence& operator=(const Fence&) = delete;

    void wait() const { glClientWaitSync(sync_, GL_SYNC_FLUSH_COMMANDS_BIT, kLongestWait); }

private:
    static constexpr GLuint64 kLongestWait = 10'000'000'000;  // nanoseconds
    GLsync sync_;
};

bool inView(const PlanarReflection& water, const View& view) {
    if (view.viewpoint.position.y <= water.object().position().y) return false;
    const auto* surface = water.object().getInChildren<SurfaceRenderer>();
    return surface && view.shows(*surface) && view.frustum.touches(surface->bounds());
}

}  // namespace

void Pipeline::beginFrame(const Quality& quality, int samples) {
    device_.drawn = {};
    if (sceneName_ != Scenes::current()) {
        sceneName_ = Scenes::current();
        // What the new scene shows too stays, rather than being read and sent again.
        const std::vector<ScenePass::Picture> pictures = ScenePass::pictures();
        std::unordered_set<const Texture*> shown;
        for (const ScenePass::Picture& picture : pictures) shown.insert(picture.texture.get());
        device_.forgetLargeFiles(shown);
        // Those that the scene made as it started, such as the player's, are read while the others are sent.
        readAhead(pictures);
        device_.markProgramsUnused();
        scenePass_.forgetFigures();
        warm_ = false;
        // Another scene's interface tells nothing of this one's.
        framesCounted_ = 0;
        drawnAfterWorld_.fill(0);
    }
    const Lighting lighting;
    for (const Camera* camera : Running<Camera>::all()) {
        if (camera->target) drawPicture(*camera, camera->target, lighting, quality);
    }
    // Nothing painted over a picture drawn once lies under the veil.
    PaintPass::veilLaid = false;
    for (const Camera::Request& request : Camera::takeRequests()) {
        // A picture drawn once that does not see the world as the screen does, such as the minimap's from above
        // without shadows, may need variants that no other view of the scene does; kept, they would hold a megabyte
        // each for the rest of the run. One that sees it as the screen does keeps them: the screen may need them next.
        const std::uint64_t programs = device_.programsMade();
        drawPicture(*request.camera, request.picture, lighting, quality);
        if (request.paintOver) {
            gl::DeviceTexture::of(*request.picture).drawInto(false);
            paintPass_.begin(request.picture->size());
            request.paintOver();
            paintPass_.end();
            gl::DeviceTexture::of(*request.picture).resolve();
        }
        gl::DeviceTexture::of(*request.picture).freeDrawingBuffers();
        if (!seesWorld(*request.camera)) {
            device_.forgetProgramsMadeSince(programs, {gl::Source::Surface, gl::Source::Unlit, gl::Source::Water});
        }
    }
    drawScreen(lighting, quality, samples);
    paintPass_.begin(frame_->size());
}

void Pipeline::readAhead(const std::vector<ScenePass::Picture>& pictures) {
    for (const ScenePass::Picture& picture : pictures) picture.texture->decodeAhead(picture.withLevels);
}

void Pipeline::drawScreen(const Lighting& lighting, const Quality& quality, int samples) {
    gl::DeviceTexture& frame = gl::sizedTarget(frame_, Screen::size());
    const std::vector<const Camera*> cameras = screenCameras();
    if (cameras.empty() || cameras.front()->clear == Camera::Clear::Depth) {
        frame.drawInto(false);
        device_.clearColor(kBlack);
        return;
    }
    gl::DeviceTexture& picture = gl::sizedTarget(picture_, Screen::renderSize(), samples);
    if (cameras.size() == 2 && liesOver(*cameras[1], *cameras[0])) {
        drawOverlaid(View(*cameras[0], cameras[0]->aspect(), quality.detail),
                     View(*cameras[1], cameras[1]->aspect(), quality.detail), lighting, quality);
    } else {
        for (const Camera* camera : cameras) {
            drawCamera(View(*camera, camera->aspect(), quality.detail), picture_, lighting, quality,
                       camera == cameras.front());
        }
    }
    picture.resolve();
    const PaintPass::Veil* veil = PaintPass::veil ? &*PaintPass::veil : nullptr;
    if (veil && !surelyEnlarged(*veil->picture, frame_->size())) veil = nullptr;
    PaintPass::veilLaid =
        finishPass_.draw(picture_, frame_, View(*cameras.front(), cameras.front()->aspect(), quality.detail),
                         effectOn<ScreenEffects>(cameras), effectOn<MotionBlur>(cameras) != nullptr, veil);
    // Drawn while the interface is sent.
    device_.flush();
}

void Pipeline::drawPicture(const Camera& camera, const TexturePtr& picture, const Lighting& lighting,
                           const Quality& quality) {
    drawCamera(View(camera, camera.fixedAspect.value_or(picture->size().aspect()), quality.detail), picture, lighting,
               quality);
    gl::DeviceTexture::of(*picture).resolve();
}

ScenePass::Setting Pipeline::settingOf(const View& view, PixelSize size, const Lighting& lighting,
                                       const Quality& quality) {
    ScenePass::Setting setting{&lighting, &quality};
    if (!seesWorld(*view.camera)) return setting;
    if (lighting.hasSun()) setting.shadows = shadowPass_.draw(view, lighting.block().toSun, quality);
    setting.reflection = drawReflection(view, size, lighting, quality);
    return setting;
}

void Pipeline::awaitShadows(const View& view, ScenePass::Setting& setting, bool screen) {
    // The last frame is shown once this one must wait for the renderer anyway: the renderer draws its batches in
    // order, so by then it has drawn that frame's last passes, while this frame's game step was taken and its first
    // batches were sent.
    if (!setting.shadows.map) {
        if (screen) showLastFrame();
        return;
    }
    // The software renderer finishes all that it has been handed whenever a batch first reads a picture that a batch
    // it still keeps drew into. So the shadow map is waited for before the first draw that may read it, once the
    // solids before it (the held weapon's, the depth and the figures, which cast the figures' shadows rather than
    // take them) have been sent while the renderer drew the map, and handed over.
    const auto drawn = std::make_shared<const Fence>();
    scenePass_.prepare(view, setting);
    setting.handOverBeforeLit = true;
    setting.beforeLit = [this, screen, drawn] {
        if (screen) showLastFrame();
        drawn->wait();
    };
}

void Pipeline::drawCamera(const View& view, const TexturePtr& target, const Lighting& lighting, const Quality& quality,
                          bool budgeted) {
    ScenePass::Setting setting = settingOf(view, target->size(), lighting, quality);
    awaitShadows(view, setting, target == picture_);
    if (budgeted) setting.mostDrawn = mostDrawnBy();
    gl::DeviceTexture::of(*target).drawInto(true);
    scenePass_.draw(view, setting);
    if (budgeted) worldDrawn_ = device_.drawn.drawCalls;
    if (seesWorld(*view.camera) && target == picture_) warmUp();
}

void Pipeline::drawOverlaid(const View& world, const View& over, const Lighting& lighting, const Quality& quality) {
    ScenePass::Setting setting = settingOf(world, picture_->size(), lighting, quality);
    awaitShadows(world, setting, true);
    const ScenePass::Setting overSetting{&lighting, &quality};
    gl::DeviceTexture::of(*picture_).drawInto(true);
    if (world.camera->clear == Camera::Clear::Color) device_.clearColor(world.camera->background);
    device_.clearDepth();
    // The view laid over takes the nearest quarter of the depth range, so that it lies over all of the world.
    glDepthRangef(0, kOverlaidDepth);
    overPass_.draw(over, overSetting, ScenePass::Part::Solids);
    glDepthRangef(kOverlaidDepth, 1);
    setting.mostDrawn = mostDrawnBy(&overPass_);
    scenePass_.draw(world, setting, ScenePass::Part::Uncleared);
    warmUp();
    glDepthRangef(0, kOverlaidDepth);
    overPass_.draw(over, overSetting, ScenePass::Part::Rest);
    glDepthRangef(0, 1);
    worldDrawn_ = device_.drawn.drawCalls;
}

int Pipeline::mostDrawnBy(const ScenePass* over) const {
    // Until a frame of the scene has told what follows the world, no draw is to spare.
    if (framesCounted_ == 0) return 0;
    const int after = std::ranges::max(drawnAfterWorld_) + (over ? over->restDraws() : 0);
    return Graphics::kMostDraws - after;
}

void Pipeline::warmUp() {
    if (std::exchange(warm_, true)) return;
    scenePass_.warmUp();
    // The warm-up has used every variant that the scene's materials can need; those of other scenes go.
    device_.forgetUnusedPrograms({gl::Source::Surface, gl::Source::Unlit, gl::Source::Water});
}

TexturePtr Pipeline::drawReflection(const View& view, PixelSize size, const Lighting& lighting,
                                    const Quality& quality) {
    const PlanarReflection* water = Running<PlanarReflection>::latest();
    if (!water || !inView(*water, view)) return nullptr;
    View image = view.mirroredAt(water->object().position().y);
    image.layers = view.layers & water->layers & ~LayerMask::of(water->object().layer());
    gl::sizedTarget(reflection_, {size.width / kReflectionShrink, size.height / kReflectionShrink}).drawInto(true);
    scenePass_.draw(image, {&lighting, &quality});
    return reflection_;
}

void Pipeline::endFrame(Window& window) {
    paintPass_.end();
    drawn_ = device_.drawn;
    if (worldDrawn_) drawnAfterWorld_[framesCounted_++ % kFramesRemembered] = drawn_.drawCalls - *worldDrawn_;
    worldDrawn_.reset();
    // Programs are made in the frames that start a scene, and seldom in play.
    device_.releaseCompilerIfUsed();
    // A frame without the world's view had no moment to show the one before it.
    showLastFrame();
    if (!window.offscreen()) gl::DeviceTexture::of(*frame_).copyToWindow();
    // The frame is not waited for here: the renderer draws its last passes while the game takes its next step and
    // the next frame's first batches are sent, and it is shown when that frame must wait for the renderer anyway.
    device_.flush();
    showing_ = true;
}

void Pipeline::showLastFrame() {
    if (!std::exchange(showing_, false)) return;
    if (Window* window = Window::current(); window && !window->offscreen()) window->present();
}

Bitmap Pipeline::lastFrame() {
    return frame_ ? gl::DeviceTexture::of(*frame_).read() : Bitmap(Screen::size());
}

Bitmap Pipeline::photograph(const Camera& camera, PixelSize size, const Quality& quality) {
    const TexturePtr picture = Texture::target(size);
    drawPicture(camera, picture, Lighting(), quality);
    return gl::DeviceTexture::of(*picture).read();
}

}  // namespace qv
