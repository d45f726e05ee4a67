#pragma once

#include "kite/editor-support/studio/LayoutReader.h"

namespace studio {

// Reads a scroll view of a UI file: the panel's settings plus the inner container's size, the
// scroll direction and bouncing at the edges. One instance, registered with the object factory as
// "ScrollViewReader"; the list view reader builds on it.
//
// JSON always sets the three, from 200 x 200, vertical and no bouncing; binary JSON sets the
// direction and bouncing at their keys and the inner size after the walk, keeping a side it does
// not name. The inner container is never smaller than the view when it is set.
class ScrollViewReader : public LayoutReader
{
public:
    static ScrollViewReader* getInstance() { return ReaderSingleton<ScrollViewReader>::get(); }
    // The factory function of the registration.
    static kite::Ref* createInstance() { return getInstance(); }

    void readJsonProperties(kite::ui::Widget* widget, const rapidjson::Value& options) override;
    void readBinaryProperties(kite::ui::Widget* widget, const CsbLoader* loader,
                              const stExpCsbNode* options) override;

    flatbuffers::Offset<flatbuffers::Table>
    createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                 flatbuffers::FlatBufferBuilder* builder) override;
    void setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* options) override;
    kite::Node* createNodeWithFlatBuffers(const flatbuffers::Table* options) override;
    // Besides the panel's fields, the inner size must be there.
    bool verifyOptions(flatbuffers::Verifier& verifier, const flatbuffers::Table* options) override;

protected:
    friend class ReaderSingleton<ScrollViewReader>;
    ScrollViewReader() = default;
};

} // namespace studio
