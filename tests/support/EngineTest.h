#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "tests/support/ScratchFolder.h"

namespace qv {

/// The real engine with an empty scene, stepped in frames of 1/60 s. A test fails if it logs an error that it has not
/// announced in `expectedErrors`.
class EngineTest : public testing::Test {
protected:
    explicit EngineTest(const Engine::Options& options = {});
    ~EngineTest() override;

    void step(int frames = 1);
    void stepSeconds(float seconds);
    /// False if the condition has not come true in that much game time.
    bool stepUntil(const std::function<bool()>& condition, float seconds = 10);

    /// Adds a resource for this test, such as "Prefab/Box.yaml".
    void writeContent(const std::string& file, std::string_view text);
    /// Instantiates a template that is given as text.
    SceneObject& build(std::string_view description, SceneObject* parent = nullptr);

    ScratchFolder scratch;
    Engine engine;
    int expectedErrors = 0;

private:
    int errorsBefore_ = log::errorCount();
};

}  // namespace qv
