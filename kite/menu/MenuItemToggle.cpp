#include "kite/menu/MenuItemToggle.h"

#include "kite/runtime/Log.h"

namespace kite {

MenuItemToggle* MenuItemToggle::create()
{
    return createWithCallback(Callback(), Vector<MenuItem*>());
}

MenuItemToggle* MenuItemToggle::createWithCallback(const Callback& callback,
                                                   const Vector<MenuItem*>& subItems)
{
    auto* toggle = new MenuItemToggle();
    toggle->initWithCallback(callback);
    toggle->setSubItems(subItems);
    toggle->setSelectedIndex(0);
    toggle->autorelease();
    return toggle;
}

bool MenuItemToggle::initWithCallback(const Callback& callback)
{
    MenuItem::initWithCallback(callback);
    _selectedIndex = kNoIndex;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

MenuItemToggle::~MenuItemToggle()
{
    for (MenuItem* item : _subItems)
        item->cleanup();
}

void MenuItemToggle::addSubItem(MenuItem* item)
{
    if (!item)
    {
        log("MenuItemToggle: addSubItem: the item is null");
        return;
    }
    _subItems.pushBack(item);
}

void MenuItemToggle::setSubItems(const Vector<MenuItem*>& items)
{
    _subItems.clear();
    for (MenuItem* item : items)
        addSubItem(item);
}

MenuItem* MenuItemToggle::getSelectedItem() const
{
    if (_selectedIndex >= static_cast<unsigned int>(_subItems.size()))
        return nullptr;
    return _subItems.at(_selectedIndex);
}

void MenuItemToggle::setSelectedIndex(unsigned int index)
{
    if (index == _selectedIndex || _subItems.empty())
        return;
    if (index >= static_cast<unsigned int>(_subItems.size()))
    {
        log("MenuItemToggle: setSelectedIndex: %u is past the %d sub items", index,
            static_cast<int>(_subItems.size()));
        return;
    }
    _selectedIndex = index;
    removeChildByTag(kCurrentItemTag, false);
    MenuItem* item = _subItems.at(index);
    addChild(item, 0, kCurrentItemTag);
    const Size& size = item->getContentSize();
    setContentSize(size);
    item->setPosition(size.width / 2, size.height / 2);
}

void MenuItemToggle::selected()
{
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem())
        item->selected();
}

void MenuItemToggle::unselected()
{
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem())
        item->unselected();
}

void MenuItemToggle::activate()
{
    if (!_enabled)
        return;
    // Without sub items there is nothing to step to; the activation itself still counts.
    if (!_subItems.empty())
        setSelectedIndex((_selectedIndex + 1) % static_cast<unsigned int>(_subItems.size()));
    MenuItem::activate();
}

void MenuItemToggle::setEnabled(bool enabled)
{
    if (enabled == _enabled)
        return;
    MenuItem::setEnabled(enabled);
    for (MenuItem* item : _subItems)
        item->setEnabled(enabled);
}

} // namespace kite
