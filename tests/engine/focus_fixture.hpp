// The keyboard focus's tests, over the shipped assets (they hold the ring's picture): keys one a
// frame and the name of the focused control.
#pragma once

#include <string>

#include "engine/focus.hpp"
#include "engine/resources.hpp"
#include "engine_fixture.hpp"

namespace gloam::test {

class FocusFixture : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        gloam::engine::Resources::setRoot(sourceAssetsFolder());
    }
    void key(const std::string& name, bool shift = false) {
        engine.input().key({name, shift});
        engine.step();
    }
    std::string focused() {
        gloam::engine::GameObject* o = engine.focus().focused();
        return o ? o->name() : "";
    }
};

}  // namespace gloam::test
