#pragma once

#include "kite/runtime/Ref.h"

#include <cstddef>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace kite {

// Hash map from keys to `Ref`-derived pointers that owns one reference to each object it holds:
// insertion retains, erasing and clearing release. Iteration order is the hash map's.
template <class K, class V>
class Map
{
    static_assert(std::is_pointer<V>::value, "kite::Map holds pointers to Ref-derived objects");

    using Storage = std::unordered_map<K, V>;

public:
    using iterator = typename Storage::iterator;
    using const_iterator = typename Storage::const_iterator;

    Map() = default;
    explicit Map(size_t capacity) { _data.reserve(capacity); }
    Map(const Map& other)
        : _data(other._data)
    {
        retainAll();
    }
    Map(Map&& other) noexcept
        : _data(std::move(other._data))
    {
        other._data.clear();
    }
    ~Map()
    {
        // Checked here rather than on the class, so a Map of a forward-declared type can be a member.
        static_assert(std::is_convertible<V, const Ref*>::value,
                      "kite::Map holds pointers to Ref-derived objects only");
        clear();
    }

    Map& operator=(const Map& other)
    {
        if (this != &other)
        {
            Storage incoming = other._data;
            for (auto& entry : incoming)
                entry.second->retain();
            clear();
            _data = std::move(incoming);
        }
        return *this;
    }
    Map& operator=(Map&& other) noexcept
    {
        if (this != &other)
        {
            clear();
            _data = std::move(other._data);
            other._data.clear();
        }
        return *this;
    }

    void reserve(size_t capacity) { _data.reserve(capacity); }
    size_t size() const { return _data.size(); }
    bool empty() const { return _data.empty(); }

    // The new object is retained before the one it replaces is released, so inserting the object
    // already held under the key keeps it alive with its count unchanged.
    void insert(const K& key, V object)
    {
        object->retain();
        erase(key);
        _data.emplace(key, object);
    }

    // The object under the key, or null.
    V at(const K& key) const
    {
        auto found = _data.find(key);
        return found == _data.end() ? nullptr : found->second;
    }

    iterator find(const K& key) { return _data.find(key); }
    const_iterator find(const K& key) const { return _data.find(key); }

    // 1 when the key was present (its object released), else 0.
    size_t erase(const K& key)
    {
        auto found = _data.find(key);
        if (found == _data.end())
            return 0;
        erase(found);
        return 1;
    }
    iterator erase(const_iterator position)
    {
        V object = position->second;
        iterator next = _data.erase(position);
        object->release();
        return next;
    }

    void clear()
    {
        for (auto& entry : _data)
            entry.second->release();
        _data.clear();
    }

    iterator begin() { return _data.begin(); }
    iterator end() { return _data.end(); }
    const_iterator begin() const { return _data.begin(); }
    const_iterator end() const { return _data.end(); }

private:
    void retainAll()
    {
        for (auto& entry : _data)
            entry.second->retain();
    }

    Storage _data;
};

} // namespace kite
