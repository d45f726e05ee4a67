/*
 * Ties registration with the shared dispatcher to the delegate's lifetime and forwards attach and
 * detach requests there, where they are granted or refused.
 */
#include "kite/platform/IMEDelegate.h"

#include "kite/platform/IMEDispatcher.h"

namespace kite {

IMEDelegate::IMEDelegate()
{
    IMEDispatcher::getInstance()->addDelegate(this);
}

IMEDelegate::~IMEDelegate()
{
    IMEDispatcher::getInstance()->removeDelegate(this);
}

bool IMEDelegate::attachWithIME()
{
    return IMEDispatcher::getInstance()->attachDelegate(this);
}

bool IMEDelegate::detachWithIME()
{
    return IMEDispatcher::getInstance()->detachDelegate(this);
}

} // namespace kite
