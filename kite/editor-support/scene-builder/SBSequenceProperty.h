#pragma once

#include "kite/editor-support/scene-builder/SBKeyframe.h"
#include "kite/runtime/Vector.h"

#include <string>

namespace scenebuilder {

// The keyframes of one animated property of a node within a sequence, or of a sequence's callback
// or sound channel (which keep an empty name and type 0).
class SBSequenceProperty : public kite::Ref
{
public:
    static SBSequenceProperty* create();
    virtual bool init() { return true; }

    const char* getName() const { return _name.c_str(); }
    void setName(const char* name) { _name = name ? name : ""; }
    // The document's property type, which decided the form of the keyframe values.
    int getType() const { return _type; }
    void setType(int type) { _type = type; }
    kite::Vector<SBKeyframe*>& getKeyframes() { return _keyframes; }

protected:
    SBSequenceProperty() { init(); }

private:
    std::string _name;
    int _type = 0;
    kite::Vector<SBKeyframe*> _keyframes;
};

} // namespace scenebuilder
