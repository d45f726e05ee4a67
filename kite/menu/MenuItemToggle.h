#pragma once

#include "kite/menu/MenuItem.h"
#include "kite/runtime/Vector.h"

#include <limits>

namespace kite {

// An item that shows one of its sub items and steps to the next one each time it is activated.
class MenuItemToggle : public MenuItem
{
public:
    // Tag of the sub item the toggle shows.
    static constexpr int kCurrentItemTag = static_cast<int>(0xc0c05001);
    // The index before any sub item has been shown.
    static constexpr unsigned int kNoIndex = std::numeric_limits<unsigned int>::max();

    static MenuItemToggle* create();
    static MenuItemToggle* createWithCallback(const Callback& callback,
                                              const Vector<MenuItem*>& subItems);

    // A null item is refused with a log line.
    void addSubItem(MenuItem* item);
    void setSubItems(const Vector<MenuItem*>& items);
    const Vector<MenuItem*>& getSubItems() const { return _subItems; }
    // Changes nothing without sub items or for the index shown already.
    void setSelectedIndex(unsigned int index);
    unsigned int getSelectedIndex() const { return _selectedIndex; }
    // Null while no sub item is shown.
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemToggle() = default;
    ~MenuItemToggle() override;
    bool initWithCallback(const Callback& callback);

    unsigned int _selectedIndex = kNoIndex;
    Vector<MenuItem*> _subItems;
};

} // namespace kite
