/*
 * Stores elements in a list, which gives the insertion order, and finds them through a hash map
 * from key bytes to list iterators. String and integer keys share the same private paths once an
 * integer has been turned into its bytes. The list and the map must change together, since a map
 * entry whose list node is gone would dangle. Objects are released only after both are up to date,
 * because a release can run a destructor that calls back into the dictionary.
 */
#include "kite/platform/__Dictionary.h"

#include "kite/runtime/Log.h"

#include <utility>

namespace kite {

namespace {

// UNDEFINED would read as "integer", but acceptsKeyKind lets that kind through before it asks for
// a name.
const char* kindName(__Dictionary::KeyKind kind)
{
    return kind == __Dictionary::KeyKind::STRING ? "string" : "integer";
}

} // namespace

__Dictionary* __Dictionary::create()
{
    auto* dictionary = new __Dictionary();
    dictionary->autorelease();
    return dictionary;
}

std::string __Dictionary::indexKey(intptr_t key)
{
    // The explicit size keeps zero bytes in the key; on a 64-bit system the integer 1 becomes
    // eight bytes, seven of them zero. Such a key cannot be confused with a text, as one
    // dictionary never mixes the kinds.
    return std::string(reinterpret_cast<const char*>(&key), sizeof(key));
}

bool __Dictionary::acceptsKeyKind(KeyKind kind, const char* operation) const
{
    if (_keyKind == KeyKind::UNDEFINED || _keyKind == kind)
        return true;
    log("__Dictionary: %s: %s key given to a dictionary of %s keys", operation, kindName(kind),
        kindName(_keyKind));
    return false;
}

void __Dictionary::setObject(Ref* object, const std::string& key)
{
    setElement(KeyKind::STRING, key, {key, 0, object});
}

void __Dictionary::setObject(Ref* object, intptr_t key)
{
    setElement(KeyKind::INTEGER, indexKey(key), {std::string(), key, object});
}

void __Dictionary::setElement(KeyKind kind, const std::string& indexKey, Element element)
{
    if (!element.object)
    {
        log("__Dictionary: setObject: the object is null");
        return;
    }
    if (!acceptsKeyKind(kind, "setObject"))
        return;
    // Set only after both refusals, so a null object does not fix the key kind of a fresh
    // dictionary.
    _keyKind = kind;

    Ref* replaced = nullptr;
    auto found = _index.find(indexKey);
    if (found != _index.end())
    {
        if (found->second->object == element.object)
            return;
        // Released last, after the new element is in: the old object may own the new one.
        replaced = found->second->object;
        // The list node goes first because its iterator is read from the map entry erased next.
        _elements.erase(found->second);
        _index.erase(found);
    }
    element.object->retain();
    _elements.push_back(std::move(element));
    // List iterators stay valid while other nodes come and go, which is what allows the map to
    // store them.
    _index.emplace(indexKey, std::prev(_elements.end()));
    if (replaced)
        replaced->release();
}

Ref* __Dictionary::objectForKey(const std::string& key) const
{
    return lookUp(KeyKind::STRING, key, "objectForKey");
}

Ref* __Dictionary::objectForKey(intptr_t key) const
{
    return lookUp(KeyKind::INTEGER, indexKey(key), "objectForKey");
}

Ref* __Dictionary::lookUp(KeyKind kind, const std::string& indexKey, const char* operation) const
{
    // A dictionary that has never held anything answers null quietly, with no log line about the
    // kind.
    if (_keyKind == KeyKind::UNDEFINED || !acceptsKeyKind(kind, operation))
        return nullptr;
    auto found = _index.find(indexKey);
    return found == _index.end() ? nullptr : found->second->object;
}

void __Dictionary::removeObjectForKey(const std::string& key)
{
    removeElement(KeyKind::STRING, key);
}

void __Dictionary::removeObjectForKey(intptr_t key)
{
    removeElement(KeyKind::INTEGER, indexKey(key));
}

void __Dictionary::removeElement(KeyKind kind, const std::string& indexKey)
{
    if (_keyKind == KeyKind::UNDEFINED || !acceptsKeyKind(kind, "removeObjectForKey"))
        return;
    auto found = _index.find(indexKey);
    if (found == _index.end())
        return;
    Ref* object = found->second->object;
    _elements.erase(found->second);
    _index.erase(found);
    object->release();
}

void __Dictionary::removeAllObjects()
{
    // Moving the elements out first lets anything the releases trigger see an empty dictionary
    // instead of a half-released list. The key kind is kept, so an emptied dictionary still
    // refuses the other kind.
    Elements elements = std::move(_elements);
    _elements.clear();
    _index.clear();
    for (Element& element : elements)
        element.object->release();
}

void __Dictionary::forEachElement(
    const std::function<void(const std::string& key, intptr_t intKey, Ref* object)>& visit) const
{
    // The visitor must not remove the element it is given, since the loop still needs that node to
    // advance.
    for (const Element& element : _elements)
        visit(element.key, element.intKey, element.object);
}

__Dictionary* __Dictionary::clone() const
{
    __Dictionary* copy = create();
    for (const Element& element : _elements)
    {
        const auto* clonable = dynamic_cast<const Clonable*>(element.object);
        auto* object = clonable ? dynamic_cast<Ref*>(clonable->clone()) : nullptr;
        if (!object)
            continue;
        // Going through setObject retains each clone and fixes the copy's key kind. If nothing
        // could be cloned, the copy's kind stays undefined.
        if (_keyKind == KeyKind::STRING)
            copy->setObject(object, element.key);
        else
            copy->setObject(object, element.intKey);
    }
    return copy;
}

} // namespace kite
