#pragma once

#include "kite/editor-support/studio/ScrollViewReader.h"

namespace studio {

// Reads a list view of a UI file: the scroll view's settings plus the direction its items line up
// in, their gravity across it and the margin between them. One instance, registered with the
// object factory as "ListViewReader".
//
// JSON always sets the three, from horizontal, top and no margin; binary JSON sets each at its
// key. The editor names direction and gravity by texts, kept as they are in the options table and
// turned into numbers when it is applied; a text it does not know leaves the list as it was.
class ListViewReader : public ScrollViewReader
{
public:
    static ListViewReader* getInstance() { return ReaderSingleton<ListViewReader>::get(); }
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
    // Besides the panel's fields, the inner size and the three texts must be there.
    bool verifyOptions(flatbuffers::Verifier& verifier, const flatbuffers::Table* options) override;

private:
    friend class ReaderSingleton<ListViewReader>;
    ListViewReader() = default;
};

} // namespace studio
