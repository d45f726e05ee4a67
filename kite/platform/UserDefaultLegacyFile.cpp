/*
 * Looks up and removes values in an old XML settings file through a parsed document and an index
 * of pointers into it. Each lookup first compares the file's status with the one recorded at the
 * last reading, and parses again only when they differ. A removal works on the index as the last
 * lookup left it, so find comes before remove.
 */
#include "kite/platform/UserDefaultLegacyFile.h"

#include "kite/platform/FileUtils.h"
#include "kite/platform/UserDefaultStore.h"
#include "kite/runtime/FileReader.h"
#include "kite/runtime/Log.h"

#include <tinyxml2.h>

#include <cstdio>

namespace kite {

UserDefaultLegacyFile::UserDefaultLegacyFile(std::string path)
    : _path(std::move(path))
{
}

UserDefaultLegacyFile::~UserDefaultLegacyFile() = default;

bool UserDefaultLegacyFile::exists(const std::string& path)
{
    // Something else standing there (refused, logged) is left alone, as if no file were there.
    return FileReader::probe(path, FileReader::kRecordLimit, "UserDefault")
           == FileReader::Kind::Regular;
}

bool UserDefaultLegacyFile::sameFileAsRead(const struct stat& status) const
{
    // UNREADABLE and NO_ROOT count as read too, so a bad file is not parsed again until it
    // changes.
    return _state != State::NOT_READ && status.st_dev == _readStatus.st_dev
           && status.st_ino == _readStatus.st_ino && status.st_size == _readStatus.st_size
           && status.st_mtim.tv_sec == _readStatus.st_mtim.tv_sec
           && status.st_mtim.tv_nsec == _readStatus.st_mtim.tv_nsec;
}

bool UserDefaultLegacyFile::refresh()
{
    struct stat status = {};
    if (!exists(_path) || stat(_path.c_str(), &status) != 0)
    {
        _state = State::NOT_READ;
        return false;
    }
    if (!sameFileAsRead(status))
    {
        // This status was taken before the reading, so a change made during it shows as a
        // difference at the next lookup.
        _readStatus = status;
        // The index points into the document replaced below, so it is emptied first.
        _elements.clear();
        _elementCount = 0;
        _document = std::make_unique<tinyxml2::XMLDocument>(true, tinyxml2::PRESERVE_WHITESPACE);
        std::string text;
        FileReader::readText(_path, FileReader::kRecordLimit, "UserDefault", &text);
        if (!text.empty())
            _document->Parse(text.data(), text.size());
        _state = text.empty()                ? State::UNREADABLE
                 : !_document->RootElement() ? State::NO_ROOT
                                             : State::READ;
        if (_state == State::READ)
            indexElements();
    }
    switch (_state)
    {
    case State::UNREADABLE:
        log("can not read xml file");
        return false;
    case State::NO_ROOT:
        log("read root node error");
        return false;
    default:
        break;
    }
    // Reached after remove has taken the last element, or when the root came without one. NOT_READ
    // makes a file that appears here later count as new.
    if (_elementCount == 0)
    {
        std::remove(_path.c_str());
        _state = State::NOT_READ;
        return false;
    }
    return true;
}

void UserDefaultLegacyFile::indexElements()
{
    for (tinyxml2::XMLElement* child = _document->RootElement()->FirstChildElement(); child;
         child = child->NextSiblingElement())
    {
        // Children a=1, b=2, a=3 give a two pointers, b one, and a count of 3.
        _elements[child->Name()].push_back(child);
        ++_elementCount;
    }
}

UserDefaultLegacyFile::Lookup UserDefaultLegacyFile::find(const char* key)
{
    Lookup lookup;
    if (!key || !refresh())
        return lookup;
    const auto named = _elements.find(key);
    if (named == _elements.end())
        return lookup;
    const tinyxml2::XMLElement* element = named->second.front();
    lookup.found = true;
    // An element whose only child is another element has content but no text: hasText is true and
    // text is "".
    lookup.hasText = element->FirstChild() != nullptr;
    const char* text = element->GetText();
    lookup.text = text ? text : "";
    return lookup;
}

void UserDefaultLegacyFile::remove(const char* key)
{
    const auto named = key ? _elements.find(key) : _elements.end();
    if (named == _elements.end())
        return;
    tinyxml2::XMLElement* element = named->second.front();
    // The pointer leaves the index before DeleteChild frees the element, and an emptied name goes
    // with it, so find may take front() of whatever list it meets.
    named->second.erase(named->second.begin());
    if (named->second.empty())
        _elements.erase(named);
    --_elementCount;
    element->Parent()->DeleteChild(element);
    tinyxml2::XMLPrinter printer;
    _document->Print(&printer);
    struct stat status = {};
    // CStrSize counts the terminating zero, which does not belong in the file.
    if (FileUtils::writeFileAtomically(_path, printer.CStr(), size_t(printer.CStrSize() - 1),
                                       FileReader::kRecordLimit, "UserDefault",
                                       UserDefaultStore::kFileMode)
        && stat(_path.c_str(), &status) == 0)
    {
        // The document in memory is what the file now holds.
        _readStatus = status;
        return;
    }
    // Not written (logged), or gone since: it is read again at the next lookup.
    _state = State::NOT_READ;
}

} // namespace kite
