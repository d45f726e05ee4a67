/*
 * Turns a label's text into placed letters and then into quads, one batch node per page of the
 * font atlas. layoutText drives the order: old quads go, the font atlas takes in the text, the
 * formatter places, wraps and aligns the letters, and rebuildQuads writes them out. The _letters
 * array links the steps: recordLetter and recordPlaceholder fill it, rebuildQuads stores each
 * drawn letter's quad index in it, and getLetter uses that index to give a caller a sprite for an
 * existing quad.
 */
#include "kite/render/Texture2D.h"
#include "kite/render/TextureAtlas.h"
#include "kite/runtime/Log.h"
#include "kite/scene/Sprite.h"
#include "kite/text/Font.h"
#include "kite/text/Label.h"
#include "kite/text/LabelTextFormatter.h"

#include <algorithm>

namespace kite {

void Label::layoutText()
{
    // Everything below reads _fontAtlas, so a label without a font stops here with a zero size.
    if (!_fontAtlas || _utf16Text.empty())
    {
        Node::setContentSize(Size::ZERO);
        return;
    }
    // rebuildQuads appends at the current quad count, so the old quads must be gone before it
    // runs.
    for (SpriteBatchNode* batch : _batchNodes)
        batch->getTextureAtlas()->removeAllQuads();
    // Adding letters can open new atlas pages, so this comes before the page count is read.
    _fontAtlas->addLettersToAtlas(_utf16Text);
    createPageBatchNodes();

    LabelTextFormatter::placeLetters(this);
    // The first placement measures the unwrapped text. With a limit of 200, a width of 260 is
    // wrapped and placed again, while 180 keeps the first placement. A limit of 0 means none.
    if (_maxLineWidth > 0 && _contentSize.width > _maxLineWidth
        && LabelTextFormatter::wrapLines(this))
        LabelTextFormatter::placeLetters(this);
    // A single line without a fixed width fills its own box, so there is nothing to shift.
    if (_width > 0 || (_numLines >= 2 && _hAlignment != TextHAlignment::LEFT))
        LabelTextFormatter::alignLines(this);

    refreshLetterSprites();
    rebuildQuads();
    // Runs last because it colours the quads that rebuildQuads has just inserted.
    updateColor();
}

void Label::createPageBatchNodes()
{
    const size_t pages = _fontAtlas->getTextures().size();
    // Starts after the batches that exist, keeping the index in _batchNodes equal to the page
    // number: with one batch and three pages, pages 1 and 2 are added.
    for (size_t page = _batchNodes.size(); page < pages; ++page)
    {
        SpriteBatchNode* batch =
            SpriteBatchNode::createWithTexture(_fontAtlas->getTexture(static_cast<int>(page)));
        if (!batch)
            return;
        batch->setAnchorPoint(Vec2(0.0f, 1.0f));
        batch->setPosition(Vec2::ZERO);
        // Tag -1 sets page batches apart from letter sprites, whose tags are letter indexes from 0
        // up.
        Node::addChild(batch, 0, -1);
        _batchNodes.push_back(batch);
    }
}

// Letter sprites handed out by getLetter follow their letters into the new layout; those beyond
// the new text go.
void Label::refreshLetterSprites()
{
    const int length = static_cast<int>(_utf16Text.size());
    // Iterates over a copy, because removeChild changes _children.
    const Vector<Node*> children = _children;
    for (Node* child : children)
    {
        const int tag = child->getTag();
        auto* sprite = dynamic_cast<Sprite*>(child);
        if (tag >= length)
        {
            // Its quad went with all the others when the layout began: only the sprite goes.
            if (sprite)
            {
                sprite->setBatchNode(nullptr);
                _descendants.erase(std::remove(_descendants.begin(), _descendants.end(), sprite),
                                   _descendants.end());
            }
            Node::removeChild(child, true);
            continue;
        }
        // Negative tags belong to the page batches, which stay as they are.
        if (tag < 0 || tag >= _letterCount || !sprite)
            continue;
        const LetterDefinition& letter = _letters[tag].definition;
        sprite->setTexture(_fontAtlas->getTexture(letter.textureId));
        sprite->setTextureRect(Rect(letter.u, letter.v, letter.width, letter.height));
    }
}

// A page's batch holds at most TextureAtlas::MAX_CAPACITY letters: the letters beyond are left
// out, once said in the log, and get no quad (nor a sprite from getLetter).
void Label::rebuildQuads()
{
    bool leftOut = false;
    for (int i = 0; i < _letterCount; ++i)
    {
        PlacedLetter& letter = _letters[i];
        LetterDefinition& definition = letter.definition;
        if (!definition.valid)
            continue;
        SpriteBatchNode* batch = _batchNodes[definition.textureId];
        if (batch->getTextureAtlas()->getTotalQuads() >= TextureAtlas::MAX_CAPACITY)
        {
            definition.valid = false;
            leftOut = true;
            continue;
        }
        _reusedRect = Rect(definition.u, definition.v, definition.width, definition.height);
        // One shared sprite is set up for each letter in turn, and its quad is inserted into the
        // page's atlas.
        _reusedLetter->setBatchNode(batch);
        _reusedLetter->setTextureRect(_reusedRect, false, _reusedRect.size);
        _reusedLetter->setPosition(letter.position);
        // The quad goes at the end: on a page that holds 5 quads the index is 5. getLetter later
        // ties a sprite to this same quad.
        letter.atlasIndex = static_cast<int>(batch->getTextureAtlas()->getTotalQuads());
        batch->insertQuadFromSprite(_reusedLetter, letter.atlasIndex);
    }
    if (leftOut)
        log("Label: the text has more letters than a label can draw (%zd a page); the rest are "
            "left out",
            TextureAtlas::MAX_CAPACITY);
}

bool Label::computeKernings(const std::u16string& text)
{
    int count = 0;
    _horizontalKernings = _fontAtlas->getFont()->getHorizontalKerning(text, count);
    return _horizontalKernings != nullptr;
}

bool Label::recordLetter(const Vec2& position, const LetterDefinition& definition, int letterIndex)
{
    // Letters must be recorded in index order: an index equal to the size adds a slot, a smaller
    // one reuses a slot from an earlier layout.
    if (static_cast<size_t>(letterIndex) == _letters.size())
        _letters.emplace_back();
    PlacedLetter& letter = _letters[letterIndex];
    letter.definition = definition;
    letter.position = position;
    letter.size = Size(definition.width, definition.height);
    ++_letterCount;
    return definition.valid;
}

bool Label::recordPlaceholder(int letterIndex)
{
    if (static_cast<size_t>(letterIndex) == _letters.size())
        _letters.emplace_back();
    // The slot is counted so that later indexes still match the text. Its position and size are
    // not reset, so test valid before reading them.
    _letters[letterIndex].definition.valid = false;
    ++_letterCount;
    return false;
}

Sprite* Label::getLetter(int letterIndex)
{
    if (_fontDirty || _labelType == LabelType::SYSTEM_FONT)
        return nullptr;
    // Pending changes are laid out first, so the index is checked against the current text.
    if (_contentDirty)
        updateContent();
    if (_textSprite || letterIndex < 0 || letterIndex >= _letterCount)
        return nullptr;
    const PlacedLetter& letter = _letters[letterIndex];
    const LetterDefinition& definition = letter.definition;
    if (!definition.valid)
        return nullptr;
    // The tag is the letter index, so asking again returns the same sprite.
    if (Node* existing = getChildByTag(letterIndex))
        return static_cast<Sprite*>(existing);

    Sprite* sprite = Sprite::createWithTexture(
        _fontAtlas->getTexture(definition.textureId),
        Rect(definition.u, definition.v, definition.width, definition.height));
    if (!sprite)
        return nullptr;
    SpriteBatchNode* batch = _batchNodes[definition.textureId];
    sprite->setBatchNode(batch);
    // The sprite's anchor is its centre; the letter's position is its top-left corner.
    sprite->setPosition(
        Vec2(letter.position.x + definition.width / 2, letter.position.y - definition.height / 2));
    sprite->setOpacity(_realOpacity);
    // The letter's quad is already in the page's atlas; the sprite takes over that one instead of
    // adding a second.
    batch->addSpriteWithoutQuad(sprite, letter.atlasIndex, letterIndex);
    return sprite;
}

} // namespace kite
