#pragma once

#include <cstdint>

namespace kite {

// Base of nearly every engine object: an intrusive reference count plus the identifiers through
// which the script bridge finds the object's script-side twin.
//
// Counts and pools are main-thread only. Objects may be constructed on worker threads (the object-id
// counter is atomic) but must reach the main thread before anything retains, releases or
// autoreleases them.
class Ref
{
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Destroys the object when the count drops to 0. The count must be positive on entry.
    void release();
    // Hands one reference to the current autorelease pool; the count is unchanged.
    Ref* autorelease();

    uint32_t getReferenceCount() const { return _referenceCount; }
    uint32_t getObjectId() const { return _objectId; }

    // 0 until the script bridge first pushes the object; then the bridge sets it to the object id.
    int32_t getLuaId() const { return _luaId; }
    void setLuaId(int32_t luaId) { _luaId = luaId; }

    // Slot for a script engine that keeps one script object per engine object; the core never sets it.
    void* getScriptObject() const { return _scriptObject; }
    void setScriptObject(void* scriptObject) { _scriptObject = scriptObject; }

protected:
    Ref();

private:
    uint32_t _referenceCount;
    uint32_t _objectId;
    int32_t _luaId;
    void* _scriptObject;
};

// Points a held reference at another object: the new one is retained before the old one is
// released, so handing in the object already held keeps it alive.
template <class T>
void assignRetained(T*& held, T* object)
{
    if (object)
        object->retain();
    if (held)
        held->release();
    held = object;
}

} // namespace kite
