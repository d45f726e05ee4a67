#pragma once

#include "kite/runtime/Clonable.h"
#include "kite/runtime/DataVisitor.h"
#include "kite/runtime/Ref.h"

#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>

namespace kite {

// A dictionary of engine objects keyed by strings or by integers, retaining what it holds and
// remembering insertion order (iteration and cloning follow it). The first insertion fixes the key
// kind for good; a lookup, insertion or removal with the other kind is refused with a log line.
class __Dictionary : public Ref, public Clonable
{
public:
    enum class KeyKind
    {
        UNDEFINED,
        STRING,
        INTEGER
    };

    static __Dictionary* create();

    // Count 1, not autoreleased, empty.
    __Dictionary() = default;
    ~__Dictionary() override { removeAllObjects(); }
    bool init() { return true; }

    // Stores the object under the key (the full key, whatever its length). The same object again
    // changes nothing; another object replaces the old one, releasing it, and moves the key to the
    // end of the insertion order. A null object is refused.
    void setObject(Ref* object, const std::string& key);
    void setObject(Ref* object, intptr_t key);
    // Null when there is no such key.
    Ref* objectForKey(const std::string& key) const;
    Ref* objectForKey(intptr_t key) const;
    void removeObjectForKey(const std::string& key);
    void removeObjectForKey(intptr_t key);
    void removeAllObjects();

    size_t count() const { return _elements.size(); }
    KeyKind getKeyKind() const { return _keyKind; }

    // Every element in insertion order, with the key of the dictionary's kind.
    void forEachElement(const std::function<void(const std::string& key, intptr_t intKey,
                                                 Ref* object)>& visit) const;

    virtual void acceptVisitor(DataVisitor& visitor) const { visitor.visit(this); }
    // Clones of the objects that can be cloned, under the same keys and in the same order.
    __Dictionary* clone() const override;

private:
    struct Element
    {
        std::string key;
        intptr_t intKey;
        Ref* object;
    };
    using Elements = std::list<Element>;

    // The bytes an element is indexed by: the text of a string key, the bytes of an integer key.
    static std::string indexKey(intptr_t key);

    void setElement(KeyKind kind, const std::string& indexKey, Element element);
    Ref* lookUp(KeyKind kind, const std::string& indexKey, const char* operation) const;
    void removeElement(KeyKind kind, const std::string& indexKey);
    // False, with a log line, when the dictionary holds keys of the other kind.
    bool acceptsKeyKind(KeyKind kind, const char* operation) const;

    Elements _elements;
    std::unordered_map<std::string, Elements::iterator> _index;
    KeyKind _keyKind = KeyKind::UNDEFINED;
};

} // namespace kite
