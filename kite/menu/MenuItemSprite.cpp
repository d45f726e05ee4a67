#include "kite/menu/MenuItemSprite.h"

#include "kite/runtime/Log.h"

namespace kite {

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, Node* disabledImage)
{
    return create(normalImage, selectedImage, disabledImage, Callback());
}

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage,
                                       const Callback& callback)
{
    return create(normalImage, selectedImage, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                       const Callback& callback)
{
    auto* item = new MenuItemSprite();
    item->initWithImages(normalImage, selectedImage, disabledImage, callback);
    item->autorelease();
    return item;
}

bool MenuItemSprite::initWithImages(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                    const Callback& callback)
{
    initWithCallback(callback);
    setNormalImage(normalImage);
    setSelectedImage(selectedImage);
    setDisabledImage(disabledImage);
    if (_normalImage)
        setContentSize(_normalImage->getContentSize());
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

bool MenuItemSprite::replaceImage(Node*& slot, Node* image, int tag, const char* operation)
{
    if (image == slot)
        return false;
    // A node held elsewhere (one of this item's other images too) cannot become a child here.
    if (image && image->getParent())
    {
        log("MenuItemSprite: %s: the node already has a parent", operation);
        return false;
    }
    if (image)
    {
        addChild(image, 0, tag);
        image->setAnchorPoint(Vec2(0, 0));
    }
    if (slot)
        removeChild(slot, true);
    slot = image;
    return true;
}

void MenuItemSprite::setNormalImage(Node* image)
{
    if (!replaceImage(_normalImage, image, kNormalImageTag, "setNormalImage"))
        return;
    setContentSize(image ? image->getContentSize() : Size::ZERO);
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image)
{
    if (replaceImage(_selectedImage, image, kSelectedImageTag, "setSelectedImage"))
        updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image)
{
    if (replaceImage(_disabledImage, image, kDisabledImageTag, "setDisabledImage"))
        updateImagesVisibility();
}

void MenuItemSprite::showOnly(Node* image)
{
    for (Node* each : {_normalImage, _selectedImage, _disabledImage})
    {
        if (each)
            each->setVisible(each == image);
    }
}

void MenuItemSprite::selected()
{
    MenuItem::selected();
    if (_normalImage)
        showOnly(_selectedImage ? _selectedImage : _normalImage);
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    if (_normalImage)
        showOnly(_normalImage);
}

void MenuItemSprite::setEnabled(bool enabled)
{
    if (enabled == _enabled)
        return;
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility()
{
    showOnly(!_enabled && _disabledImage ? _disabledImage : _normalImage);
}

} // namespace kite
