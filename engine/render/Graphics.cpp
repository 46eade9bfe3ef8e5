/*
 * Keeps the drawing settings and the one pipeline that frames and photographs go through. The
 * setters only store their values: the next `beginFrame` passes both on, while a photograph takes
 * just the quality level.
 */
#include "engine/render/Graphics.h"

#include "engine/core/Log.h"
#include "engine/render/passes/Pipeline.h"

namespace qv {
namespace {

static_assert(std::size(kQualities) == Graphics::kQualityLevels);

int level = Graphics::kQualityLevels - 1;
int samplesPerPixel = 0;
std::unique_ptr<Pipeline> currentPipeline;

Window& window() {
    if (!Window::current()) throw Error("Nothing can be drawn without a window");
    return *Window::current();
}

Pipeline& pipeline() {
    static int context = 0;
    window().requireContext();
    // The pipeline belongs to one context: when the id differs from that of the last call, a new
    // pipeline replaces it.
    if (std::exchange(context, Window::contextId()) != Window::contextId())
        currentPipeline = std::make_unique<Pipeline>();
    return *currentPipeline;
}

}  // namespace

void Graphics::setQualityLevel(int newLevel) {
    level = std::clamp(newLevel, 0, kQualityLevels - 1);
}

int Graphics::multisampling() {
    return samplesPerPixel;
}

void Graphics::setMultisampling(int samples) {
    // One sample or fewer is stored as 0, which stands for no multisampling.
    samplesPerPixel = samples > 1 ? samples : 0;
}

void Graphics::beginFrame() {
    pipeline().beginFrame(kQualities[level], samplesPerPixel);
}

void Graphics::endFrame() {
    pipeline().endFrame(window());
}

Graphics::Drawn Graphics::drawn() {
    // Asks the pipeline directly rather than through `pipeline()`, so it needs no window and gives
    // zeros before a pipeline exists.
    return currentPipeline ? currentPipeline->drawn() : Drawn{};
}

Bitmap Graphics::lastFrame() {
    return pipeline().lastFrame();
}

Bitmap Graphics::photograph(Camera& camera, PixelSize size) {
    return pipeline().photograph(camera, size, kQualities[level]);
}

void Graphics::readScenePicturesAhead() {
    Pipeline::readAhead(ScenePass::pictures());
}

}  // namespace qv
