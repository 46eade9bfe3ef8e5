/*
 * Paints pictures from their descriptions and writes them as PNG files. paintPicture flattens the
 * layer list, lets each layer paint over the colours and heights left by those before it, then
 * shades the relief and bleeds the colours. bakePictures handles a source with one picture or
 * many; the many are painted in parallel and written afterwards in order.
 */
#include "tools/bake/texture/Painter.h"

#include "tools/bake/Job.h"
#include "tools/bake/Parallel.h"
#include "tools/bake/texture/Layer.h"

namespace qv::bake {
namespace {

constexpr int kLargestSide = 4096;
constexpr int kDeepestUse = 16;
/// Relief is lit from above and a little from the left.
constexpr Vec2 kReliefLight{0.4f, 0.9f};
constexpr float kStrongestShading = 0.55f;

// Puts the layers of a "use" in its place, so the painting order stays that of the list. Shared
// lists may use others; the depth is what ends a circle of them.
void collectLayers(const Data& list, const Data& shared, int depth, std::vector<Data>& layers) {
    if (depth > kDeepestUse) list.fail("these layers use themselves");
    for (const Data& item : list.items()) {
        if (item["use"]) {
            const Data& used = shared[item["use"].text()];
            if (!used) item.fail("no shared layers are named \"" + item["use"].text() + "\"");
            collectLayers(used.substituted(item), shared, depth + 1, layers);
        } else {
            layers.push_back(item);
        }
    }
}

void shadeRelief(Picture& picture, const std::vector<float>& heights, float pixel) {
    const int width = picture.width();
    const int height = picture.height();
    // Wraps at the edges, so that the shading of a repeating picture has no seam.
    const auto heightAt = [&](int x, int y) { return heights[(y + height) % height * width + (x + width) % width]; };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Vec2 rise(heightAt(x + 1, y) - heightAt(x - 1, y), heightAt(x, y + 1) - heightAt(x, y - 1));
            // The rise spans two pixels, hence the 2. A slope that climbs rightwards or downwards
            // faces the light and brightens. A tilt of 1 towards it gives 0.55 * tanh(1), about
            // 0.42, and tanh keeps steeper ones below 0.55.
            const float shading = kStrongestShading * std::tanh(glm::dot(rise, kReliefLight) / (2 * pixel));
            picture.at(x, y) *= Vec4(Vec3(1 + shading), 1);
        }
    }
}

}  // namespace

Picture paintPicture(const Data& data, const Data& shared) {
    data.allowKeys({"size", "units", "seed", "layers"});
    const Data& sizeData = data.at("size");
    const glm::ivec2 size(sizeData.isScalar() ? Vec2(sizeData.as<float>()) : sizeData.as<Vec2>());
    if (glm::clamp(size, 1, kLargestSide) != size) sizeData.fail("a side has 1 to 4096 pixels");
    // "units" is the picture's width in its own measure: 512 pixels across 256 units make a pixel
    // 0.5. Layers then keep their look when the size changes.
    const float pixel = data["units"].valueOr(static_cast<float>(size.x)) / static_cast<float>(size.x);

    std::vector<Data> layers;
    collectLayers(data.at("layers"), shared, 0, layers);
    Picture picture(size.x, size.y);
    std::vector<float> heights(static_cast<size_t>(size.x) * size.y);
    auto seed = static_cast<std::uint32_t>(data["seed"].valueOr(0));
    for (const Data& description : layers) {
        // The seed moves on before each layer, so equal layers differ, and inserting one changes
        // those after it. The wide step leaves room for the small numbers that masks add to their
        // seed.
        const Layer layer(description, Vec2(size) * pixel, pixel, seed += 101);
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                // Layers are asked at pixel centres, hence the half.
                layer.apply((Vec2(x, y) + 0.5f) * pixel, picture.at(x, y), heights[y * size.x + x]);
            }
        }
    }
    // Shading needs the final heights of neighbours, so it follows all layers; bleeding comes
    // after it to spread the shaded colours.
    shadeRelief(picture, heights, pixel);
    picture.bleedColors();
    return picture;
}

void bakePictures(Job& job) {
    const Data source = job.source();
    if (!source["pictures"]) return job.write(job.name() + ".png", paintPicture(source).toPng());

    source.allowKeys({"include", "shared", "defaults", "pictures"});
    Data shared = Data::map({});
    for (const Data& path : source["include"].items()) shared = shared.merged(job.data(path.text()));
    shared = shared.merged(source["shared"]);

    const std::vector<Data::Entry>& pictures = source["pictures"].entries();
    // One slot for each picture, so the parallel jobs share no element and the order of writing is
    // fixed.
    std::vector<std::string> files(pictures.size());
    parallelFor(pictures.size(), [&](size_t index) {
        const Data& own = pictures[index].second;
        // A bare list is short for a picture that has nothing but layers.
        const Data description = own.isList() ? Data::map({{"layers", own}}, own) : own;
        files[index] =
            paintPicture(source["defaults"] ? source["defaults"].merged(description) : description, shared).toPng();
    });
    // Pictures are named by their entries, beside the source: "star" in "ui/icons" becomes
    // "ui/star.png".
    const std::filesystem::path folder = std::filesystem::path(job.name()).parent_path();
    for (size_t i = 0; i < files.size(); ++i) job.write(folder / (pictures[i].first + ".png"), std::move(files[i]));
}

}  // namespace qv::bake
