// A running engine per test, with helpers to build screens and tap objects.
#pragma once

#include <functional>
#include <string>

#include "engine/engine.hpp"
#include "engine/widgets.hpp"
#include "test_support.hpp"

namespace gloam::test {

class EngineTest : public GameTest {
  protected:
    engine::Engine engine;

    // Registers a screen, loads it and steps one frame so it is current.
    void open(const std::string& name, std::function<void(engine::Scene&)> layout) {
        engine.screens().add(name, std::move(layout));
        ASSERT_TRUE(engine.loadScene(name));
        engine.step();
        ASSERT_EQ(engine.currentSceneName(), name);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.step();
    }
    void tapAt(engine::Vec2 at) {
        engine.input().pointerDown(at);
        engine.step();
        engine.input().pointerUp(at);
        engine.step();
    }
    void tap(const std::string& name) {
        engine.forceLayout();
        auto* o = engine.find(name);
        ASSERT_NE(o, nullptr) << name;
        tapAt(o->rect().world.centre());
    }
};

// A button of 200 x 100 at a point of the canvas, with a picture.
inline engine::Button& makeButton(engine::GameObject& parent, const std::string& name,
                                  engine::Vec2 centre) {
    auto& o = parent.addChild(name);
    o.rect().place({0, 0}, {200, 100}, centre);
    auto& b = o.addComponent<engine::Button>();
    b.targetGraphic = &o.addComponent<engine::Image>();
    return b;
}

}  // namespace gloam::test
