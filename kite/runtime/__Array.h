#pragma once

#include "kite/runtime/Ref.h"
#include "kite/runtime/RefPtrArray.h"

#include <sys/types.h>

namespace kite {

// An array of engine objects that retains what it holds.
// Stand-in until the legacy containers land: creation, appending and reading only.
class __Array : public Ref
{
public:
    static __Array* create();
    ~__Array() override;

    // Appends and retains the object.
    void addObject(Ref* object);
    ssize_t count() const { return _data->count; }
    // The caller keeps the index in range.
    Ref* objectAtIndex(ssize_t index) const { return _data->items[index]; }

private:
    __Array();

    RefPtrArray* _data;
};

} // namespace kite
