/*
 * Draws a push button from a title label and a background sprite chosen by state, and turns
 * touches into control events. Tables hold title, colour, label and background by state, and a
 * state without an entry uses that of NORMAL. Setting an entry of the current state calls
 * needsLayout, which picks the entries, sizes background and button, and shows both nodes.
 * setHighlighted changes state, layout and zoom together, and the touch handlers call it before
 * they send the matching event.
 */
#include "kite/ui/controls/ControlButton.h"

#include "kite/actions/ScaleTo.h"
#include "kite/scene/Action.h"
#include "kite/runtime/Log.h"
#include "kite/text/Label.h"
#include "kite/ui/Scale9Sprite.h"
#include "kite/ui/controls/ControlUtils.h"

#include <new>

namespace kite::extension {

namespace {

int key(ControlState state)
{
    return static_cast<int>(state);
}

Label* systemFontLabel(const std::string& text, const std::string& fontName, float size)
{
    return Label::createWithSystemFont(text, fontName, size, Size::ZERO, TextHAlignment::LEFT,
                                       TextVAlignment::TOP);
}

// Getters that return a string by reference need one that outlives the call when the label is not
// of the right type.
const std::string kNoText;

// Creates that hand back a button only when its initialisation took.
} // namespace

ControlButton* ControlButton::create()
{
    return createInitialised<ControlButton>([](ControlButton* button) { return button->init(); });
}

ControlButton* ControlButton::create(Node* label, ui::Scale9Sprite* background)
{
    return createInitialised<ControlButton>([&](ControlButton* button) {
        return button->initWithLabelAndBackground(label, background);
    });
}

ControlButton* ControlButton::create(const std::string& title, const std::string& fontName,
                                     float fontSize)
{
    return createInitialised<ControlButton>([&](ControlButton* button) {
        return button->initWithTitleFontAndSize(title, fontName, fontSize);
    });
}

ControlButton* ControlButton::create(ui::Scale9Sprite* background)
{
    return createInitialised<ControlButton>(
        [&](ControlButton* button) { return button->initWithBackground(background); });
}

ControlButton::~ControlButton()
{
    // Assigning null gives up the references these two fields hold to the nodes shown last.
    assignRetained(_titleLabel, static_cast<Node*>(nullptr));
    assignRetained(_backgroundSprite, static_cast<ui::Scale9Sprite*>(nullptr));
}

bool ControlButton::init()
{
    return initWithLabelAndBackground(systemFontLabel("", "Helvetica", 12),
                                      ui::Scale9Sprite::create());
}

bool ControlButton::initWithTitleFontAndSize(const std::string& title, const std::string& fontName,
                                             float fontSize)
{
    return initWithLabelAndBackground(systemFontLabel(title, fontName, fontSize),
                                      ui::Scale9Sprite::create());
}

bool ControlButton::initWithBackground(ui::Scale9Sprite* background)
{
    return initWithLabelAndBackground(systemFontLabel("", "Arial", 30), background);
}

bool ControlButton::initWithLabelAndBackground(Node* node, ui::Scale9Sprite* background)
{
    if (node == nullptr || background == nullptr)
    {
        log("ControlButton: cannot initialise without a %s",
            node == nullptr ? "title label" : "background");
        return false;
    }
    // The call is qualified because init is virtual: a plain init() would lead back to
    // ControlButton::init, which calls this method.
    if (!Control::init())
        return false;
    // Null for a node that carries no text. Such a node is accepted as the title: its state gets
    // an empty title and layouts never write a string to it.
    auto* label = dynamic_cast<LabelProtocol*>(node);
    _isPushed = false;
    // needsLayout returns at once while this is false, which covers the calls made from
    // Control::init above. It must be set before the first layout that counts.
    _parentInited = true;
    _doesAdjustBackgroundImage = true;
    needsLayout();
    setPreferredSize(Size::ZERO);
    _zoomOnTouchDown = true;
    _scaleRatio = 1.1f;
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setTitleLabel(node);
    setBackgroundSprite(background);
    // On a first initialisation the state tables are still empty here, so colour and opacity do
    // not reach the title node, and its own colour is still there to be read below.
    setColor(Color3B::WHITE);
    setOpacity(255);
    setOpacityModifyRGB(true);
    // Title and colour go in before the label, so the layout started by setTitleLabelForState
    // already has both to apply. All four entries are for NORMAL, the state the getters fall back
    // to.
    setTitleForState(label ? label->getString() : kNoText, ControlState::NORMAL);
    setTitleColorForState(node->getColor(), ControlState::NORMAL);
    setTitleLabelForState(node, ControlState::NORMAL);
    setBackgroundSpriteForState(background, ControlState::NORMAL);
    setLabelAnchorPoint(Vec2(0.5f, 0.5f));
    needsLayout();
    return true;
}

// ---- per-state tables ----------------------------------------------------------------------------

std::string ControlButton::getTitleForState(ControlState state)
{
    auto found = _titleDispatchTable.find(key(state));
    if (found != _titleDispatchTable.end())
        return found->second;
    found = _titleDispatchTable.find(key(ControlState::NORMAL));
    return found != _titleDispatchTable.end() ? found->second : std::string();
}

void ControlButton::setTitleForState(const std::string& title, ControlState state)
{
    // An empty title is kept as no entry at all, so the state goes back to showing the title of
    // NORMAL.
    _titleDispatchTable.erase(key(state));
    if (!title.empty())
        _titleDispatchTable[key(state)] = title;
    if (getState() == state)
        needsLayout();
}

Color3B ControlButton::getTitleColorForState(ControlState state) const
{
    auto found = _titleColorDispatchTable.find(key(state));
    if (found != _titleColorDispatchTable.end())
        return found->second;
    found = _titleColorDispatchTable.find(key(ControlState::NORMAL));
    return found != _titleColorDispatchTable.end() ? found->second : Color3B::WHITE;
}

void ControlButton::setTitleColorForState(const Color3B& color, ControlState state)
{
    _titleColorDispatchTable[key(state)] = color;
    if (getState() == state)
        needsLayout();
}

Node* ControlButton::getTitleLabelForState(ControlState state)
{
    if (Node* label = _titleLabelDispatchTable.at(key(state)))
        return label;
    return _titleLabelDispatchTable.at(key(ControlState::NORMAL));
}

void ControlButton::setTitleLabelForState(Node* label, ControlState state)
{
    if (label == nullptr)
        return;
    // The previous label has to leave both the children and the table, or it would stay attached
    // to the button with no state referring to it.
    if (Node* previous = _titleLabelDispatchTable.at(key(state)))
    {
        removeChild(previous, true);
        _titleLabelDispatchTable.erase(key(state));
    }
    _titleLabelDispatchTable.insert(key(state), label);
    // Added hidden, since needsLayout alone decides which state's nodes are seen. The order of 1
    // below puts titles above the backgrounds, which are added without one.
    label->setVisible(false);
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    addChild(label, 1);
    if (getState() == state)
        needsLayout();
}

void ControlButton::setTitleTTFForState(const std::string& fontName, ControlState state)
{
    // The new label starts at size 12 whatever size the old one had, so a title size has to be set
    // after the font.
    setTitleLabelForState(systemFontLabel(getTitleForState(state), fontName, 12), state);
}

const std::string& ControlButton::getTitleTTFForState(ControlState state)
{
    auto* label = dynamic_cast<Label*>(getTitleLabelForState(state));
    return label ? label->getSystemFontName() : kNoText;
}

void ControlButton::setTitleTTFSizeForState(float size, ControlState state)
{
    // A state without a label of its own gets the NORMAL one here, so the new size shows in each
    // state that shares that label.
    if (auto* label = dynamic_cast<Label*>(getTitleLabelForState(state)))
        label->setSystemFontSize(size);
}

float ControlButton::getTitleTTFSizeForState(ControlState state)
{
    auto* label = dynamic_cast<Label*>(getTitleLabelForState(state));
    return label ? label->getSystemFontSize() : 0;
}

void ControlButton::setTitleBMFontForState(const std::string& fontFile, ControlState state)
{
    // A font that cannot be loaded has been logged by the label; the state keeps its title.
    if (Label* label = Label::createWithBMFont(fontFile, getTitleForState(state),
                                               TextHAlignment::LEFT, 0, Vec2::ZERO))
        setTitleLabelForState(label, state);
}

const std::string& ControlButton::getTitleBMFontForState(ControlState state)
{
    auto* label = dynamic_cast<Label*>(getTitleLabelForState(state));
    // The file path comes from the label in use, which may be that of NORMAL; a title node of
    // another type gives an empty string.
    return label ? label->getBMFontFilePath() : kNoText;
}

ui::Scale9Sprite* ControlButton::getBackgroundSpriteForState(ControlState state)
{
    if (ui::Scale9Sprite* sprite = _backgroundSpriteDispatchTable.at(key(state)))
        return sprite;
    return _backgroundSpriteDispatchTable.at(key(ControlState::NORMAL));
}

void ControlButton::setBackgroundSpriteForState(ui::Scale9Sprite* sprite, ControlState state)
{
    if (sprite == nullptr)
        return;
    if (ui::Scale9Sprite* previous = _backgroundSpriteDispatchTable.at(key(state)))
    {
        removeChild(previous, true);
        _backgroundSpriteDispatchTable.erase(key(state));
    }
    _backgroundSpriteDispatchTable.insert(key(state), sprite);
    sprite->setVisible(false);
    sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    addChild(sprite);
    // A preferred size set earlier is passed on to the new sprite, so backgrounds may be added
    // before or after setPreferredSize.
    if (!_preferredSize.equals(Size::ZERO))
    {
        // A size one off first, so the sprite lays itself out again even if it had this size.
        sprite->setPreferredSize(Size(_preferredSize.width + 1, _preferredSize.height + 1));
        sprite->setPreferredSize(_preferredSize);
    }
    if (getState() == state)
        needsLayout();
}

void ControlButton::setBackgroundSpriteFrameForState(SpriteFrame* spriteFrame, ControlState state)
{
    ui::Scale9Sprite* sprite =
        spriteFrame ? ui::Scale9Sprite::createWithSpriteFrame(spriteFrame) : nullptr;
    // A null frame and a sprite that could not be made both arrive here as null; the state then
    // keeps the background it has.
    if (sprite == nullptr)
    {
        log("ControlButton: no background can be made of a missing sprite frame");
        return;
    }
    setBackgroundSpriteForState(sprite, state);
}

// ---- other settings -----------------------------------------------------------------------------

void ControlButton::setTitleLabel(Node* label)
{
    assignRetained(_titleLabel, label);
}

void ControlButton::setBackgroundSprite(ui::Scale9Sprite* sprite)
{
    assignRetained(_backgroundSprite, sprite);
}

void ControlButton::setPreferredSize(const Size& size)
{
    // Zero is a switch rather than a size: the background then follows the title plus margins. Any
    // other size turns that off and is given to the sprites.
    if (size.equals(Size::ZERO))
    {
        _doesAdjustBackgroundImage = true;
    }
    else
    {
        _doesAdjustBackgroundImage = false;
        // The sprites of states not shown get the size as well, so the background does not change
        // size when the state does.
        for (auto& entry : _backgroundSpriteDispatchTable)
            entry.second->setPreferredSize(size);
    }
    _preferredSize = size;
    needsLayout();
}

void ControlButton::setAdjustBackgroundImage(bool adjust)
{
    _doesAdjustBackgroundImage = adjust;
    needsLayout();
}

void ControlButton::setLabelAnchorPoint(const Vec2& anchor)
{
    _labelAnchorPoint = anchor;
    if (_titleLabel)
        _titleLabel->setAnchorPoint(anchor);
}

void ControlButton::setMargins(int marginH, int marginV)
{
    _marginV = marginV;
    _marginH = marginH;
    needsLayout();
}

// Hidden states are visited too, so a node has the current opacity when its state comes up.
// Entries can be used without a null test because both table setters refuse null.
template <class F>
void ControlButton::forEachStateNode(F&& apply)
{
    for (auto& entry : _backgroundSpriteDispatchTable)
        apply(entry.second);
    for (auto& entry : _titleLabelDispatchTable)
        apply(entry.second);
}

void ControlButton::setOpacity(uint8_t opacity)
{
    Control::setOpacity(opacity);
    forEachStateNode([opacity](Node* node) { node->setOpacity(opacity); });
}

void ControlButton::updateDisplayedOpacity(uint8_t parentOpacity)
{
    Control::updateDisplayedOpacity(parentOpacity);
    forEachStateNode([parentOpacity](Node* node) { node->updateDisplayedOpacity(parentOpacity); });
}

void ControlButton::setColor(const Color3B& color)
{
    Control::setColor(color);
    // For the title on show this lasts until the next layout, which applies the colour stored for
    // the state.
    forEachStateNode([&color](Node* node) { node->setColor(color); });
}

void ControlButton::updateDisplayedColor(const Color3B& parentColor)
{
    Control::updateDisplayedColor(parentColor);
    forEachStateNode([&parentColor](Node* node) { node->updateDisplayedColor(parentColor); });
}

// ---- state ----------------------------------------------------------------------------------------

void ControlButton::setEnabled(bool enabled)
{
    Control::setEnabled(enabled);
    needsLayout();
}

void ControlButton::setSelected(bool selected)
{
    Control::setSelected(selected);
    needsLayout();
}

void ControlButton::setHighlighted(bool highlighted)
{
    // The state goes first, because Control::setHighlighted ends in a layout and that layout picks
    // its nodes by state.
    setState(highlighted ? ControlState::HIGHLIGHTED : ControlState::NORMAL);
    Control::setHighlighted(highlighted);
    // Stopped by tag, so a zoom still under way does not work against the new one and other
    // actions on the button go on.
    stopActionByTag(kZoomActionTag);
    needsLayout();
    if (_zoomOnTouchDown)
    {
        // Only a highlighted, enabled and unselected button grows: at a ratio of 1.1 one that is
        // 100 wide shows as 110. Any other combination goes back to 1.
        const float scale = isHighlighted() && isEnabled() && !isSelected() ? _scaleRatio : 1.0f;
        // Off the screen the zoom could never play, and its action would keep the button alive:
        // the button takes its end scale at once.
        if (!isRunning())
        {
            setScale(scale);
            return;
        }
        // The zoom takes 0.05 seconds from whatever scale the button has now, so a quick release
        // shrinks it from where it got to.
        Action* zoom = ScaleTo::create(0.05f, scale);
        zoom->setTag(kZoomActionTag);
        runAction(zoom);
    }
}

void ControlButton::needsLayout()
{
    if (!_parentInited)
        return;
    // The nodes shown so far are hidden before the fields move on to those of the new state;
    // otherwise the old ones would stay on screen beside them.
    if (_titleLabel)
        _titleLabel->setVisible(false);
    if (_backgroundSprite)
        _backgroundSprite->setVisible(false);
    setLabelAnchorPoint(_labelAnchorPoint);

    const ControlState state = getState();
    _currentTitle = getTitleForState(state);
    _currentTitleColor = getTitleColorForState(state);
    setTitleLabel(getTitleLabelForState(state));

    auto* label = dynamic_cast<LabelProtocol*>(_titleLabel);
    // With no title for the state, the label keeps the text it was made with.
    if (label && !_currentTitle.empty())
        label->setString(_currentTitle);
    const Vec2 middle(getContentSize().width / 2, getContentSize().height / 2);
    if (_titleLabel)
    {
        _titleLabel->setColor(_currentTitleColor);
        _titleLabel->setPosition(middle);
    }

    setBackgroundSprite(getBackgroundSpriteForState(state));
    if (_backgroundSprite)
        _backgroundSprite->setPosition(middle);

    // Measured after the string is set, since the text decides how large the box is.
    const Size titleSize = _titleLabel ? _titleLabel->getBoundingBox().size : Size::ZERO;
    if (_backgroundSprite)
    {
        if (_doesAdjustBackgroundImage)
        {
            // A title of 80 by 20 with margins of 10 across and 5 down gives a background of 100
            // by 30.
            _backgroundSprite->setContentSize(
                Size(titleSize.width + 2 * _marginH, titleSize.height + 2 * _marginV));
        }
        else
        {
            // Each side falls back on the title by itself: a preferred size of 120 by 0 over a
            // title of 80 by 20 gives 120 by 20.
            Size size = _backgroundSprite->getPreferredSize();
            if (size.width <= 0)
                size.width = titleSize.width;
            if (size.height <= 0)
                size.height = titleSize.height;
            _backgroundSprite->setContentSize(size);
        }
    }

    const Rect titleBox = _titleLabel ? _titleLabel->getBoundingBox() : Rect::ZERO;
    const Rect backgroundBox = _backgroundSprite ? _backgroundSprite->getBoundingBox() : Rect::ZERO;
    // The button covers both nodes. With both centred on the same point, a title of 80 by 20 and a
    // background of 60 by 40 give 80 by 40.
    const Rect box = ControlUtils::RectUnion(titleBox, backgroundBox);
    setContentSize(Size(box.size.width, box.size.height));

    // The content size may just have changed, so the middle worked out earlier no longer holds and
    // both nodes are placed again before they are shown.
    const Vec2 centre(getContentSize().width / 2, getContentSize().height / 2);
    if (_titleLabel)
    {
        _titleLabel->setPosition(centre);
        _titleLabel->setVisible(true);
    }
    if (_backgroundSprite)
    {
        _backgroundSprite->setPosition(centre);
        _backgroundSprite->setVisible(true);
    }
}

// ---- touches --------------------------------------------------------------------------------------

bool ControlButton::onTouchBegan(Touch* touch, Event*)
{
    if (!isTouchInside(touch) || !isEnabled() || !isVisible() || !hasVisibleParents())
        return false;
    _isPushed = true;
    // Highlighted before the event is sent, so that actions find the button already in its pressed
    // state.
    setHighlighted(true);
    sendActionsForControlEvents(static_cast<int>(ControlEvent::TOUCH_DOWN));
    return true;
}

void ControlButton::onTouchMoved(Touch* touch, Event*)
{
    // An action may have disabled or selected the button while the finger was down. The highlight
    // is then taken off and no drag event is sent.
    if (!isEnabled() || !_isPushed || isSelected())
    {
        if (isHighlighted())
            setHighlighted(false);
        return;
    }
    const bool inside = isTouchInside(touch);
    // The highlight flag remembers whether the last move was inside. A finger that leaves, moves
    // on outside and comes back sends DRAG_EXIT, DRAG_OUTSIDE and then DRAG_ENTER.
    if (inside && !isHighlighted())
    {
        setHighlighted(true);
        sendActionsForControlEvents(static_cast<int>(ControlEvent::DRAG_ENTER));
    }
    else if (inside)
    {
        sendActionsForControlEvents(static_cast<int>(ControlEvent::DRAG_INSIDE));
    }
    else if (isHighlighted())
    {
        setHighlighted(false);
        sendActionsForControlEvents(static_cast<int>(ControlEvent::DRAG_EXIT));
    }
    else
    {
        sendActionsForControlEvents(static_cast<int>(ControlEvent::DRAG_OUTSIDE));
    }
}

void ControlButton::onTouchEnded(Touch* touch, Event*)
{
    // Push flag and highlight are reset before the event goes out, so an action that reads the
    // button sees it released.
    _isPushed = false;
    setHighlighted(false);
    sendActionsForControlEvents(static_cast<int>(
        isTouchInside(touch) ? ControlEvent::TOUCH_UP_INSIDE : ControlEvent::TOUCH_UP_OUTSIDE));
}

void ControlButton::onTouchCancelled(Touch*, Event*)
{
    _isPushed = false;
    setHighlighted(false);
    // Where the finger was does not matter here: a cancelled touch sends this one event and
    // neither of the touch-up ones.
    sendActionsForControlEvents(static_cast<int>(ControlEvent::TOUCH_CANCEL));
}

} // namespace kite::extension
