#include "engine/render/passes/FigurePoses.h"

#include <algorithm>
#include <thread>

#include "engine/core/ThreadPool.h"
#include "engine/render/passes/Shapes.h"

namespace qv {

namespace {

/// The main thread poses too, so a few are enough, and they leave the renderer's threads their cores.
constexpr unsigned kMostHelpers = 3;

/// Threads that wait for figures to pose, one set for the process.
ThreadPool& helpers() {
    static ThreadPool pool(std::clamp(std::thread::hardware_concurrency() / 4, 1u, kMostHelpers));
    return pool;
}

}  // namespace

void FigurePoses::begin(const DrawList& list, const View& view) {
    end();
    items_.clear();
    byRenderer_.clear();
    count_ = 0;
    const auto add = [&](const DrawList::Item& item) {
        if (!item.skinned) return;
        const auto [known, made] = byRenderer_.try_emplace(item.skinned, count_);
        if (made) {
            if (figures_.size() == count_) figures_.push_back(std::make_unique<Figure>());
            Figure& figure = *figures_[count_++];
            figure.mesh = item.skinned->mesh.get();
            item.skinned->boneMatrices(figure.bones);
            figure.sections.clear();
            figure.ready.store(false, std::memory_order_relaxed);
        }
        Figure& figure = *figures_[known->second];
        items_[&item] = {known->second, figure.sections.size()};
        const Vec4 eye = item.material->values.twoSided > 0 ? Vec4(0) : view.eye();
        figure.sections.push_back({item.triangles.firstIndex, item.triangles.indexCount, eye});
    };
    for (const DrawList::Item& item : list.solid()) add(item);
    for (const DrawList::Item& item : list.blended()) add(item);
    // The room is taken here, so that what a helper fills comes from this thread's heap and goes back to it.
    for (std::size_t index = 0; index < count_; ++index) {
        Figure& figure = *figures_[index];
        figure.positions.reserve(figure.mesh->influences.size());
        figure.normals.reserve(figure.mesh->influences.size());
        std::size_t corners = 0;
        for (const Section& section : figure.sections) corners += section.indexCount;
        figure.indices.reserve(corners);
    }
    next_.store(0);
    // One figure is posed as soon on this thread as on another.
    if (count_ > 1) {
        helped_ = true;
        round_ = helpers().share([this] { work(); });
    }
}

FigurePoses::Posed FigurePoses::of(const DrawList::Item& item) {
    const auto [index, section] = items_.at(&item);
    Figure& figure = *figures_[index];
    while (!figure.ready.load(std::memory_order_acquire)) {
        // What no helper has taken yet, this thread takes; then it waits for the helper that has this one.
        if (!work()) figure.ready.wait(false, std::memory_order_acquire);
    }
    const Section& part = figure.sections[section];
    return {&figure, figure.positions, figure.normals, std::span(figure.indices).subspan(part.first, part.count)};
}

void FigurePoses::end() {
    if (std::exchange(helped_, false)) helpers().wait(round_);
}

void FigurePoses::forget() {
    end();
    figures_.clear();
    items_ = {};
    byRenderer_ = {};
}

bool FigurePoses::work() {
    bool any = false;
    for (std::size_t index = next_.fetch_add(1); index < count_; index = next_.fetch_add(1)) {
        Figure& figure = *figures_[index];
        pose(figure);
        figure.ready.store(true, std::memory_order_release);
        figure.ready.notify_all();
        any = true;
    }
    return any;
}

void FigurePoses::pose(Figure& figure) {
    SkinnedMeshRenderer::pose(*figure.mesh, figure.bones, figure.positions, &figure.normals);
    figure.indices.clear();
    for (Section& section : figure.sections) {
        section.first = figure.indices.size();
        appendFacing(figure.positions, std::span(figure.mesh->indices).subspan(section.firstIndex, section.indexCount),
                     section.eye, 0, figure.indices);
        section.count = figure.indices.size() - section.first;
    }
}

}  // namespace qv
