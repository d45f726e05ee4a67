/*
 * Turns a binary scene-builder document into a tree of nodes with their animations. A load resets
 * the per-document state, then reads one forward stream in fixed order: header, string table,
 * sequences, then node records that nest by recursion. Every read moves the shared byte and bit
 * position, so each field must be consumed exactly or what follows is misread; the first damage
 * sets a sticky failure flag and the whole tree is dropped. A nested document gets its own reader,
 * which shares the parent's library, helpers, owner, chain of open paths and map of roots to
 * animation managers.
 */
#include "kite/editor-support/scene-builder/SBReader.h"

#include "kite/editor-support/scene-builder/NodeLoader.h"
#include "kite/editor-support/scene-builder/NodeLoaderLibrary.h"
#include "kite/editor-support/scene-builder/NodeLoaderListener.h"
#include "kite/editor-support/scene-builder/SBFile.h"
#include "kite/editor-support/scene-builder/SBMemberVariableAssigner.h"
#include "kite/platform/WindowMetrics.h"
#include "kite/runtime/FileReader.h"
#include "kite/scene/NodeServices.h"
#include "kite/platform/FileUtils.h"
#include "kite/render/Texture2D.h"
#include "kite/render/TextureCache.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/RefGuard.h"
#include "kite/runtime/StringUtils.h"
#include "kite/scene/Node.h"
#include "kite/scene/SpriteFrame.h"
#include "kite/scene/SpriteFrameCache.h"

#include <algorithm>
#include <cstring>

namespace scenebuilder {

namespace {

// One value for all readers rather than one per load; the reading code below does not apply it
// itself.
float s_resolutionScale = 1.0f;
// Compared with the first four bytes taken lowest byte first, so a document starts with the bytes
// 69 62 63 63 in hex.
constexpr uint32_t kMagic = 0x63636269;
// A gamma code longer than this cannot come from a 32-bit value.
constexpr int kMaxGammaZeros = 32;
// Node records nest by recursion; a document nested deeper than this is refused before the
// stack runs out.
constexpr int kMaxNodeDepth = 512;

} // namespace

float SBReader::getResolutionScale()
{
    return s_resolutionScale;
}
void SBReader::setResolutionScale(float scale)
{
    s_resolutionScale = scale;
}

// The library is retained and released again in the destructor. The assigner, resolver and
// listener are stored as given and the destructor does not release them, so the caller must keep
// them alive while the reader is in use.
SBReader::SBReader(NodeLoaderLibrary* library, SBMemberVariableAssigner* assigner,
                   SBSelectorResolver* resolver, NodeLoaderListener* listener)
    : _listener(listener)
    , _memberAssigner(assigner)
    , _selectorResolver(resolver)
{
    kite::assignRetained(_library, library);
    setUp();
}

// Makes the reader for a nested document. It takes over the parent's settings but not its
// position, string table, owner or chain; readNestedDocument supplies the chain and the owner
// afterwards. A null parent gives the same result as the default constructor.
SBReader::SBReader(SBReader* parent)
{
    if (parent)
    {
        _addedSpriteSheets = parent->_addedSpriteSheets;
        kite::assignRetained(_library, parent->_library);
        _memberAssigner = parent->_memberAssigner;
        _selectorResolver = parent->_selectorResolver;
        _listener = parent->_listener;
        _rootPath = parent->_rootPath;
    }
    setUp();
}

// No library is set here, and while it is null readNodeRecord finds no loader and fails on the
// first node.
SBReader::SBReader()
{
    setUp();
}

void SBReader::setUp()
{
    auto* manager = new SBAnimationManager();
    setAnimationManager(manager);
    // Gives up the reference that came from new. The manager is still used on the next line, so it
    // lives on through the reference held by the setter.
    manager->release();
    manager->setRootContainerSize(kite::WindowMetrics::ofWindow().sizeInPoints);
}

// The owner passed to the last load stays retained until another load replaces it or the reader is
// destroyed here.
SBReader::~SBReader()
{
    if (_owner)
        _owner->release();
    _owner = nullptr;
    if (_library)
        _library->release();
    setAnimationManager(nullptr);
}

// ---- loading ----

kite::Node* SBReader::load(const char* fileName)
{
    return load(fileName, nullptr, kite::WindowMetrics::ofWindow().sizeInPoints);
}

kite::Node* SBReader::load(const char* fileName, kite::Ref* owner)
{
    return load(fileName, owner, kite::WindowMetrics::ofWindow().sizeInPoints);
}

kite::Node* SBReader::load(const char* fileName, kite::Ref* owner, const kite::Size& parentSize)
{
    if (!fileName || !*fileName)
    {
        kite::log("SBReader: no document name given");
        return nullptr;
    }
    std::string name = fileName;
    // The extension may be left out: "menu" becomes "menu.sbi", while "menu.sbi" stays as it is.
    // The comparison is case-sensitive.
    if (!textEndsWith(name, ".sbi"))
        name += ".sbi";
    kite::FileUtils* files = kite::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(name);
    // Starts as Missing because an empty path skips the read, and the log below must still have a
    // reason to give.
    kite::FileReader::Kind kind = kite::FileReader::Kind::Missing;
    kite::Data data = path.empty() ? kite::Data() : files->readDataFromFile(path, &kind);
    if (data.isNull())
    {
        kite::FileReader::logWhyNoBytes(kind, "SBReader: cannot read the document %s",
                                        name.c_str());
        return nullptr;
    }
    return loadDocument(std::make_shared<kite::Data>(std::move(data)), owner, parentSize, path);
}

kite::Node* SBReader::loadFromData(std::shared_ptr<kite::Data> data, kite::Ref* owner,
                                   const kite::Size& parentSize)
{
    return loadDocument(std::move(data), owner, parentSize, "");
}

kite::Node* SBReader::loadDocument(std::shared_ptr<kite::Data> data, kite::Ref* owner,
                                   const kite::Size& parentSize, const std::string& path)
{
    // Loaders and listeners run during the load and may drop the last outside reference to this
    // reader, so it holds one to itself until the function returns.
    kite::RefGuard keepAlive(this);
    startNewLoad();
    // Each load starts a fresh chain with its own path first, so a document that nests itself,
    // directly or through another one, is recognised. Data loaded without a path leaves the chain
    // empty.
    _chain = std::make_shared<DocumentChain>();
    if (!path.empty())
        _chain->push_back(path);
    beginDocument(std::move(data), owner);
    // Must come after startNewLoad, which may have replaced the manager; a size or owner set
    // earlier would stay on the old one.
    _animationManager->setRootContainerSize(parentSize);
    _animationManager->setOwner(owner);

    // Collects the root of every document read in this load, nested ones included, with the
    // manager that animates it. Nested readers add to the same map.
    auto map = std::make_shared<kite::Map<kite::Node*, SBAnimationManager*>>();
    kite::Node* root = readDocumentContent(true, map);
    if (!root)
        return nullptr;
    // An id of -1 means that no sequence starts by itself.
    if (_animationManager->getAutoPlaySequenceId() != -1)
        _animationManager->runAnimationsForSequenceIdTweenDuration(
            _animationManager->getAutoPlaySequenceId(), 0.0f);
    // Has to follow readDocumentContent, whose clean-up pass sets the user object of every node in
    // the tree to null and would wipe these managers.
    for (const auto& [node, manager] : *map)
    {
        node->setUserObject(manager);
        if (_scriptControlled)
        {
            // Both lists are filled in the same step, so the same index gives a node and its
            // manager.
            _nodesWithAnimationManagers.pushBack(node);
            _animationManagersForNodes.pushBack(manager);
        }
    }
    return root;
}

// Drops what the previous load collected, so one reader can load several documents. The string
// table matters most: readStringTable appends, so leftover entries would shift every index of the
// new document.
void SBReader::startNewLoad()
{
    _failed = false;
    _stringTable.clear();
    _ownerOutletNames.clear();
    _ownerOutletNodes.clear();
    _ownerCallbackNames.clear();
    _ownerCallbackNodes.clear();
    _ownerCallbackControlEvents.clear();
    _nodesWithAnimationManagers.clear();
    _animationManagersForNodes.clear();
    // A manager already filled by an earlier load keeps describing that document.
    if (!_animationManager || _animationManager->getRootNode()
        || !_animationManager->getSequences().empty())
    {
        auto* manager = new SBAnimationManager();
        setAnimationManager(manager);
        manager->release();
    }
}

// Keeps the data alive through _data, because _bytes is a bare pointer into it. Null data leaves
// no bytes and size 0, which readDocumentHeader then refuses.
void SBReader::beginDocument(std::shared_ptr<kite::Data> data, kite::Ref* owner)
{
    _data = std::move(data);
    _bytes = _data ? _data->getBytes() : nullptr;
    _size = _data ? _data->getSize() : 0;
    _bytePosition = 0;
    _bitPosition = 0;
    _failed = false;
    kite::assignRetained(_owner, owner);
}

kite::Node*
SBReader::readDocumentContent(bool cleanUp,
                              std::shared_ptr<kite::Map<kite::Node*, SBAnimationManager*>> map)
{
    if (!readDocumentHeader())
        return nullptr;
    // Strings come before sequences and nodes because both refer to their names by index into this
    // table.
    readStringTable();
    readSequenceList();
    if (_failed)
        return nullptr;
    // Must be set before the first node record, since readNestedDocument passes this map on to the
    // readers it makes.
    setRootManagerMap(map);
    _nodeDepth = 0;
    kite::Node* root = readNodeRecord(nullptr);
    // A damaged document gives no tree at all, not the part read before the damage.
    if (_failed || !root)
        return nullptr;
    if (map)
        map->insert(root, _animationManager);
    // Only the outermost document asks for this, as its pass already covers the trees nested
    // inside it.
    if (cleanUp)
        clearUserObjects(root);
    return root;
}

// Reads another document with a separate reader and returns its root, or null. Failure inside it
// marks the nested reader only, so this reader's own position and failure flag are untouched and
// it can go on with its stream.
kite::Node* SBReader::readNestedDocument(const std::string& file, kite::Node* node,
                                         kite::Node* parent)
{
    kite::FileUtils* files = kite::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(file);
    if (!_chain)
        _chain = std::make_shared<DocumentChain>();
    // If a.sbi nests b.sbi and b.sbi nests a.sbi, the chain holds both paths when a.sbi comes up
    // again, and the recursion stops here. The same document used twice side by side is allowed,
    // because its path is removed after each read.
    if (!path.empty() && std::find(_chain->begin(), _chain->end(), path) != _chain->end())
    {
        kite::log("SBReader: the nested document %s is already being read; it is not nested again",
                  file.c_str());
        return nullptr;
    }
    if (_chain->size() >= kMaxNestingDepth)
    {
        kite::log("SBReader: the nested document %s is more than %zu levels deep; it is not read",
                  file.c_str(), kMaxNestingDepth);
        return nullptr;
    }
    kite::FileReader::Kind kind = kite::FileReader::Kind::Missing;
    kite::Data data = path.empty() ? kite::Data() : files->readDataFromFile(path, &kind);
    if (data.isNull())
    {
        kite::FileReader::logWhyNoBytes(kind, "SBReader: cannot read the nested document %s",
                                        file.c_str());
        return nullptr;
    }

    auto* sub = new SBReader(this);
    sub->autorelease();
    // The chain is shared, not copied, so deeper readers check against all documents that are open
    // above them.
    sub->_chain = _chain;
    _chain->push_back(path);
    // The nested root is laid out against its parent's content size; without a parent it gets the
    // container size of this document.
    sub->_animationManager->setRootContainerSize(
        parent ? parent->getContentSize() : _animationManager->getRootContainerSize());
    sub->beginDocument(std::make_shared<kite::Data>(std::move(data)), _owner);
    sub->_animationManager->setOwner(_owner);
    kite::Node* root = sub->readDocumentContent(false, _rootManagerMap);
    // Runs before the result is tested, so the path leaves the chain on failure too. Otherwise a
    // later use of the same document would be taken for a cycle.
    _chain->pop_back();
    if (!root)
    {
        kite::log("SBReader: the nested document %s gave no root", file.c_str());
        return nullptr;
    }
    SBAnimationManager* subManager = sub->_animationManager;
    if (subManager->getAutoPlaySequenceId() != -1)
        subManager->runAnimationsForSequenceIdTweenDuration(subManager->getAutoPlaySequenceId(),
                                                            0.0f);
    // With no owner to receive them, the owner callbacks and outlets of a scripted nested document
    // are passed up to this reader, so that a script finds them on the outermost one.
    if (_scriptControlled && sub->_scriptControlled && !_owner)
    {
        // The smaller of the two sizes keeps the index valid in both lists.
        const size_t callbacks = std::min(sub->_ownerCallbackNames.size(),
                                          static_cast<size_t>(sub->_ownerCallbackNodes.size()));
        for (size_t i = 0; i < callbacks; ++i)
        {
            appendOwnerCallbackName(sub->_ownerCallbackNames[i]);
            appendOwnerCallbackNode(sub->_ownerCallbackNodes.at(static_cast<ssize_t>(i)));
        }
        const size_t outlets = std::min(sub->_ownerOutletNames.size(),
                                        static_cast<size_t>(sub->_ownerOutletNodes.size()));
        for (size_t i = 0; i < outlets; ++i)
        {
            addOwnerOutletName(sub->_ownerOutletNames[i]);
            addOwnerOutletNode(sub->_ownerOutletNodes.at(static_cast<ssize_t>(i)));
        }
    }
    return root;
}

// ---- primitive reads ----

void SBReader::fail(const std::string& message)
{
    // Only the first failure is logged, since later ones follow from it. The flag stays set, and
    // the reads then return 0 or an empty text without moving on, which lets callers read several
    // fields and test once at the end.
    if (!_failed)
        kite::log("%s", message.c_str());
    _failed = true;
}

// Gives 0 when there is no data, so callers need no separate null test. A byte whose bits are only
// partly read still counts as left.
int64_t SBReader::bytesLeft() const
{
    if (!_bytes || _bytePosition < 0)
        return 0;
    return std::max<int64_t>(0, _size - _bytePosition);
}

// Takes bits from the lowest to the highest of each byte. False can mean a 0 bit or the end of the
// data, so a caller has to look at _failed to tell them apart.
bool SBReader::readNextBit()
{
    if (bytesLeft() <= 0)
    {
        fail("SBReader: the document ends inside a value");
        return false;
    }
    const bool bit = (_bytes[_bytePosition] >> _bitPosition) & 1;
    if (++_bitPosition >= 8)
    {
        _bitPosition = 0;
        ++_bytePosition;
    }
    return bit;
}

// Decodes an Elias gamma code: n zeros, a 1, then n more bits. The byte 0x0C gives the bits
// 0,0,1,1,0, so zeros is 2 and coded grows from 1 to 3 to 6. Unsigned, that is 6 - 1 = 5; signed,
// an even code is negative, so 6 gives -3 and 7 gives 3.
int SBReader::readCodedInt(bool isSigned)
{
    if (_failed)
        return 0;
    int zeros = 0;
    while (!readNextBit())
    {
        if (_failed)
            return 0;
        if (++zeros > kMaxGammaZeros)
        {
            fail("SBReader: a number is longer than 32 bits");
            return 0;
        }
    }
    uint64_t coded = 1;
    for (int i = 0; i < zeros; ++i)
        coded = (coded << 1) | (readNextBit() ? 1u : 0u);
    if (_failed)
        return 0;
    // Each number is padded to a whole byte, and the byte reads rely on starting at bit 0. When
    // the last bit ended a byte, readNextBit has already moved on, and stepping again would skip a
    // byte.
    if (_bitPosition != 0)
    {
        _bitPosition = 0;
        ++_bytePosition;
    }
    uint64_t result;
    if (isSigned)
        result = (coded & 1) ? coded / 2 : static_cast<uint64_t>(-static_cast<int64_t>(coded / 2));
    else
        result = coded - 1;
    // An unsigned value above 2147483647 comes out negative here, which is why readCount and
    // readIndexedString also test for less than 0.
    return static_cast<int32_t>(static_cast<uint32_t>(result));
}

// Every counted item takes at least one byte, so a count larger than the bytes left must be
// damage. Refusing it here keeps a bad count from driving a long loop. On failure the result is 0
// and the caller's loop does not run.
int SBReader::readCount()
{
    const int count = readCodedInt(false);
    if (count < 0 || count > bytesLeft())
    {
        fail("SBReader: a count passes the end of the document");
        return 0;
    }
    return count;
}

unsigned char SBReader::readRawByte()
{
    if (_failed)
        return 0;
    if (bytesLeft() < 1)
    {
        fail("SBReader: the document ends inside a value");
        return 0;
    }
    return _bytes[_bytePosition++];
}

bool SBReader::readBoolByte()
{
    return readRawByte() != 0;
}

// Common values take a single type byte, and type 4 is followed by a coded integer. Any other type
// is followed by the four bytes of a 32-bit float, lowest first: 00 00 20 40 in hex make
// 0x40200000, which is 2.5.
float SBReader::readCodedFloat()
{
    const unsigned char type = readRawByte();
    switch (type)
    {
    case 0:
        return 0.0f;
    case 1:
        return 1.0f;
    case 2:
        return -1.0f;
    case 3:
        return 0.5f;
    case 4:
        return static_cast<float>(readCodedInt(true));
    default:
        break;
    }
    if (_failed)
        return 0.0f;
    if (bytesLeft() < 4)
    {
        fail("SBReader: the document ends inside a value");
        return 0.0f;
    }
    const unsigned char* bytes = _bytes + _bytePosition;
    const uint32_t bits = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8
                          | static_cast<uint32_t>(bytes[2]) << 16
                          | static_cast<uint32_t>(bytes[3]) << 24;
    _bytePosition += 4;
    float value;
    // Copying the bits reinterprets them as a float without breaking the aliasing rules, as a
    // pointer cast would.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string SBReader::readUTF8()
{
    // Outside a load there is nothing to read.
    if (!_bytes || _failed)
        return "";
    if (bytesLeft() < 2)
    {
        fail("SBReader: the document ends inside a text");
        return "";
    }
    // The length is stored highest byte first, unlike the floats and the header: the bytes 1 and 2
    // give 258, and the position then moves on by 260.
    const int length = _bytes[_bytePosition] << 8 | _bytes[_bytePosition + 1];
    if (bytesLeft() < 2 + length)
    {
        fail("SBReader: a text passes the end of the document");
        return "";
    }
    const char* text = reinterpret_cast<const char*>(_bytes + _bytePosition + 2);
    _bytePosition += 2 + length;
    // The text ends at its first 0 byte; the next field still starts after all its bytes.
    return std::string(text, strnlen(text, static_cast<size_t>(length)));
}

// Names in the records are indexes into the string table. An empty result can be a real entry or a
// failure, so callers test _failed where it matters.
std::string SBReader::readIndexedString()
{
    const int index = readCodedInt(false);
    if (_failed)
        return "";
    if (index < 0 || static_cast<size_t>(index) >= _stringTable.size())
    {
        fail(kite::StringUtils::format("SBReader: string %d is not in the document's table of %zu",
                                       index, _stringTable.size()));
        return "";
    }
    return _stringTable[static_cast<size_t>(index)];
}

// ---- records ----

bool SBReader::readDocumentHeader()
{
    if (!_bytes || _size <= 0)
    {
        kite::log("SBReader: the document is empty");
        return false;
    }
    if (bytesLeft() < 4)
    {
        kite::log("SBReader: the document is too short for its header");
        return false;
    }
    const unsigned char* bytes = _bytes + _bytePosition;
    const uint32_t magic = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8
                           | static_cast<uint32_t>(bytes[2]) << 16
                           | static_cast<uint32_t>(bytes[3]) << 24;
    if (magic != kMagic)
    {
        kite::log("SBReader: not a scene-builder document");
        return false;
    }
    _bytePosition += 4;
    const int version = readCodedInt(false);
    if (_failed)
        return false;
    // The version has to match exactly; older and newer documents are both refused.
    if (version != kVersion)
    {
        kite::log("WARNING! Incompatible sbi file version (file: %d reader: %d)", version,
                  kVersion);
        return false;
    }
    // This flag changes the layout as well as the behaviour: node records in a scripted document
    // carry an extra controller name. It is read per document, so a nested one may differ from its
    // parent.
    _scriptControlled = readBoolByte();
    _animationManager->scriptControlled = _scriptControlled;
    return !_failed;
}

// Damage shows in _failed, not in the return value; readDocumentContent tests it once the
// sequences have been read too.
bool SBReader::readStringTable()
{
    const int count = readCount();
    for (int i = 0; i < count && !_failed; ++i)
        _stringTable.push_back(readUTF8());
    return true;
}

bool SBReader::readSequenceList()
{
    const int count = readCount();
    for (int i = 0; i < count && !_failed; ++i)
    {
        auto* sequence = SBSequence::create();
        sequence->setDuration(readCodedFloat());
        sequence->setName(readIndexedString().c_str());
        sequence->setSequenceId(readCodedInt(false));
        sequence->setChainedSequenceId(readCodedInt(true));
        readCallbackKeyframesForSeq(sequence);
        readSoundKeyframesForSeq(sequence);
        if (_failed)
            return true;
        // A sequence joins the manager only after its callback and sound keyframes were read
        // whole.
        _animationManager->getSequences().pushBack(sequence);
    }
    // Read as signed because -1 stands for no automatic start.
    _animationManager->setAutoPlaySequenceId(readCodedInt(true));
    return true;
}

bool SBReader::readCallbackKeyframesForSeq(SBSequence* sequence)
{
    if (!sequence || bytesLeft() <= 0 || _failed)
        return false;
    const int count = readCount();
    // A sequence without callbacks gets no channel at all rather than an empty one.
    if (count == 0)
        return !_failed;
    auto* channel = SBSequenceProperty::create();
    for (int i = 0; i < count && !_failed; ++i)
    {
        const float time = readCodedFloat();
        const std::string selector = readIndexedString();
        const int targetType = readCodedInt(false);
        if (_failed)
            return false;
        auto* keyframe = SBKeyframe::create();
        keyframe->setTime(time);
        // The value is a list of two, the selector first and the target type second.
        keyframe->setValue(
            kite::Value(kite::ValueVector{kite::Value(selector), kite::Value(targetType)}));
        // Scripts get the same callback as one text: target type 2 and selector "onDone" become
        // "2:onDone".
        if (_scriptControlled)
            _animationManager->getKeyframeCallbacks().push_back(
                kite::Value(std::to_string(targetType) + ":" + selector));
        channel->getKeyframes().pushBack(keyframe);
    }
    sequence->setCallbackChannel(channel);
    return !_failed;
}

bool SBReader::readSoundKeyframesForSeq(SBSequence* sequence)
{
    if (!sequence || bytesLeft() <= 0 || _failed)
        return false;
    const int count = readCount();
    if (count == 0)
        return !_failed;
    auto* channel = SBSequenceProperty::create();
    for (int i = 0; i < count && !_failed; ++i)
    {
        const float time = readCodedFloat();
        const std::string file = readIndexedString();
        const float pitch = readCodedFloat();
        const float pan = readCodedFloat();
        const float gain = readCodedFloat();
        if (_failed)
            return false;
        auto* keyframe = SBKeyframe::create();
        keyframe->setTime(time);
        // The order in the list is file, pitch, pan, gain, and whoever plays the keyframe has to
        // index it that way.
        keyframe->setValue(kite::Value(kite::ValueVector{kite::Value(file), kite::Value(pitch),
                                                         kite::Value(pan), kite::Value(gain)}));
        channel->getKeyframes().pushBack(keyframe);
    }
    sequence->setSoundChannel(channel);
    return !_failed;
}

// Without a sheet, the file is an image of its own and the frame covers the whole texture. With a
// sheet, the file is the name of a frame inside it and is looked up without the root path. Null
// means no file was named or the texture or frame was not found.
kite::SpriteFrame* SBReader::spriteFrameFor(const std::string& sheet, const std::string& file)
{
    if (file.empty())
        return nullptr;
    if (sheet.empty())
    {
        kite::Texture2D* texture =
            kite::NodeServices::get().textureCache->addImage(_rootPath + file);
        if (!texture)
            return nullptr;
        return kite::SpriteFrame::createWithTexture(
            texture, kite::Rect(kite::Vec2::ZERO, texture->getContentSize()));
    }
    const std::string sheetPath = _rootPath + sheet;
    // insert reports true only for a path that is new to the set, so this reader adds the same
    // sheet once, however many keyframes use it.
    if (_addedSpriteSheets.insert(sheetPath).second)
        kite::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheetPath);
    return kite::SpriteFrameCache::getInstance()->getSpriteFrameByName(file);
}

SBKeyframe* SBReader::readKeyframeRecord(int propertyType)
{
    auto* keyframe = SBKeyframe::create();
    keyframe->setTime(readCodedFloat());
    const int easingType = readCodedInt(false);
    // Only easing types 2 to 7 store an option. Reading one for type 1, for instance, would
    // swallow the start of the value that follows.
    const float easingOption = easingType >= 2 && easingType <= 7 ? readCodedFloat() : 0.0f;
    keyframe->setEasingType(easingType);
    keyframe->setEasingOption(easingOption);
    switch (static_cast<PropertyType>(propertyType))
    {
    case PropertyType::POSITION:
    case PropertyType::SCALE:
    case PropertyType::FLOAT_PAIR:
    {
        const float x = readCodedFloat();
        const float y = readCodedFloat();
        keyframe->setValue(kite::Value(kite::ValueVector{kite::Value(x), kite::Value(y)}));
        break;
    }
    case PropertyType::ANGLE:
        keyframe->setValue(kite::Value(readCodedFloat()));
        break;
    case PropertyType::BOOL:
        keyframe->setValue(kite::Value(readBoolByte()));
        break;
    case PropertyType::BYTE:
        keyframe->setValue(kite::Value(readRawByte()));
        break;
    case PropertyType::COLOR:
    {
        const unsigned char r = readRawByte();
        const unsigned char g = readRawByte();
        const unsigned char b = readRawByte();
        keyframe->setValue(kite::Value(
            kite::ValueMap{{"r", kite::Value(r)}, {"g", kite::Value(g)}, {"b", kite::Value(b)}}));
        break;
    }
    case PropertyType::SPRITE_FRAME:
    {
        const std::string sheet = readIndexedString();
        const std::string file = readIndexedString();
        if (!_failed)
            keyframe->setObject(spriteFrameFor(sheet, file));
        break;
    }
    // No value bytes are read for other types, so such a keyframe carries just its time and
    // easing.
    default:
        break;
    }
    return keyframe;
}

// Reads three nested levels: sequences, the properties each one animates, and the keyframes of
// each property. Needs the name set that readNodeRecord creates just before the call.
void SBReader::readAnimatedProperties(kite::Node* node)
{
    const int sequenceCount = readCount();
    SBAnimationManager::NodeSequenceMap sequences;
    for (int s = 0; s < sequenceCount && !_failed; ++s)
    {
        const int sequenceId = readCodedInt(false);
        const int propertyCount = readCount();
        kite::Map<std::string, SBSequenceProperty*> properties;
        for (int p = 0; p < propertyCount && !_failed; ++p)
        {
            auto* property = SBSequenceProperty::create();
            const std::string name = readIndexedString();
            property->setName(name.c_str());
            property->setType(readCodedInt(false));
            // Recorded before the property block is read, so a loader can find out which
            // properties of this node are animated.
            _animatedPropertyNames->insert(name);
            const int keyframeCount = readCount();
            for (int k = 0; k < keyframeCount && !_failed; ++k)
                property->getKeyframes().pushBack(readKeyframeRecord(property->getType()));
            properties.insert(name, property);
        }
        sequences[sequenceId] = properties;
    }
    // A node without sequences is not registered, and after damage nothing half-read reaches the
    // manager.
    if (sequenceCount > 0 && !_failed)
        _animationManager->addNodeSequences(node, sequences);
}

// Reads one node and, by calling itself, everything below it. The class name picks the loader,
// which makes the node and reads its properties; the children follow. Null means the document is
// damaged or cannot be read further, and each level above passes it on.
kite::Node* SBReader::readNodeRecord(kite::Node* parent)
{
    if (_failed)
        return nullptr;
    // The root is read at depth 0, so 512 levels are accepted and the next one is refused.
    if (_nodeDepth >= kMaxNodeDepth)
    {
        fail(
            kite::StringUtils::format("SBReader: nodes nest deeper than %d levels", kMaxNodeDepth));
        return nullptr;
    }
    const std::string className = readIndexedString();
    const std::string controllerName = _scriptControlled ? readIndexedString() : "";
    const int assignmentType = readCodedInt(false);
    // The name is stored only when the type is not 0, so reading it regardless would put the
    // stream out of step.
    const std::string memberName = assignmentType != 0 ? readIndexedString() : "";
    if (_failed)
        return nullptr;

    NodeLoader* loader = _library ? _library->findLoader(className.c_str()) : nullptr;
    if (!loader)
    {
        // The record's bytes cannot be skipped without its loader: the rest is out of step.
        fail(kite::StringUtils::format("no corresponding node loader for %s", className.c_str()));
        return nullptr;
    }
    kite::Node* node = loader->prepareNode(parent, this);
    if (!node)
    {
        fail(kite::StringUtils::format("SBReader: the loader of %s made no node",
                                       className.c_str()));
        return nullptr;
    }
    // The first node made is the document's root. It is set before any member is assigned, because
    // assignMember looks up the root as a target.
    if (!_animationManager->getRootNode())
        _animationManager->setRootNode(node);
    if (_scriptControlled && node == _animationManager->getRootNode())
        _animationManager->setDocumentControllerName(controllerName);

    // A fresh set for each node. It is dropped before the children are read, and each child makes
    // its own.
    _animatedPropertyNames = std::make_unique<std::set<std::string>>();
    readAnimatedProperties(node);
    loader->readPropertyBlock(node, parent, this);
    if (_failed)
        return nullptr;

    // From here on the embedded root stands in for the file node: the member, the custom
    // properties and the children all go to it.
    kite::Node* embedded = takeEmbeddedNode(node);
    const bool replaced = embedded != nullptr;
    if (replaced)
        node = embedded;
    assignMember(node, assignmentType, memberName);
    bindCustomProperties(node, loader);
    _animatedPropertyNames.reset();

    const int childCount = readCount();
    ++_nodeDepth;
    for (int i = 0; i < childCount; ++i)
    {
        kite::Node* child = readNodeRecord(node);
        if (!child)
        {
            --_nodeDepth;
            return nullptr;
        }
        // The child is complete here, with its own children attached and its loaded notice sent,
        // so listeners hear of children before their parents.
        node->addChild(child);
    }
    --_nodeDepth;
    // The loader here belongs to the file node, so an embedded root is not reported with it.
    if (!replaced)
        reportLoaded(node, loader);
    return node;
}

// Returns null for a node that is not a file node or has nothing embedded. Otherwise the embedded
// root takes over the placement, tag and animations set on the file node, replacing its own
// position, rotation and scale.
kite::Node* SBReader::takeEmbeddedNode(kite::Node* node)
{
    auto* file = dynamic_cast<SBFile*>(node);
    kite::Node* embedded = file ? file->getEmbeddedNode() : nullptr;
    if (!embedded)
        return nullptr;
    // The file node lets go of the root below; the pool keeps it until the parent adopts it.
    embedded->retain();
    embedded->autorelease();
    embedded->setPosition(file->getPosition());
    embedded->setRotation(file->getRotation());
    embedded->setScaleX(file->getScaleX());
    embedded->setScaleY(file->getScaleY());
    embedded->setTag(file->getTag());
    embedded->setVisible(true);
    // The sequences were registered for the file node, which does not enter the tree, so they have
    // to be moved to the node that does.
    _animationManager->moveAnimationsFromNode(file, embedded);
    file->setEmbeddedNode(nullptr);
    return embedded;
}

// Hands the node to whoever asked for it by name. A scripted document just lists names and nodes,
// in matching order, for the script to pick up. Otherwise the target is the document root or the
// owner, and a missing target is skipped quietly.
void SBReader::assignMember(kite::Node* node, int assignmentType, const std::string& memberName)
{
    if (assignmentType == 0)
        return;
    if (_scriptControlled)
    {
        if (assignmentType == static_cast<int>(TargetType::DOCUMENT_ROOT))
        {
            _animationManager->addDocumentOutletName(memberName);
            _animationManager->addDocumentOutletNode(node);
        }
        else
        {
            addOwnerOutletName(memberName);
            addOwnerOutletNode(node);
        }
        return;
    }
    kite::Ref* target = nullptr;
    if (assignmentType == static_cast<int>(TargetType::DOCUMENT_ROOT))
        target = _animationManager->getRootNode();
    else if (assignmentType == static_cast<int>(TargetType::OWNER))
        target = _owner;
    if (!target)
        return;
    // The target gets the first chance to take the node; the reader's own assigner is asked only
    // if the target cannot or does not.
    auto* assigner = dynamic_cast<SBMemberVariableAssigner*>(target);
    if (assigner && assigner->bindMemberVariable(target, memberName.c_str(), node))
        return;
    if (_memberAssigner)
        _memberAssigner->bindMemberVariable(target, memberName.c_str(), node);
}

// Applies only to nodes that are assigners themselves, in documents without script control. A
// property the node declines is offered to the reader's assigner.
void SBReader::bindCustomProperties(kite::Node* node, NodeLoader* loader)
{
    const kite::ValueMap& properties = loader->getCustomPropertyMap();
    auto* assigner = dynamic_cast<SBMemberVariableAssigner*>(node);
    if (properties.empty() || _scriptControlled || !assigner)
        return;
    for (const auto& [name, value] : properties)
        if (!assigner->bindCustomProperty(node, name.c_str(), value) && _memberAssigner)
            _memberAssigner->bindCustomProperty(node, name.c_str(), value);
}

void SBReader::reportLoaded(kite::Node* node, NodeLoader* loader)
{
    // A node that listens for itself is told directly, and the reader's listener then hears
    // nothing about it.
    if (auto* listener = dynamic_cast<NodeLoaderListener*>(node))
        listener->handleNodeLoaded(node, loader);
    else if (_listener)
        _listener->handleNodeLoaded(node, loader);
}

void SBReader::clearUserObjects(kite::Node* node)
{
    if (!node)
        return;
    node->setUserObject(nullptr);
    for (auto* child : node->getChildren())
        clearUserObjects(child);
}

// ---- lists ----

void SBReader::addOwnerOutletNode(kite::Node* node)
{
    if (node)
        _ownerOutletNodes.pushBack(node);
}

void SBReader::appendOwnerCallbackNode(kite::Node* node)
{
    if (node)
        _ownerCallbackNodes.pushBack(node);
}

// Document callbacks are kept on the animation manager, one per document, while owner callbacks
// stay on the reader and may be passed up by readNestedDocument.
void SBReader::addDocumentCallbackName(const std::string& name)
{
    _animationManager->addDocumentCallbackName(name);
}

void SBReader::addDocumentCallbackNode(kite::Node* node)
{
    _animationManager->addDocumentCallbackNode(node);
}

void SBReader::addDocumentCallbackControlEvents(int events)
{
    if (_animationManager)
        _animationManager->addDocumentCallbackControlEvents(events);
}

namespace {

// Wraps each text as a value in the same order, so an index still matches the node list beside it.
kite::ValueVector textValues(const std::vector<std::string>& texts)
{
    kite::ValueVector values;
    for (const auto& text : texts)
        values.push_back(kite::Value(text));
    return values;
}

} // namespace

kite::ValueVector SBReader::getOwnerOutletNames() const
{
    return textValues(_ownerOutletNames);
}
kite::ValueVector SBReader::getOwnerCallbackNames() const
{
    return textValues(_ownerCallbackNames);
}

// ---- paths ----

std::string SBReader::lastPathPart(const std::string& path)
{
    // "ui/menu.sbi" gives "menu.sbi"; a path that ends in a slash gives an empty text.
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string SBReader::stripPathExtension(const std::string& path)
{
    // Cuts at the last dot only, so "menu.old.sbi" gives "menu.old".
    const size_t dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(0, dot);
}

bool SBReader::textEndsWith(const std::string& text, const std::string& suffix)
{
    // The size test comes first because the subtraction is unsigned and would wrap around for a
    // text shorter than the suffix.
    return text.size() >= suffix.size()
           && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace scenebuilder
