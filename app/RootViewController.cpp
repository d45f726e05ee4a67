/*
 * Answers orientation queries from the AppConfig flag, read anew at each call, and passes the
 * surface's size to the application after a rotation.
 */
#include "app/RootViewController.h"

#include "app/AppConfig.h"
#include "kite/platform/GLView.h"
#include "kite/platform/linux/Application.h"
#include "kite/platform/linux/KTEAGLView.h"
#include "kite/frame/Director.h"

namespace {

bool isLandscape()
{
    return AppConfig::getInstance()->isLandscape();
}

} // namespace

bool RootViewController::shouldAutorotateToInterfaceOrientation(int orientation) const
{
    // The enum's underlying type is int, so a number outside 1 to 4 converts safely, matches
    // neither pair and yields false.
    const auto value = static_cast<InterfaceOrientation>(orientation);
    if (isLandscape())
        return value == InterfaceOrientation::LANDSCAPE_RIGHT
               || value == InterfaceOrientation::LANDSCAPE_LEFT;
    return value == InterfaceOrientation::PORTRAIT
           || value == InterfaceOrientation::PORTRAIT_UPSIDE_DOWN;
}

unsigned RootViewController::supportedInterfaceOrientations() const
{
    // A mask bit is 1 shifted by the orientation's number: landscape gives 8 + 16 = 24, portrait
    // 2.
    return isLandscape() ? kLandscapeMask : kPortraitMask;
}

bool RootViewController::shouldAutorotate() const
{
    return isLandscape();
}

void RootViewController::didRotateFromInterfaceOrientation(int fromOrientation)
{
    if (!kite::Director::exists())
        return;
    kite::GLView* view = kite::Director::getInstance()->getOpenGLView();
    kite::KTEAGLView* surface = view != nullptr ? view->getEAGLView() : nullptr;
    kite::Application* application = kite::Application::getInstance();
    // A rotation may come before the Director, view, surface or application exists; the size is
    // then not reported.
    if (surface == nullptr || application == nullptr)
        return;
    application->applicationScreenSizeChanged(surface->getWidth(), surface->getHeight());
}
