/*
 * Draws a check box from five sprites: normal, selected and disabled backgrounds, and a normal and
 * a disabled cross. The normal background gives the widget its size, and its fitted scale is
 * shared with the front cross by the state methods. A finished touch flips the selection and then
 * tells the callbacks. Size changes and image loads only mark sprites stale, and adaptRenderers
 * fits them later.
 */
#include "kite/ui/CheckBox.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/runtime/RetainedScope.h"
#include "kite/scene/Sprite.h"
#include "kite/ui/Autoreleased.h"

#include <new>

namespace kite::ui {

namespace {
// Registers the class by name during static initialisation, so that the factory can make a check
// box from the string "CheckBox".
const ObjectFactory::TypeInfo checkBoxType("CheckBox", &CheckBox::createInstance);
constexpr int kRendererZOrder = -1;
constexpr int kRendererTag = -1;
} // namespace

CheckBox::CheckBox()
{
    // Set here rather than in init, so a box constructed without init takes touches too.
    setTouchEnabled(true);
}

CheckBox* CheckBox::create()
{
    return autoreleasedOrNull(new (std::nothrow) CheckBox(),
                              [](CheckBox* box) { return box->init(); });
}

CheckBox* CheckBox::create(const std::string& backGround, const std::string& backGroundSelected,
                           const std::string& cross, const std::string& backGroundDisabled,
                           const std::string& frontCrossDisabled, TextureSource source)
{
    return autoreleasedOrNull(new (std::nothrow) CheckBox(), [&](CheckBox* box) {
        return box->initWithImages(backGround, backGroundSelected, cross, backGroundDisabled,
                                   frontCrossDisabled, source);
    });
}

CheckBox* CheckBox::create(const std::string& backGround, const std::string& cross,
                           TextureSource source)
{
    // The empty names choose the fallbacks: showPressedState zooms instead of swapping the
    // background, and showDisabledState turns it grey.
    return create(backGround, "", cross, "", "", source);
}

Ref* CheckBox::createInstance()
{
    return create();
}

std::string CheckBox::getDescription() const
{
    return "CheckBox";
}

bool CheckBox::init()
{
    if (!Widget::init())
        return false;
    setSelected(false);
    return true;
}

bool CheckBox::initWithImages(const std::string& backGround, const std::string& backGroundSelected,
                              const std::string& cross, const std::string& backGroundDisabled,
                              const std::string& frontCrossDisabled, TextureSource source)
{
    if (!init())
        return false;
    loadTextures(backGround, backGroundSelected, cross, backGroundDisabled, frontCrossDisabled,
                 source);
    return true;
}

void CheckBox::createRenderers()
{
    // All five share one z-order, so the list puts each cross after the background it belongs on.
    WidgetSprite* images[] = {&_backGround, &_backGroundSelected, &_frontCross,
                              &_backGroundDisabled, &_frontCrossDisabled};
    for (WidgetSprite* image : images)
    {
        image->renderer = Sprite::create();
        addProtectedChild(image->renderer, kRendererZOrder, kRendererTag);
    }
}

// ---- images ----------------------------------------------------------------------------------

void CheckBox::loadTextures(const std::string& backGround, const std::string& backGroundSelected,
                            const std::string& cross, const std::string& backGroundDisabled,
                            const std::string& frontCrossDisabled, TextureSource source)
{
    loadTextureBackGround(backGround, source);
    loadTextureBackGroundSelected(backGroundSelected, source);
    loadTextureFrontCross(cross, source);
    loadTextureBackGroundDisabled(backGroundDisabled, source);
    loadTextureFrontCrossDisabled(frontCrossDisabled, source);
}

// Common path of the five loaders. When load reports false, the size, colours and fit stay as they
// were.
void CheckBox::loadImage(WidgetSprite& image, const std::string& name, TextureSource source)
{
    if (!image.load(name, source))
        return;
    reapplyColorAndOpacity();
    // Compares addresses to tell whether this is the normal background, the one image that sets
    // the widget's size.
    if (&image == &_backGround)
        updateContentSizeFromRenderer(_backGround.renderer->getContentSize());
    // Needed even when the widget's size did not change, since the new picture has to be fitted to
    // it.
    image.fitStale = true;
}

void CheckBox::loadTextureBackGround(const std::string& name, TextureSource source)
{
    loadImage(_backGround, name, source);
}

void CheckBox::loadTextureBackGroundSelected(const std::string& name, TextureSource source)
{
    loadImage(_backGroundSelected, name, source);
}

void CheckBox::loadTextureFrontCross(const std::string& name, TextureSource source)
{
    loadImage(_frontCross, name, source);
}

void CheckBox::loadTextureBackGroundDisabled(const std::string& name, TextureSource source)
{
    loadImage(_backGroundDisabled, name, source);
}

void CheckBox::loadTextureFrontCrossDisabled(const std::string& name, TextureSource source)
{
    loadImage(_frontCrossDisabled, name, source);
}

// ---- selection -------------------------------------------------------------------------------

void CheckBox::setSelected(bool selected)
{
    if (selected == _selected)
        return;
    _selected = selected;
    _frontCross.setVisible(selected);
}

void CheckBox::sendTouchEndedEvents()
{
    // A callback may release the last other reference to the box, whose members are still used
    // after the callbacks below.
    RetainedScope keepAlive(this);
    Widget::sendTouchEndedEvents();
    // Read after the touch listeners have run: if one of them calls setSelected, the flip starts
    // from the state it left.
    const bool selecting = !_selected;
    setSelected(selecting);
    // Sent after the flip, so callbacks find the new selection in place.
    sendEvent(selecting ? EventType::SELECTED : EventType::UNSELECTED);
}

void CheckBox::sendEvent(EventType type)
{
    // Covers calls from elsewhere too: the first callback could drop the box before the second is
    // looked up.
    RetainedScope keepAlive(this);
    if (_checkBoxEventCallback)
        _checkBoxEventCallback(this, type);
    // Both callbacks run when both are set; this one gets the event type as a plain int.
    if (_widgetEventCallback)
        _widgetEventCallback(this, static_cast<int>(type));
}

// ---- sizes -----------------------------------------------------------------------------------

Node* CheckBox::getVirtualRenderer()
{
    return _backGround.renderer;
}

Size CheckBox::getVirtualRendererSize() const
{
    // Without renderers there is no background to measure, so the size is zero.
    return hasRenderers() ? _backGround.renderer->getContentSize() : Size::ZERO;
}

void CheckBox::handleSizeChanged()
{
    Widget::handleSizeChanged();
    // Only marks the sprites, so several size changes before the next adaptRenderers cost one fit
    // each.
    for (WidgetSprite* image : {&_backGround, &_backGroundSelected, &_frontCross,
                                &_backGroundDisabled, &_frontCrossDisabled})
        image->fitStale = true;
}

void CheckBox::adaptRenderers()
{
    if (_backGround.fitStale)
    {
        // Handled apart from the others because its fit result is kept: the state methods set the
        // background and the front cross to this scale and add the press zoom to it.
        _backGroundScale = _backGround.fit(_contentSize, _ignoreSize);
        _backGround.fitStale = false;
    }
    for (WidgetSprite* image :
         {&_backGroundSelected, &_frontCross, &_backGroundDisabled, &_frontCrossDisabled})
    {
        if (!image->fitStale)
            continue;
        image->fit(_contentSize, _ignoreSize);
        image->fitStale = false;
    }
}

// ---- display states --------------------------------------------------------------------------

void CheckBox::showNormalState()
{
    if (!hasRenderers())
        return;
    _backGround.setVisible(true);
    _backGroundSelected.setVisible(false);
    _backGroundDisabled.setVisible(false);
    _frontCrossDisabled.setVisible(false);
    // Undoes the grey program that showDisabledState may have set.
    _backGround.setProgramState(getNormalProgramState());
    _frontCross.setProgramState(getNormalProgramState());
    // Takes off the press zoom. The cross gets the background's scale, so the two grow and shrink
    // together.
    _backGround.setScale(_backGroundScale);
    _frontCross.setScale(_backGroundScale);
    // Brings back the cross that showDisabledState hid. Hiding it on deselection is left to
    // setSelected.
    if (_selected)
        _frontCross.setVisible(true);
}

void CheckBox::showPressedState()
{
    if (!hasRenderers())
        return;
    _backGround.setProgramState(getNormalProgramState());
    _frontCross.setProgramState(getNormalProgramState());
    // With a selected background the press swaps images and returns before the zoom; the front
    // cross keeps its visibility.
    if (!_backGroundSelected.name.empty())
    {
        _backGround.setVisible(false);
        _backGroundSelected.setVisible(true);
        _backGroundDisabled.setVisible(false);
        _frontCrossDisabled.setVisible(false);
        return;
    }
    // The zoom is added per axis: a scale of 1.0 by 0.5 with a zoom of 0.1 becomes 1.1 by 0.6.
    const Vec2 zoomed(_backGroundScale.x + _zoomScale, _backGroundScale.y + _zoomScale);
    _backGround.setScale(zoomed);
    _frontCross.setScale(zoomed);
}

void CheckBox::showDisabledState()
{
    if (!hasRenderers())
        return;
    // Both disabled images must be named for the swap. With only one of them, the normal
    // background stays and turns grey.
    if (!_backGroundDisabled.name.empty() && !_frontCrossDisabled.name.empty())
    {
        _backGround.setVisible(false);
        _backGroundDisabled.setVisible(true);
    }
    else
    {
        _backGround.setProgramState(getGrayscaleProgramState());
        _frontCross.setProgramState(getGrayscaleProgramState());
    }
    _backGroundSelected.setVisible(false);
    _frontCross.setVisible(false);
    // A box disabled in the middle of a press would otherwise keep its zoomed scale.
    _backGround.setScale(_backGroundScale);
    _frontCross.setScale(_backGroundScale);
    if (_selected)
        _frontCrossDisabled.setVisible(true);
}

// ---- cloning ---------------------------------------------------------------------------------

Widget* CheckBox::createCloneInstance()
{
    // Goes through create, so the clone has its sprites before copyOwnProperties loads into them.
    return CheckBox::create();
}

void CheckBox::copyOwnProperties(Widget* widget)
{
    auto* model = dynamic_cast<CheckBox*>(widget);
    // A model that is not a CheckBox leaves this one unchanged.
    if (!model)
        return;
    loadTextureBackGround(model->_backGround.name, model->_backGround.source);
    loadTextureBackGroundSelected(model->_backGroundSelected.name,
                                  model->_backGroundSelected.source);
    loadTextureFrontCross(model->_frontCross.name, model->_frontCross.source);
    loadTextureBackGroundDisabled(model->_backGroundDisabled.name,
                                  model->_backGroundDisabled.source);
    loadTextureFrontCrossDisabled(model->_frontCrossDisabled.name,
                                  model->_frontCrossDisabled.source);
    setSelected(model->_selected);
    // The clone reports to the model's callbacks. sendEvent passes the sending box, so they can
    // tell the two apart.
    _checkBoxEventCallback = model->_checkBoxEventCallback;
    _widgetEventCallback = model->_widgetEventCallback;
    _zoomScale = model->_zoomScale;
    // Gives state changes the model's scale to work with until adaptRenderers fits the clone's own
    // background and replaces it.
    _backGroundScale = model->_backGroundScale;
}

} // namespace kite::ui
