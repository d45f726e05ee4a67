#include "kite/menu/MenuItemImage.h"

#include "kite/scene/Sprite.h"

namespace kite {

namespace {
Node* spriteOrNull(const std::string& file)
{
    return file.empty() ? nullptr : Sprite::create(file);
}
} // namespace

MenuItemImage* MenuItemImage::create()
{
    auto* item = new MenuItemImage();
    if (!item->init())
    {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile)
{
    return create(normalFile, selectedFile, std::string(), Callback());
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile)
{
    return create(normalFile, selectedFile, disabledFile, Callback());
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const Callback& callback)
{
    return create(normalFile, selectedFile, std::string(), callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, const Callback& callback)
{
    auto* item = new MenuItemImage();
    if (!item->initWithFiles(normalFile, selectedFile, disabledFile, callback))
    {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemImage::init()
{
    return initWithFiles(std::string(), std::string(), std::string(), Callback());
}

bool MenuItemImage::initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                                  const std::string& disabledFile, const Callback& callback)
{
    return initWithImages(spriteOrNull(normalFile), spriteOrNull(selectedFile),
                          spriteOrNull(disabledFile), callback);
}

void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame)
{
    setNormalImage(Sprite::createWithSpriteFrame(frame));
}

void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame)
{
    setSelectedImage(Sprite::createWithSpriteFrame(frame));
}

void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame)
{
    setDisabledImage(Sprite::createWithSpriteFrame(frame));
}

} // namespace kite
