/*
 * Verifies the table's bounds first, then tests its fields, because reading a field follows
 * offsets stored in the table itself.
 */
#include "kite/editor-support/studio/WidgetOptionsCheck.h"

namespace studio {

bool WidgetOptionsCheck::passes(flatbuffers::Verifier& verifier,
                                const flatbuffers::WidgetOptions* options)
{
    if (!options || !options->Verify(verifier))
        return false;
    if (!options->name() || !options->customProperty() || !options->rotationSkew()
        || !options->position() || !options->scale() || !options->anchorPoint() || !options->color()
        || !options->size())
        return false;
    const flatbuffers::LayoutComponentTable* layout = options->layoutComponent();
    // No layout component passes; one with only a horizontal edge text fails.
    return !layout || (layout->horizontalEdge() && layout->verticalEdge());
}

} // namespace studio
