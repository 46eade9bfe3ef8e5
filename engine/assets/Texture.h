#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/Bitmap.h"
#include "engine/assets/DeviceCopy.h"

namespace qv {

class Data;
class SceneObject;
class Texture;

using TexturePtr = std::shared_ptr<Texture>;

/// A picture that surfaces and the UI can show, with (0, 0) at its top left. Its size is known without a graphics
/// device, and a file is not decoded until it is first drawn.
class Texture {
public:
    enum class Kind { File, Memory, Coverage, Target };

    /// A PNG by resource path, shared for the run; null when there is none.
    static TexturePtr find(std::string_view path);
    /// The same, but a missing one is an `Error`.
    static TexturePtr load(std::string_view path);
    static TexturePtr fromFile(const std::filesystem::path& file);
    static TexturePtr fromPixels(Bitmap pixels);
    /// White, with an opacity of a byte a pixel that `writeCoverage` changes: a quarter of the memory of one made from
    /// pixels, for masks such as letters. Transparent until written.
    static TexturePtr coverage(PixelSize size);
    /// One that a camera draws into; transparent until it has.
    static TexturePtr target(PixelSize size, int samples = 0);

    Kind kind() const { return kind_; }
    PixelSize size() const { return size_; }
    int width() const { return size_.width; }
    int height() const { return size_.height; }
    int samples() const { return samples_; }
    /// Empty unless it came from a file.
    const std::filesystem::path& file() const { return file_; }

    /// Empty unless it was made from pixels.
    const Bitmap& pixels() const { return pixels_; }
    /// Replaces a rectangle of opacities of a coverage texture; `values` holds its rows with no gaps.
    void writeCoverage(int x, int y, PixelSize size, std::span<const std::uint8_t> values);
    /// A byte a pixel, row by row; empty unless it is a coverage texture.
    const std::vector<std::uint8_t>& coverageValues() const { return coverage_; }

    /// The rows written since the renderer last asked.
    struct Rows {
        int first = 0;
        int end = 0;
    };
    Rows takeChangedRows() const { return std::exchange(changed_, {}); }

    /// Starts reading a file's picture on a worker thread, with its smaller levels if asked for, so that the renderer
    /// finds it ready. Nothing for other kinds, or where a reading is under way or the device has the picture.
    void decodeAhead(bool withLevels) const;
    /// A file's picture, the largest level first and then, when asked for, each smaller one down to a texel (see
    /// `Bitmap::halved`): what `decodeAhead` read, waited for while it is under way, or else read now. White where
    /// the file cannot be read or no longer has the size that it had.
    std::vector<Bitmap> decode(bool withLevels) const;
    /// Lets go of pictures read ahead that nobody has taken for a while; the frame loop's side.
    static void forgetUntakenDecodes();

    mutable std::unique_ptr<DeviceCopy> deviceCopy;

private:
    Texture(Kind kind, PixelSize size) : kind_(kind), size_(size) {}
    /// Notes rows that a write changed, having checked that the rectangle fits.
    void noteWrite(int x, int y, PixelSize size, std::size_t valueCount);

    Kind kind_;
    PixelSize size_;
    int samples_ = 0;
    std::filesystem::path file_;
    Bitmap pixels_;
    std::vector<std::uint8_t> coverage_;
    mutable Rows changed_;
    struct Reading;
    /// Those that may still hold pictures read ahead, in the order asked; for the main thread alone.
    static std::vector<std::weak_ptr<Reading>>& readings();
    /// Hands the workers those still waiting, while there is room.
    static void handOver();
    mutable std::shared_ptr<Reading> ahead_;
};

/// A field that names a texture by its path.
void readField(const Data& data, TexturePtr& value, SceneObject& self);

}  // namespace qv
