/*
 * Builds a cell in two steps, construction then init(), and hands back an autoreleased object or
 * null.
 */
#include "kite/ui/controls/TableViewCell.h"

namespace kite::extension {

TableViewCell* TableViewCell::create()
{
    auto* cell = new TableViewCell();
    if (cell->init())
    {
        cell->autorelease();
        return cell;
    }
    delete cell;
    return nullptr;
}

} // namespace kite::extension
