/*
 * Splits the loading of a record into two families of virtual methods. The read methods take bytes
 * from the SBReader and return a typed value; the apply methods receive that value with the
 * property's name and set it on the node. A subclass chooses its node class in createNodeInstance
 * and overrides the apply methods whose names it knows. Two members carry state between these
 * calls: the map of custom properties and the flag that tells whether the current property
 * applies.
 */
#pragma once

#include "kite/editor-support/scene-builder/CallbackData.h"
#include "kite/editor-support/scene-builder/ControlCallbackData.h"
#include "kite/runtime/BlendFunc.h"
#include "kite/runtime/Color3B.h"
#include "kite/runtime/Color4F.h"
#include "kite/runtime/Ref.h"
#include "kite/runtime/Size.h"
#include "kite/runtime/Value.h"
#include "kite/runtime/Vec2.h"

#include <cstring>
#include <string>

namespace kite {
// Declarations are enough here because these classes appear below only behind pointers. An
// override that calls a method on one of them must include that class's own header.
class Animation;
class Node;
class SpriteFrame;
class Texture2D;
} // namespace kite

namespace scenebuilder {

class SBReader;

// Makes the node of one document record and reads the record's property block: each property's
// value by its type, converted against the parent's size and the resolution scale, recorded as
// the animation base value when animated, then handed to the handler of its type with its name.
// The handlers here know what every node has; the loaders of each node class override the ones
// their class understands and fall back here for other names.
class NodeLoader : public kite::Ref
{
public:
    // Static, so it does not dispatch: a subclass declares its own create, which hides this one.
    // Called on NodeLoader itself it gives the plain loader that the library registers for
    // "KTNode".
    static NodeLoader* create();

    // Comes before readPropertyBlock, which takes the finished node as an argument and so cannot
    // run without one.
    virtual kite::Node* prepareNode(kite::Node* parent, SBReader* reader);
    // The reader moves on as values are read. An override has to consume the whole block, or leave
    // that to the base, because whatever is read next starts where this stops.
    virtual void readPropertyBlock(kite::Node* node, kite::Node* parent, SBReader* reader);
    // The properties of the node being loaded that no handler took.
    virtual kite::ValueMap& getCustomPropertyMap() { return _customProperties; }

protected:
    // Protected, so outside code goes through create. makeLoader runs "new Loader()" from inside
    // NodeLoader, so a subclass must keep its default constructor reachable from here: the
    // implicit public one will do, a protected one would not compile without a friend declaration.
    NodeLoader() = default;

    // The class returned here must match what the handlers of the same loader expect, since they
    // may cast the node without a check, as ParticleSystemQuadLoader does. A subclass that changes
    // one has to change the other.
    virtual kite::Node* createNodeInstance(kite::Node* parent, SBReader* reader);

    // Parse operations: each reads exactly the bytes of its type.
    virtual kite::Vec2 readPositionProperty(kite::Node* node, kite::Node* parent, SBReader* reader,
                                            const std::string& name, bool applies);
    // Takes no name, unlike the position, scale, angle, bool, sprite frame, byte and color
    // parsers. recordsBase needs the name, so a parser without one has nothing to ask it with.
    virtual kite::Vec2 readPointProperty(kite::Node* node, kite::Node* parent, SBReader* reader);
    virtual kite::Vec2 readLockedPointProperty(kite::Node* node, kite::Node* parent,
                                               SBReader* reader);
    virtual kite::Size readSizeProperty(kite::Node* node, kite::Node* parent, SBReader* reader);
    // Gets the applies flag as a parameter, as readPositionProperty does; the other parsers have
    // only the member flag to go by.
    virtual kite::Vec2 readScaleProperty(kite::Node* node, kite::Node* parent, SBReader* reader,
                                         const std::string& name, bool applies);
    virtual float readFloatProperty(kite::Node* node, kite::Node* parent, SBReader* reader);
    virtual float readAngleProperty(kite::Node* node, kite::Node* parent, SBReader* reader,
                                    const std::string& name);
    // Gives a float like readFloatProperty but belongs to a type of its own, with
    // applyScaledFloatProperty as its handler. A name known to one float handler is therefore not
    // known to the other.
    virtual float readScaledFloatProperty(kite::Node* node, kite::Node* parent, SBReader* reader);
    virtual int readIntegerProperty(kite::Node* node, kite::Node* parent, SBReader* reader);
    virtual int readChoiceProperty(kite::Node* node, kite::Node* parent, SBReader* reader);
    // Packs two floats into one Vec2. A life of 2 with a variance of 0.5 comes back as (2, 0.5),
    // and the particle loader turns it into setLife(2) and setLifeVar(0.5).
    virtual kite::Vec2 readFloatVarianceProperty(kite::Node* node, kite::Node* parent,
                                                 SBReader* reader);
    virtual bool readBoolProperty(kite::Node* node, kite::Node* parent, SBReader* reader,
                                  const std::string& name);
    virtual kite::SpriteFrame* readSpriteFrameProperty(kite::Node* node, kite::Node* parent,
                                                       SBReader* reader, const std::string& name);
    virtual kite::Animation* readAnimationProperty(kite::Node* node, kite::Node* parent,
                                                   SBReader* reader);
    // A pointer result has no separate flag for failure, so null is the one value that can mean
    // "nothing there". Handlers that do more than pass the pointer on have to test for it.
    virtual kite::Texture2D* readTextureProperty(kite::Node* node, kite::Node* parent,
                                                 SBReader* reader);
    virtual unsigned char readByteProperty(kite::Node* node, kite::Node* parent, SBReader* reader,
                                           const std::string& name);
    virtual kite::Color3B readColorProperty(kite::Node* node, kite::Node* parent, SBReader* reader,
                                            const std::string& name);
    // Two colors do not fit into one return value, so both come back through the references. An
    // override must assign both, because the caller passes them on to the handler.
    virtual void readColorVarianceProperty(kite::Node* node, kite::Node* parent, SBReader* reader,
                                           kite::Color4F& color, kite::Color4F& variance);
    // Both flags form one property and are returned together through the references, which is why
    // the matching handler also takes them as a pair.
    virtual void readFlipProperty(kite::Node* node, kite::Node* parent, SBReader* reader,
                                  bool& flipX, bool& flipY);
    virtual kite::BlendFunc readBlendFuncProperty(kite::Node* node, kite::Node* parent,
                                                  SBReader* reader);
    virtual std::string readBitmapFontFileProperty(kite::Node* node, kite::Node* parent,
                                                   SBReader* reader);
    virtual std::string readStringProperty(kite::Node* node, kite::Node* parent, SBReader* reader);
    virtual std::string readTextProperty(kite::Node* node, kite::Node* parent, SBReader* reader);
    virtual std::string readFontNameProperty(kite::Node* node, kite::Node* parent,
                                             SBReader* reader);
    virtual CallbackData* readCallbackProperty(kite::Node* node, kite::Node* parent,
                                               SBReader* reader);
    // Has its own data class, ControlCallbackData, and therefore its own parser and handler
    // instead of sharing those of the plain callback.
    virtual ControlCallbackData* readControlCallbackProperty(kite::Node* node, kite::Node* parent,
                                                             SBReader* reader);
    // The value of this type is itself a node, which reaches applySBFileProperty as fileNode, next
    // to the node that owns the property.
    virtual kite::Node* readSBFileProperty(kite::Node* node, kite::Node* parent, SBReader* reader);
    virtual kite::Vec2 readFloatPairProperty(kite::Node* node, kite::Node* parent,
                                             SBReader* reader);

    // Handlers: the base knows the properties every node has.
    virtual void applyPositionProperty(kite::Node* node, kite::Node* parent, const char* name,
                                       const kite::Vec2& position, SBReader* reader);
    // Overrides that do not match the name end by calling this version with the same arguments. An
    // override that drops that call loses the names handled here for its whole class.
    virtual void applyPointProperty(kite::Node* node, kite::Node* parent, const char* name,
                                    const kite::Vec2& point, SBReader* reader);
    virtual void applyLockedPointProperty(kite::Node* node, kite::Node* parent, const char* name,
                                          const kite::Vec2& point, SBReader* reader);
    virtual void applySizeProperty(kite::Node* node, kite::Node* parent, const char* name,
                                   const kite::Size& size, SBReader* reader);
    virtual void applyScaleProperty(kite::Node* node, kite::Node* parent, const char* name,
                                    const kite::Vec2& scale, SBReader* reader);
    virtual void applyFloatProperty(kite::Node* node, kite::Node* parent, const char* name,
                                    float value, SBReader* reader);
    virtual void applyAngleProperty(kite::Node* node, kite::Node* parent, const char* name,
                                    float degrees, SBReader* reader);
    virtual void applyScaledFloatProperty(kite::Node* node, kite::Node* parent, const char* name,
                                          float value, SBReader* reader);
    virtual void applyIntegerProperty(kite::Node* node, kite::Node* parent, const char* name,
                                      int value, SBReader* reader);
    // The value arrives as a plain int, and the handler gives it meaning, for instance by casting
    // it to an enum. No range is enforced by the signature.
    virtual void applyChoiceProperty(kite::Node* node, kite::Node* parent, const char* name,
                                     int value, SBReader* reader);
    // x is the value, y its variance.
    virtual void applyFloatVarianceProperty(kite::Node* node, kite::Node* parent, const char* name,
                                            const kite::Vec2& valueAndVariance, SBReader* reader);
    // Has the same parameter types as the variance handler, so the compiler cannot tell a mix-up
    // of the two. Here the second number is not a variance but the other half of the pair.
    virtual void applyFloatPairProperty(kite::Node* node, kite::Node* parent, const char* name,
                                        const kite::Vec2& pair, SBReader* reader);
    virtual void applyBoolProperty(kite::Node* node, kite::Node* parent, const char* name,
                                   bool value, SBReader* reader);
    virtual void applySpriteFrameProperty(kite::Node* node, kite::Node* parent, const char* name,
                                          kite::SpriteFrame* frame, SBReader* reader);
    virtual void applyAnimationProperty(kite::Node* node, kite::Node* parent, const char* name,
                                        kite::Animation* animation, SBReader* reader);
    virtual void applyTextureProperty(kite::Node* node, kite::Node* parent, const char* name,
                                      kite::Texture2D* texture, SBReader* reader);
    virtual void applyByteProperty(kite::Node* node, kite::Node* parent, const char* name,
                                   unsigned char value, SBReader* reader);
    virtual void applyColorProperty(kite::Node* node, kite::Node* parent, const char* name,
                                    const kite::Color3B& color, SBReader* reader);
    // Color and variance have the same type and stand side by side, so swapped arguments would
    // compile without a warning. The order matches that of readColorVarianceProperty.
    virtual void applyColorVarianceProperty(kite::Node* node, kite::Node* parent, const char* name,
                                            const kite::Color4F& color,
                                            const kite::Color4F& variance, SBReader* reader);
    virtual void applyFlipProperty(kite::Node* node, kite::Node* parent, const char* name,
                                   bool flipX, bool flipY, SBReader* reader);
    virtual void applyBlendFuncProperty(kite::Node* node, kite::Node* parent, const char* name,
                                        const kite::BlendFunc& blendFunc, SBReader* reader);
    virtual void applyBitmapFontFileProperty(kite::Node* node, kite::Node* parent, const char* name,
                                             const char* fontFile, SBReader* reader);
    // The parser returns a std::string while the handler gets a bare pointer. Treat the text as
    // borrowed for the length of the call and copy it if it has to last longer.
    virtual void applyStringProperty(kite::Node* node, kite::Node* parent, const char* name,
                                     const char* text, SBReader* reader);
    virtual void applyTextProperty(kite::Node* node, kite::Node* parent, const char* name,
                                   const char* text, SBReader* reader);
    virtual void applyFontNameProperty(kite::Node* node, kite::Node* parent, const char* name,
                                       const char* fontName, SBReader* reader);
    virtual void applyCallbackProperty(kite::Node* node, kite::Node* parent, const char* name,
                                       CallbackData* callback, SBReader* reader);
    virtual void applyControlCallbackProperty(kite::Node* node, kite::Node* parent,
                                              const char* name, ControlCallbackData* callback,
                                              SBReader* reader);
    virtual void applySBFileProperty(kite::Node* node, kite::Node* parent, const char* name,
                                     kite::Node* fileNode, SBReader* reader);

    // A new loader of a concrete class, autoreleased.
    template <class Loader>
    static Loader* makeLoader()
    {
        // The new object is handed to the autorelease pool before it is returned, so the caller
        // owns no reference. Whoever keeps the loader must retain it, as
        // NodeLoaderLibrary::registerLoader does; otherwise it goes when the pool drains.
        auto* loader = new Loader();
        loader->autorelease();
        return loader;
    }
    // Compares the characters, not the pointers, so a name read from a document matches a literal.
    // Both arguments must be non-null. The match is exact and case-sensitive: "endSize" matches
    // neither "endsize" nor "endSizeVar".
    static bool named(const char* name, const char* expected)
    {
        return std::strcmp(name, expected) == 0;
    }

    // What a handler does with a name it does not know.
    void logUnexpectedProperty(const char* name);
    // For handlers that want to keep a value under its name instead of setting it on the node;
    // getCustomPropertyMap hands it out later.
    void storeCustomProperty(const char* name, const kite::Value& value)
    {
        // The index operator inserts a missing name and overwrites an existing one, so of two
        // values stored under the same name the later one stays.
        _customProperties[name] = value;
    }

private:
    // Reads one property's value and, when it applies, hands it to its handler.
    void readProperty(int type, const std::string& name, bool applies, kite::Node* node,
                      kite::Node* parent, SBReader* reader);
    // Whether the value being read is the base an animation puts the node back to: the property
    // is animated and applies to this node.
    bool recordsBase(const std::string& name, SBReader* reader) const;
    // The callback's target of a plain document, or null.
    kite::Ref* callbackTarget(int targetType, SBReader* reader) const;

    // Belongs to the loader, not to the node, and one loader serves every record of its class
    // name. getCustomPropertyMap returns a reference to this very map, so code that needs the
    // values beyond the current node should copy them.
    kite::ValueMap _customProperties;
    // Whether the property readProperty is reading applies; true outside a property block.
    bool _propertyApplies = true;
};

} // namespace scenebuilder
