/*
 * Loads a scene in the background while the client holds back arrivals, and checks every frame
 * whether it may release them.
 */
#include "net/LevelLoad.h"

#include "engine/core/Scenes.h"
#include "engine/core/Timer.h"
#include "net/Client.h"

namespace qv::net {

bool loadLevel(const std::string& scene) {
    if (!Scenes::exists(scene)) return false;
    // Shared by all loads: a new one cancels the previous watch, which would otherwise release the
    // arrivals when the older scene is done.
    static Timer watch;
    watch.cancel();
    client().setHeld(true);
    watch = eachFrame(Owner::forever(), [load = Scenes::loadInBackground(scene)] {
        if (load->done) client().setHeld(false);
        return !load->done;
    });
    return true;
}

}  // namespace qv::net
