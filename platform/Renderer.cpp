/*
 * Turns sorting layer names into ranks; unknown names share rank 2.
 */
#include "Renderer.h"

namespace engine {

int Renderer::SortingLayerRank() const {
    if (sortingLayerName == "Default") return 0;
    if (sortingLayerName == "Dragging") return 1;
    return 2;
}

}  // namespace engine
