#pragma once

#include "kite/editor-support/studio/LayoutReader.h"

namespace studio {

// Reads a page view of a UI file: a panel showing one page at a time, with nothing of its own
// beyond the panel's settings. One instance, registered with the object factory as
// "PageViewReader". UI files read it as the layout reader does (with the page view's JSON colours);
// a page view keeps its own arrangement whatever layout type the file names.
class PageViewReader : public LayoutReader
{
public:
    static PageViewReader* getInstance() { return ReaderSingleton<PageViewReader>::get(); }
    // The factory function of the registration.
    static kite::Ref* createInstance() { return getInstance(); }

    flatbuffers::Offset<flatbuffers::Table>
    createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                 flatbuffers::FlatBufferBuilder* builder) override;
    void setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* options) override;
    kite::Node* createNodeWithFlatBuffers(const flatbuffers::Table* options) override;
    bool verifyOptions(flatbuffers::Verifier& verifier, const flatbuffers::Table* options) override;

private:
    friend class ReaderSingleton<PageViewReader>;
    PageViewReader() = default;
};

} // namespace studio
