/*
 * Carries out JSON commands on a game engine that has no window. answer finds the handler by the
 * command's "do" in a table of member functions, calls it, and turns whatever it throws into an
 * error answer, so a bad command does not end the program. The handlers here run frames of a fixed
 * length or take pictures. Because step draws only when asked, shot draws for itself before it
 * saves.
 */
#include "tools/drive/Driver.h"

#include <chrono>
#include <thread>

#include "engine/core/Text.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "game/app/Launch.h"

namespace qv {
namespace {

bool endsWithNames(const SceneObject* object, const std::vector<std::string>& names) {
    for (auto name = names.rbegin(); name != names.rend(); ++name, object = object->parent()) {
        if (!object || (*name != "*" && *name != object->name())) return false;
    }
    return true;
}

}  // namespace

// The engine is built in the initialiser list, so it already stands when launch starts the game in
// the body.
Driver::Driver(const LaunchOptions& options)
    : engine_({.window = {.title = "Quorvane",
                          .size = options.size,
                          .offscreen = true,
                          .phoneScreen = options.build.platform == PlatformType::Mobile}}) {
    launch(options);
}

Driver::Json Driver::answer(const Json& command) {
    static const std::map<std::string, Json (Driver::*)(const Json&)> kCommands = {
        {"step", &Driver::step},     {"shot", &Driver::shot},     {"look", &Driver::look},
        {"click", &Driver::click},   {"choose", &Driver::choose}, {"type", &Driver::type},
        {"key", &Driver::key},       {"mouse", &Driver::mouse},   {"touch", &Driver::touch},
        {"place", &Driver::place},   {"arm", &Driver::arm},       {"find", &Driver::find},
        {"state", &Driver::state},   {"store", &Driver::store},   {"battle", &Driver::battle},
        {"online", &Driver::online}, {"wander", &Driver::wander}, {"hold", &Driver::hold},
        {"hits", &Driver::hits},
    };
    try {
        // Thrown inside the try, so that even a command of the wrong shape gets an ordinary error
        // answer.
        if (!command.is_object()) throw Error("a command is one JSON object");
        const auto handler = kCommands.find(command.value("do", ""));
        if (handler == kCommands.end()) throw Error("unknown command \"{}\"", command.value("do", ""));
        Json result = (this->*handler->second)(command);
        // A handler that returns {} gives null, which this assignment turns into an object; a
        // handler's own fields are kept beside "ok".
        result["ok"] = true;
        return result;
    } catch (const std::exception& failure) {
        return {{"ok", false}, {"error", failure.what()}};
    }
}

// The pointers are plain ones and hold only while the objects live. A caller that runs a frame
// before using one should keep a Handle, as clickOn does.
std::vector<SceneObject*> Driver::matches(std::string_view path) {
    const std::vector<std::string> names = split(path, '/');
    std::vector<SceneObject*> found;
    for (SceneObject* root : World::roots()) {
        root->visit([&](SceneObject& object) {
            if (endsWithNames(&object, names)) found.push_back(&object);
        });
    }
    return found;
}

void Driver::runFrames(int count) {
    for (int i = 0; i < count; ++i) engine_.frame(kFrameSeconds);
}

Driver::Json Driver::step(const Json& command) {
    // "seconds" takes precedence over "frames" and is rounded to whole frames: 0.5 gives 30, 0.02
    // is 1.2 frames and gives 1, and 0.008 is 0.48 and gives none.
    const long frames = command.contains("seconds") ? std::lround(command["seconds"].get<double>() / kFrameSeconds)
                                                    : command.value("frames", 1);
    const bool draw = command.value("draw", false);
    const bool paced = command.value("paced", false);

    const auto start = std::chrono::steady_clock::now();
    for (long frame = 1; frame <= frames; ++frame) {
        runFrames(1);
        if (draw) engine_.draw();
        // Each wait is counted from the start, not from the frame before, so delays do not add up:
        // frame 30 is due half a second after the start, and after a slow frame the next waits are
        // shorter.
        if (paced) std::this_thread::sleep_until(start + std::chrono::duration<double>(frame * kFrameSeconds));
    }
    return {};
}

Driver::Json Driver::shot(const Json& command) {
    const std::string file = command.at("file");
    engine_.draw();
    Graphics::lastFrame().savePng(file);
    return {};
}

/// A picture from a camera that is there only for it.
Driver::Json Driver::look(const Json& command) {
    // All the arguments are read before the camera is made, so a missing or malformed one throws
    // with nothing added to the world.
    const std::string file = command.at("file");
    const Vec3 position = toVector(command.at("position"));
    const Vec3 target = toVector(command.at("lookAt"));
    const float fieldOfView = command.value("fieldOfView", 60.f);

    SceneObject& eye = SceneObject::create("DriverCamera");
    eye.setPosition(position);
    eye.lookAt(target);
    Camera& camera = eye.add<Camera>([&](Camera& fresh) { fresh.fieldOfView = fieldOfView; });
    const Bitmap picture = Graphics::photograph(camera, Screen::size());
    // The camera goes before the file is written, so a save that throws does not leave it in the
    // world. The picture is a bitmap of its own by then.
    eye.destroyNow();
    picture.savePng(file);
    return {};
}

}  // namespace qv
