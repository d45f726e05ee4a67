#pragma once

#include "kite/editor-support/studio/NodeReaderProtocol.h"
#include "kite/editor-support/studio/ReaderSingleton.h"
#include "kite/editor-support/studio/WidgetReaderProtocol.h"
#include "kite/runtime/Color3B.h"
#include "kite/runtime/Rect.h"
#include "kite/runtime/Ref.h"
#include "kite/runtime/Size.h"
#include "kite/runtime/Vec2.h"

#include <functional>
#include <string>

namespace kite {
class Node;
}

namespace flatbuffers {
struct WidgetOptions;
}

namespace studio {

// Reads the properties every widget has (size, position, scale, rotation, colour, opacity, anchor
// point, flips, tag, name, touch, visibility, z-order, layout parameter) from UI files, and is the
// base of the class readers, which add their own keys. It also turns a widget's element of an
// editor document into a WidgetOptions table and applies such a table. One instance, registered
// with the object factory as "WidgetReader".
//
// The binary form walks an options node once, so values that act together (size and percentages,
// position, colour, opacity, anchor point) wait in pending fields between beginBinaryProps and
// endBinaryProps. Every widget starts from its own current values: nothing one widget or file
// read carries over to the next.
class WidgetReader : public kite::Ref, public WidgetReaderProtocol, public NodeReaderProtocol
{
public:
    static WidgetReader* getInstance() { return ReaderSingleton<WidgetReader>::get(); }
    // The factory function of the registration.
    static kite::Ref* createInstance() { return getInstance(); }

    void readJsonProperties(kite::ui::Widget* widget, const rapidjson::Value& options) override;
    // Opacity, colour, anchor point and flips; class readers call it after their own keys.
    virtual void readJsonColorProperties(kite::ui::Widget* widget, const rapidjson::Value& options);
    void readBinaryProperties(kite::ui::Widget* widget, const CsbLoader* loader,
                              const stExpCsbNode* options) override;

    // The common options of the element as a WidgetOptions table; every string and struct is
    // written, empty ones included.
    flatbuffers::Offset<flatbuffers::Table>
    createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                 flatbuffers::FlatBufferBuilder* builder) override;
    // Applies a WidgetOptions table to a widget; what the table lacks takes the XML builder's
    // starting values.
    void setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* options) override;
    kite::Node* createNodeWithFlatBuffers(const flatbuffers::Table* options) override;
    bool verifyOptions(flatbuffers::Verifier& verifier, const flatbuffers::Table* options) override;

    // The file's text conversions: atoi's reading held to the int range, true only for "1", and a
    // locale-independent float.
    static int textToInt(const char* text);
    static bool textToBool(const char* text);
    static float textToFloat(const char* text);

    // An image name of a resource object: type 0 is a file under the UI file's folder, type 1 a
    // sprite frame name as written; other types, and a missing name, give the empty text.
    static std::string resourcePathFromJson(const rapidjson::Value& value, const char* key,
                                            int resourceType);
    // The same from a binary resource node, whose first child holds the name (three children at
    // least, the third the type); a name of 2 characters or fewer gives the empty text.
    static std::string resourcePathFromBinary(const CsbLoader* loader, const stExpCsbNode* resource,
                                              int resourceType);

    // Sets one image of a widget through `load` when the image can be found: a type-0 file that
    // exists, or a type-1 sprite frame already in the cache. Otherwise the widget gets a child
    // label "<what is missing> missed" (the file, the plist, or the texture the plist names; empty
    // when none of these explains it), unless the path is empty and `markEmptyPath` is false.
    // True when the image was set.
    enum class EmptyPath
    {
        Marked,
        Unmarked
    };
    using ImageLoader = std::function<void(const std::string& path, int resourceType)>;
    static bool loadImageOrMarkMissing(kite::Node* widget, const std::string& path,
                                       const std::string& plistFile, int resourceType,
                                       const ImageLoader& load, EmptyPath emptyPath);
    // A child label showing `text` on the widget: how a reader marks what it could not load.
    static void addMarkerLabel(kite::Node* widget, const std::string& text);

protected:
    friend class ReaderSingleton<WidgetReader>;
    WidgetReader() = default;

    void beginBinaryProps(kite::ui::Widget* widget);
    void endBinaryProps(kite::ui::Widget* widget);
    // Applies one child of a binary options node when its key is a common key; false otherwise.
    bool readBinaryCommonKey(kite::ui::Widget* widget, const CsbLoader* loader,
                             const stExpCsbNode& child, const char* key);
    // The same for the colour keys, which class readers match after the common ones.
    bool readBinaryColorKey(kite::ui::Widget* widget, const char* key, const char* value);
    // The common options of a class table applied to its widget, through the common reader.
    static void applyCommonOptions(kite::ui::Widget* widget,
                                   const flatbuffers::WidgetOptions* options);
    // How the editor shows a widget it draws greyed out: dimmed and not touchable.
    static void applyDisplayState(kite::ui::Widget* widget, bool displayState);
    // "capInsetsX", "capInsetsY", "capInsetsWidth" and "capInsetsHeight"; the width and the
    // height default to `sizeDefault` (the origin to 0), as each class reader's JSON has it.
    static kite::Rect jsonCapInsets(const rapidjson::Value& options, float sizeDefault);
    // One of those four keys of a binary node into `capInsets`; false for any other key.
    static bool readBinaryCapInset(const char* key, const char* value, kite::Rect& capInsets);
    // "width" and "height", or the window size when "adaptScreen" is true.
    static kite::Size jsonSize(const rapidjson::Value& options);
    void setAnchorPointFromJson(kite::ui::Widget* widget, const rapidjson::Value& options);

    kite::Vec2 _pendingSizePercent;
    kite::Vec2 _pendingPositionPercent;
    float _pendingWidth = 0.0f;
    float _pendingHeight = 0.0f;
    kite::Color3B _pendingColor = kite::Color3B(255, 255, 255);
    int _pendingOpacity = 255;
    kite::Vec2 _pendingPosition;
    bool _adaptScreenFlag = false;
    kite::Vec2 _pendingAnchorPoint;

private:
    void readBinaryLayoutParameter(kite::ui::Widget* widget, const CsbLoader* loader,
                                   const stExpCsbNode& parameter);
    void readJsonLayoutParameter(kite::ui::Widget* widget, const rapidjson::Value& parameter);
};

} // namespace studio
