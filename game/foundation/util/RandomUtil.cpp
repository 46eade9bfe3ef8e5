/*
 * Draws bounded integers and builds weighted choice on top of them.
 */
#include "game/foundation/util/RandomUtil.h"

#include <numeric>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace qv {

int RandomUtil::getRandomInt(int start, int end) {
    if (end < start) {
        log::info("RandomUtil.getRandomInt: 中参数，end 小于 start");
        return 0;
    }
    // Equal bounds answer without drawing from the generator.
    return start == end ? end : rng().integer(start, end);
}

int RandomUtil::randomByWeight(std::span<const int> percentages) {
    const int total = std::reduce(percentages.begin(), percentages.end());
    if (total <= 0) return -1;
    // The draw stays below the total, so the walk ends inside the list. With weights 20, 30, 50, a
    // draw of 35 leaves 15 after the first and picks index 1.
    int remaining = getRandomInt(0, total - 1);
    int index = 0;
    while (remaining >= percentages[index]) remaining -= percentages[index++];
    return index;
}

}  // namespace qv
