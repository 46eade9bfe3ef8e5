#include "engine/render/passes/FinishPass.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Highlight.h"
#include "engine/render/ScreenEffects.h"

namespace qv {
namespace {

using gl::Uniform;

/// Bloom is worked out at this height whatever the picture's, so that it is equally wide on every screen.
constexpr int kBloomRows = 120;
/// As a share of the screen's height.
constexpr float kOutlineWidth = 0.003f;

}  // namespace

bool FinishPass::draw(const TexturePtr& picture, const TexturePtr& frame, const View& view,
                      const ScreenEffects* effects, bool motionBlur, const PaintPass::Veil* veil) {
    device_.setState(gl::Blend::Off, gl::Depth::Off);
    if (effects) drawBloom(picture, effects->bloomThreshold);

    gl::DeviceTexture::of(*frame).drawInto(false);
    // Unless the picture is drawn at another size, its texels lie under the frame's pixels.
    const bool aligned = picture->size() == frame->size();
    const Mat4 rayToClip = glm::inverse(view.clipToRay);
    // Until the view turns, every tap of the blur lies on the pixel itself.
    const bool still = !lastRayToClip_ || *lastRayToClip_ == rayToClip;
    const unsigned blur = motionBlur ? gl::kMotionBlur | (still ? gl::kStill : 0u) : 0u;
    const unsigned options = (effects ? gl::kEnhance : 0u) | blur | (effects && aligned ? gl::kAligned : 0u);
    const bool outlines = !Running<Highlight>::all().empty();
    // Outlines lie over the 3D picture, so a veil laid on with it would lie under them.
    const bool veiled = veil && !outlines;
    const gl::Program& program = device_.use(gl::Source::Screen, options | (veiled ? gl::kVeil : 0u));
    if (veiled) {
        device_.bind(gl::Slot::Shadow, veil->picture, gl::Sampling::Enlarged);
        program.set(Uniform::Veil, veil->tint.color().vec());
    }
    if (effects) {
        device_.bind(gl::Slot::Light, bloom_, gl::Sampling::Unscaled);
        program.set(Uniform::Color, Vec4(effects->bloomStrength, effects->sharpening, effects->vignette, 0));
    }
    if (!still) program.set(Uniform::Projector, *lastRayToClip_ * view.clipToRay);
    lastRayToClip_ = rayToClip;
    filter(program, picture, 1.f / picture->size().vec());
    if (variantsWarm_.insert(options).second) {
        if (!veiled) warmUp(options | gl::kVeil);
        // The view may start or stop turning in the next frame.
        if (motionBlur) {
            warmUp(options ^ gl::kStill);
            warmUp((options ^ gl::kStill) | gl::kVeil);
        }
    }

    if (outlines) drawOutlines(frame, view);
    return veiled;
}

void FinishPass::warmUp(unsigned options) {
    static constexpr Vec3 kNoArea[] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    static constexpr std::uint32_t kTriangle[] = {0, 1, 2};
    // With the same pictures bound as for the frame just drawn: the variant depends on them.
    device_.use(gl::Source::Screen, options);
    if (options & gl::kVeil) device_.bind(gl::Slot::Shadow, nullptr, gl::Sampling::Enlarged);
    const Graphics::Drawn counted = device_.drawn;
    device_.draw(kNoArea, kTriangle);
    device_.drawn = counted;
}

void FinishPass::filter(const gl::Program& program, const TexturePtr& source, Vec2 step) {
    device_.bind(gl::Slot::Main, source, gl::Sampling::Unscaled);
    program.set(Uniform::Step, step);
    device_.drawCover();
}

void FinishPass::drawBloom(const TexturePtr& picture, float threshold) {
    const PixelSize size{static_cast<int>(kBloomRows * picture->size().aspect()), kBloomRows};
    const Vec2 texel = 1.f / size.vec();

    // What is bright, blurred along the rows in the same pass: each pass waits for the one before it, and the
    // software renderer's threads take a while to start on so small a picture and to hand it back.
    gl::sizedTarget(halfBlurred_, size).drawInto(false);
    const gl::Program& bloom = device_.use(gl::Source::Screen, gl::kBloom);
    bloom.set(Uniform::Color, Vec4(threshold, 0, 0, 0));
    filter(bloom, picture, texel / 4.f);

    // Then along the columns.
    bloom.set(Uniform::Color, Vec4(0, 0, 0, 1));
    gl::sizedTarget(bloom_, size).drawInto(false);
    filter(bloom, halfBlurred_, {0, texel.y});
}

void FinishPass::drawOutlines(const TexturePtr& frame, const View& view) {
    gl::sizedTarget(silhouettes_, frame->size()).drawInto(false);
    device_.clearColor(kClear);
    device_.setView({.viewProjection = view.viewProjection});
    const gl::Program& flat = device_.use(gl::Source::Caster);
    flat.set(Uniform::Model, Mat4(1));
    for (const Highlight* highlight : Running<Highlight>::all()) {
        shapes_.clear();
        for (const SurfaceRenderer* renderer : highlight->object().getAllInChildren<SurfaceRenderer>()) {
            if (renderer->running() && view.shows(*renderer)) shapes_.add(*renderer, view.eye());
        }
        flat.set(Uniform::Color, highlight->color.withAlpha(1).vec());
        device_.draw(shapes_.positions, shapes_.indices);
    }
    gl::DeviceTexture::of(*frame).drawInto(false);
    device_.setState(gl::Blend::Premultiplied, gl::Depth::Off);
    filter(device_.use(gl::Source::Screen, gl::kOutline), silhouettes_,
           {kOutlineWidth / frame->size().aspect(), kOutlineWidth});
}

}  // namespace qv
