#include "engine/ui/Gui.h"

#include "engine/render/Highlight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Painter.h"
#include "engine/render/ScreenEffects.h"
#include "engine/ui/Ui.h"
#include "tests/support/PictureTest.h"

namespace qv {
namespace {

class GuiPictureTest : public PictureTest {
protected:
    // What was asked for in the last frame, and the veil offered with it, stay until the next frame begins.
    ~GuiPictureTest() override { ui::Gui::beginFrame(); }

    /// A frame of the same drawings, which lie under every canvas or at the slot among them.
    Bitmap drawFrame(ui::GuiLayer layer) {
        const Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
        const ui::Gui gui(layer);
        ui::Gui::beginFrame();
        gui.fill({20, 20, 100, 60}, {0.2f, 0.4f, 1, 0.7f});
        gui.image({140, 30, 60, 60}, spots, {1, 1, 1, 0.8f});
        gui.image(screen, veil, {0.9f, 0.2f, 0.1f, 0.9f});
        gui.fill({60, 100, 200, 40}, {1, 1, 0, 0.5f});
        Graphics::beginFrame();
        ui::draw();
        Graphics::endFrame();
        return Graphics::lastFrame();
    }

    static TexturePtr pictureOf(PixelSize size, Rgba (*texel)(int x, int y)) {
        Bitmap bitmap(size);
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) bitmap.at(x, y) = texel(x, y);
        }
        return Texture::fromPixels(bitmap);
    }

    /// Neither way up nor across the same, with every strength of cover.
    TexturePtr veil = pictureOf({4, 3}, [](int x, int y) {
        return Rgba{static_cast<std::uint8_t>(60 * x), static_cast<std::uint8_t>(120 * y), 200,
                    static_cast<std::uint8_t>(20 + 50 * x + 25 * y)};
    });
    TexturePtr spots = pictureOf({2, 2}, [](int x, int y) {
        return Rgba{255, static_cast<std::uint8_t>(255 * x), static_cast<std::uint8_t>(255 * y),
                    static_cast<std::uint8_t>(255 - 100 * x)};
    });
};

// A picture over the whole screen under everything else is laid on by the pass that finishes the 3D picture, and
// what was painted before it is tinted as if it lay beneath; the frame is as it was when all was painted in turn.
TEST_F(GuiPictureTest, AScreenWidePictureLaidOnWithTheWorldLooksAsPaintedOverIt) {
    addShape("Quad", "{shader: Unlit, _Color: '#40c060'}", "scale: [4, 2, 1]");
    const auto expectAsPainted = [this](const char* setting, bool laid) {
        const Bitmap painted = drawFrame(ui::GuiLayer::Slot);
        EXPECT_FALSE(Painter::veilLaid()) << setting;
        const Bitmap veiled = drawFrame(ui::GuiLayer::Back);
        EXPECT_EQ(Painter::veilLaid(), laid) << setting;
        int apart = 0;
        for (std::size_t i = 0; i < painted.pixels.size(); ++i) {
            const Rgba a = painted.pixels[i];
            const Rgba b = veiled.pixels[i];
            apart += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 2;
        }
        EXPECT_EQ(apart, 0) << setting;
        EXPECT_NE(painted.at(30, 30), painted.at(30, 170)) << "the veil tints each part differently";
    };
    expectAsPainted("plain", true);
    auto& effects = camera.object().add<ScreenEffects>();
    expectAsPainted("with screen effects", true);
    effects.setEnabled(false);
    // An outline lies over the world but under the veil, so the veil is painted over it.
    addShape("Cube", "{}", "position: [0, 0, -1]").add<Highlight>();
    expectAsPainted("with an outline", false);
}

// A shape with square corners on whole pixels fills exactly its pixels, its border exactly the outermost of them,
// and leaves the pixels around it as they were.
TEST_F(GuiPictureTest, ASquareShapeOnWholePixelsCoversExactlyItsOwnPixels) {
    constexpr Rgba kFill{255, 0, 0};
    constexpr Rgba kEdge{0, 0, 255};
    for (const float border : {0.f, 1.f, 2.f}) {
        ui::Gui::beginFrame();
        ui::Gui().shape({20, 20, 40, 30}, {.color = kFill.color(), .border = border, .borderColor = kEdge.color()});
        Graphics::beginFrame();
        ui::draw();
        Graphics::endFrame();
        const Bitmap frame = Graphics::lastFrame();
        const int width = static_cast<int>(border);
        for (int y = 18; y < 52; ++y) {
            for (int x = 18; x < 62; ++x) {
                const bool inside = x >= 20 && x < 60 && y >= 20 && y < 50;
                const int fromEdge = std::min({x - 20, 59 - x, y - 20, 49 - y});
                const Rgba expected = !inside ? Rgba{0, 0, 0} : fromEdge < width ? kEdge : kFill;
                ASSERT_EQ(frame.at(x, y), expected) << "border " << border << " at " << x << ", " << y;
            }
        }
    }
}

}  // namespace
}  // namespace qv
