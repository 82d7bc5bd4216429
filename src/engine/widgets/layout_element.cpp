/*
 * Adds the preferred height, negative when none is set, to the JSON description.
 */
#include "engine/widgets/layout_element.hpp"

#include "engine/json.hpp"

namespace gloam::engine {

void LayoutElement::describe(Json& out) const {
    out["preferredHeight"] = preferredHeight;
}

}  // namespace gloam::engine
