#include "kite/runtime/WeakRef.h"

#include <atomic>
#include <mutex>
#include <unordered_map>

namespace kite {

namespace {

// Never destroyed, so objects that die during static destruction can still look themselves up.
std::unordered_multimap<const Ref*, WeakRefSlot*>& slotsByObject()
{
    static auto* slots = new std::unordered_multimap<const Ref*, WeakRefSlot*>();
    return *slots;
}

// Slots are set on the main thread, but worker threads destroy objects of their own (a decoded
// image nobody took): every destruction reads the count, and only takes the lock when slots exist.
std::mutex& slotsMutex()
{
    static auto* mutex = new std::mutex();
    return *mutex;
}
std::atomic<size_t> slotCount{0};

} // namespace

WeakRefSlot& WeakRefSlot::operator=(const WeakRefSlot& other)
{
    reset(other._object);
    return *this;
}

void WeakRefSlot::reset(Ref* object)
{
    if (object == _object)
        return;
    std::lock_guard<std::mutex> lock(slotsMutex());
    auto& slots = slotsByObject();
    if (_object)
    {
        auto range = slots.equal_range(_object);
        for (auto entry = range.first; entry != range.second; ++entry)
        {
            if (entry->second == this)
            {
                slots.erase(entry);
                break;
            }
        }
    }
    _object = object;
    if (object)
        slots.emplace(object, this);
    slotCount = slots.size();
}

void WeakRefSlot::objectDestroyed(const Ref* object)
{
    if (slotCount == 0)
        return;
    std::lock_guard<std::mutex> lock(slotsMutex());
    auto& slots = slotsByObject();
    auto range = slots.equal_range(object);
    for (auto entry = range.first; entry != range.second; ++entry)
        entry->second->_object = nullptr;
    slots.erase(range.first, range.second);
    slotCount = slots.size();
}

} // namespace kite
