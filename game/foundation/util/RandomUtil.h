#pragma once

#include <span>
#include <vector>

namespace qv {

/// The game's random choices, all drawn from the engine's one generator.
class RandomUtil {
public:
    /// Both bounds are included. Reversed bounds are logged and give 0.
    static int getRandomInt(int start, int end);
    /// True in so many cases of a hundred, and of ten thousand.
    static bool randomPercentage(int percentage) { return getRandomInt(1, 100) <= percentage; }
    static bool random1W(int percentage) { return getRandomInt(1, 10000) <= percentage; }
    /// An index, each as likely as its weight; -1 when there is no weight at all.
    static int randomByWeight(std::span<const int> percentages);

    template <class T>
    static std::vector<T> randomSortList(const std::vector<T>& list) {
        std::vector<T> shuffled;
        for (const T& element : list) {
            shuffled.insert(shuffled.begin() + getRandomInt(0, static_cast<int>(shuffled.size())), element);
        }
        return shuffled;
    }

    /// Takes one element of a list that is not empty; `outList` gets the others, shuffled.
    template <class T>
    static T randomOutList(const std::vector<T>& list, std::vector<T>& outList) {
        outList = randomSortList(list);
        T taken = outList.at(0);
        outList.erase(outList.begin());
        return taken;
    }
};

}  // namespace qv
