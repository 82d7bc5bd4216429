/*
 * Gives widgets a way to tell the running engine that the drawing changed, and turns colours into
 * hex text.
 */
#include "engine/widgets/widget_support.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/engine.hpp"

namespace gloam::engine {

void markWidgetChanged() {
    if (auto* e = Engine::current()) e->markChanged();
}

std::string hexColor(Color c) {
    // Clamping comes first; 0.5 then gives lround(127.5) = 128, printed as 80.
    auto byte = [](float v) {
        return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}

}  // namespace gloam::engine
