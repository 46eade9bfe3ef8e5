/*
 * Offers stateless helpers for vector length, screen position, digits, sums and even steps.
 */
#include "game/foundation/util/MathC.h"

#include <numeric>

#include "engine/render/Camera.h"

namespace qv {

double MathC::getVector3Size(Vec3 vect) {
    return glm::length(glm::dvec3(vect));
}

Vec2 MathC::worldToSceen(Vec3 worldPosition) {
    const Camera* camera = Camera::main();
    return camera ? Vec2(camera->worldToScreen(worldPosition)) : Vec2(0);
}

int MathC::findNum(int num, int n) {
    // Drops the n - 1 lowest digits: 345 with n = 2 becomes 34, which yields 4. Past the leading
    // digit the result is 0.
    for (; n > 1 && num != 0; --n) num /= 10;
    return num % 10;
}

int MathC::sum(std::span<const int> elements) {
    return std::reduce(elements.begin(), elements.end());
}

std::array<int, 26> MathC::divNumbers(int start, int end) {
    std::array<int, 26> numbers{};
    // Whole division may stop short of the end: 0 to 60 steps by 2 and finishes at 50.
    const int step = (end - start) / static_cast<int>(numbers.size() - 1);
    for (int index = 0; int& number : numbers) number = start + step * index++;
    return numbers;
}

}  // namespace qv
