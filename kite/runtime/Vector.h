#pragma once

#include <sys/types.h>

#include <algorithm>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <vector>

#include "kite/runtime/Ref.h"

namespace kite {

// Ordered container of `Ref`-derived pointers that owns one reference to each element it holds:
// every insertion retains, every removal releases. Copies retain the shared elements; moves
// transfer the references without touching any count.
template <class T>
class Vector
{
    static_assert(std::is_pointer<T>::value, "kite::Vector holds pointers to Ref-derived objects");

public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;
    using reverse_iterator = typename std::vector<T>::reverse_iterator;
    using const_reverse_iterator = typename std::vector<T>::const_reverse_iterator;

    Vector() = default;

    explicit Vector(ssize_t capacity) { reserve(capacity); }

    Vector(std::initializer_list<T> objects)
    {
        reserve(static_cast<ssize_t>(objects.size()));
        for (T object : objects)
        {
            pushBack(object);
        }
    }

    Vector(const Vector& other)
        : _data(other._data)
    {
        retainAll();
    }

    Vector(Vector&& other) noexcept
        : _data(std::move(other._data))
    {
        other._data.clear();
    }

    ~Vector()
    {
        // Checked here rather than on the class, so a Vector of a forward-declared type can be a member.
        static_assert(std::is_convertible<T, const Ref*>::value,
                      "kite::Vector holds pointers to Ref-derived objects only");
        clear();
    }

    Vector& operator=(const Vector& other)
    {
        if (this != &other)
        {
            // Retain the incoming elements before releasing ours: they may be shared.
            std::vector<T> incoming = other._data;
            for (T object : incoming)
            {
                object->retain();
            }
            clear();
            _data = std::move(incoming);
        }
        return *this;
    }

    Vector& operator=(Vector&& other) noexcept
    {
        if (this != &other)
        {
            clear();
            _data = std::move(other._data);
            other._data.clear();
        }
        return *this;
    }

    bool operator==(const Vector& other) const { return _data == other._data; }
    bool operator!=(const Vector& other) const { return _data != other._data; }

    // Capacity.
    void reserve(ssize_t capacity) { _data.reserve(static_cast<size_t>(capacity)); }
    ssize_t capacity() const { return static_cast<ssize_t>(_data.capacity()); }
    ssize_t size() const { return static_cast<ssize_t>(_data.size()); }
    bool empty() const { return _data.empty(); }
    void shrinkToFit() { _data.shrink_to_fit(); }

    // Lookup.
    ssize_t getIndex(const T object) const
    {
        auto found = std::find(_data.begin(), _data.end(), object);
        return found == _data.end() ? -1 : static_cast<ssize_t>(found - _data.begin());
    }
    const_iterator find(const T object) const
    {
        return std::find(_data.begin(), _data.end(), object);
    }
    iterator find(const T object) { return std::find(_data.begin(), _data.end(), object); }
    bool contains(const T object) const { return getIndex(object) != -1; }

    T at(ssize_t index) const { return _data[static_cast<size_t>(index)]; }
    T front() const { return _data.front(); }
    T back() const { return _data.back(); }

    // Insertion.
    void pushBack(T object)
    {
        _data.push_back(object);
        object->retain();
    }

    void pushBack(const Vector& other)
    {
        // Copy first: appending a vector to itself must not walk storage that is growing.
        std::vector<T> appended = other._data;
        for (T object : appended)
        {
            pushBack(object);
        }
    }

    void insert(ssize_t index, T object)
    {
        _data.insert(_data.begin() + index, object);
        object->retain();
    }

    // Removal.
    void popBack()
    {
        T last = _data.back();
        _data.pop_back();
        last->release();
    }

    // Removes the first occurrence, or every occurrence with removeAll; absent objects are ignored.
    void eraseObject(T object, bool removeAll = false)
    {
        if (removeAll)
        {
            auto kept = std::remove(_data.begin(), _data.end(), object);
            auto removed = static_cast<size_t>(_data.end() - kept);
            _data.erase(kept, _data.end());
            for (size_t i = 0; i < removed; ++i)
            {
                object->release();
            }
            return;
        }
        auto found = std::find(_data.begin(), _data.end(), object);
        if (found != _data.end())
        {
            erase(found);
        }
    }

    // Returns the position after the removed element.
    iterator erase(iterator position)
    {
        (*position)->release();
        return _data.erase(position);
    }

    iterator erase(iterator first, iterator last)
    {
        for (auto it = first; it != last; ++it)
        {
            (*it)->release();
        }
        return _data.erase(first, last);
    }

    iterator erase(ssize_t index) { return erase(_data.begin() + index); }

    // Releases every element, first to last, then empties the list.
    void clear()
    {
        // Detach first: a release may run a destructor that looks at this vector again.
        std::vector<T> released;
        released.swap(_data);
        for (T object : released)
        {
            object->release();
        }
        released.clear();
        if (_data.empty())
        {
            _data.swap(released); // keep the reserved room
        }
    }

    // Rearranging.
    void replace(ssize_t index, T object)
    {
        // Retain first, so an object that replaces itself stays alive.
        object->retain();
        T previous = _data[static_cast<size_t>(index)];
        _data[static_cast<size_t>(index)] = object;
        previous->release();
    }

    void swap(ssize_t index1, ssize_t index2)
    {
        std::swap(_data[static_cast<size_t>(index1)], _data[static_cast<size_t>(index2)]);
    }

    // Swaps the first occurrences of two objects; nothing when either is absent.
    void swap(T object1, T object2)
    {
        ssize_t index1 = getIndex(object1);
        ssize_t index2 = getIndex(object2);
        if (index1 != -1 && index2 != -1)
        {
            swap(index1, index2);
        }
    }

    void reverse() { std::reverse(_data.begin(), _data.end()); }

    // Iteration.
    iterator begin() { return _data.begin(); }
    iterator end() { return _data.end(); }
    const_iterator begin() const { return _data.begin(); }
    const_iterator end() const { return _data.end(); }
    const_iterator cbegin() const { return _data.cbegin(); }
    const_iterator cend() const { return _data.cend(); }
    reverse_iterator rbegin() { return _data.rbegin(); }
    reverse_iterator rend() { return _data.rend(); }
    const_reverse_iterator rbegin() const { return _data.rbegin(); }
    const_reverse_iterator rend() const { return _data.rend(); }

private:
    void retainAll()
    {
        for (T object : _data)
        {
            object->retain();
        }
    }

    std::vector<T> _data;
};

} // namespace kite
