/*
 * Turns a key release into a PNG of the main camera's view. onUpdate watches the key and ignores
 * it while text is being typed; captureCamera builds a path from the local time, renders at screen
 * size and logs the outcome.
 */
#include "game/battle/CaptureScreen.h"

#include <chrono>
#include <ctime>

#include "engine/core/Fields.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"

namespace qv {
namespace {

std::string fileNameForNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t whole = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&whole, &local);
    // tm_year counts from 1900 and tm_mon from 0. Numbers are not padded, so 7 ms ends the name in
    // "_7.png".
    return fmt::format("{}_{}_{}_{}_{}_{}_{}.png", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                       local.tm_min, local.tm_sec, duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
}

}  // namespace

QV_COMPONENT(CaptureScreen, Component) {}

void CaptureScreen::onUpdate() {
    if (Input::released(Key::K) && !Input::isTyping()) captureCamera();
}

void CaptureScreen::captureCamera() {
    Camera* camera = Camera::main();
    if (!camera) return;
    const std::filesystem::path file = Device::dataFolder() / fileNameForNow();
    try {
        // Inside the try because its filesystem_error is a runtime_error too.
        std::filesystem::create_directories(file.parent_path());
        Graphics::photograph(*camera, Screen::size()).savePng(file);
        log::info("拍照成功！保存文件{}", file.string());
    } catch (const std::runtime_error& failure) {
        log::error("The screenshot was not saved: {}", failure.what());
    }
}

}  // namespace qv
