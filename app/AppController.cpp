/*
 * Brings the game up in a fixed order and then translates window events into engine, audio and
 * badge calls. Launching goes from GL attributes to the view, the outside services, the script
 * methods, the Director and finally the application's launch hook, which runs the start script.
 * Afterwards the window handler drives the life-cycle methods, with _inBackground pairing each
 * background call with one foreground call. The static script methods work without a controller:
 * they unpack a dictionary and pass it to the analytics or video service.
 */
#include "app/AppController.h"

#include "app/AnalyticsSDK.h"
#include "app/AppSettings.h"
#include "app/CommunitySDK.h"
#include "app/GameKitHelper.h"
#include "app/LocalNotifications.h"
#include "kite/platform/linux/VendorIdentifier.h"
#include "kite/audio/CDAudioManager.h"
#include "kite/audio/linux/CDNotificationCenter.h"
#include "kite/platform/linux/Application.h"
#include "kite/platform/linux/GLViewImpl.h"
#include "kite/frame/Director.h"
#include "kite/runtime/Log.h"
#include "kite/scripting/lua-bindings/manual/LuaObjcBridge.h"

namespace {

const char* const kViewName = "kite";

// The screen the game's view fills: the usual landscape size, turned for portrait games.
kite::Rect screenBounds(bool landscape)
{
    // Portrait swaps the two sides, so a 3 by 2 screen would become 2 by 3.
    const kite::Size landscapeSize = kite::GLViewImpl::kHeadlessScreenSize;
    const kite::Size size =
        landscape ? landscapeSize : kite::Size(landscapeSize.height, landscapeSize.width);
    return kite::Rect(kite::Vec2::ZERO, size);
}

kite::GLViewImpl* createView(bool windowed, const kite::Rect& bounds)
{
    // The two paths fail differently: a window that cannot open comes back as null, while a
    // headless view is returned and must be asked whether its GL surface is ready. Both failures
    // are logged here and reach the caller as null.
    if (windowed)
    {
        kite::GLViewImpl* view = kite::GLViewImpl::createWindowed(kViewName, bounds);
        if (view == nullptr)
            kite::log(
                "AppController: cannot open a window: no display could be reached (is DISPLAY or "
                "WAYLAND_DISPLAY set?); run without --window for a headless run");
        return view;
    }
    kite::GLViewImpl* view = kite::GLViewImpl::createWithRect(kViewName, bounds);
    if (!view->isOpenGLReady())
    {
        kite::log("AppController: cannot create a headless GL surface (EGL)");
        return nullptr;
    }
    return view;
}

const kite::Value& entry(const kite::ValueMap& arguments, const char* key)
{
    return kite::LuaObjcBridge::argument(arguments, key);
}

} // namespace

AppController::AppController() = default;

AppController::~AppController()
{
    // The fire handler captures this controller, so it must be gone before the object is.
    LocalNotifications::getInstance()->setFireHandler(nullptr);
    RewardedVideoSDK* ads = RewardedVideoSDK::sharedInstance();
    // The service holds a raw pointer to a delegate this object owns. It is cleared only while it
    // is still ours, so a delegate set by someone else stays in place.
    if (ads->getRewardedVideoDelegate() == _rewardedVideoDelegate.get())
        ads->setRewardedVideoDelegate(nullptr);
}

AppController::LaunchResult AppController::didFinishLaunching(bool windowed)
{
    kite::Application* application = kite::Application::getInstance();
    // The application states its GL attributes first, because convertAttrs and the view's creation
    // after it work from them.
    application->initGLContextAttrs();
    kite::GLViewImpl::convertAttrs();

    // The orientation decides the view's shape, so "config.json" is read before the view exists.
    const bool landscape =
        _viewController.supportedInterfaceOrientations() == RootViewController::kLandscapeMask;
    kite::GLViewImpl* view = createView(windowed, screenBounds(landscape));
    // Leaving here means no service was started, no script method registered and no view given to
    // the Director.
    if (view == nullptr)
        return LaunchResult::NO_VIEW;
    kite::log("AppController: %s view of %dx%d pixels, %s", windowed ? "window" : "headless",
              view->getEAGLView()->getWidth(), view->getEAGLView()->getHeight(),
              landscape ? "landscape" : "portrait");

    CommunitySDK::startWithAppKey(AppSettings::communityAppKey(),
                                  AppSettings::communityAppSecret());
    // The controller owns the delegate and the service only borrows it, which is why the
    // destructor detaches it. It is in place before the service is initialised.
    _rewardedVideoDelegate = std::make_unique<RewardedVideoDelegate>();
    RewardedVideoSDK* ads = RewardedVideoSDK::sharedInstance();
    ads->setRewardedVideoDelegate(_rewardedVideoDelegate.get());
    ads->initRewardedVideoWithAppKey(AppSettings::rewardedVideoAppKey(), VendorIdentifier::get());
    AnalyticsSDK::startWithAppId(AppSettings::analyticsAppId(), AppSettings::analyticsChannel());

    // The launch hook at the end runs the start script, which may call these methods at once, so
    // they are registered before it.
    registerScriptMethods();
    watchLocalNotifications();

    // The handler captures this controller without owning it, so the controller must outlive the
    // window events.
    view->setWindowEventHandler(
        [this](kite::KTEAGLViewWindowEvent event) { handleWindowEvent(event); });
    // The Director gets its view before the launch hook, so the start script already finds one.
    kite::Director::getInstance()->setOpenGLView(view);

    return application->applicationDidFinishLaunching() ? LaunchResult::RUNNING
                                                        : LaunchResult::LAUNCH_FAILED;
}

void AppController::applicationWillResignActive()
{
    // Losing focus pauses the Director and tells the audio side, but does not count as entering
    // the background: _inBackground stays as it was.
    kite::Director::getInstance()->pause();
    KiteAudio::CDNotificationCenter::defaultCenter()->postNotification(
        KiteAudio::kCDN_ApplicationWillResignActive);
}

void AppController::applicationDidBecomeActive()
{
    kite::Director::getInstance()->resume();
    KiteAudio::CDNotificationCenter::defaultCenter()->postNotification(
        KiteAudio::kCDN_ApplicationDidBecomeActive);
}

void AppController::applicationDidEnterBackground()
{
    // A second minimise without a restore between them is dropped, so the application's hook runs
    // once per stay in the background.
    if (_inBackground)
        return;
    _inBackground = true;
    kite::Application::getInstance()->applicationDidEnterBackground();
}

void AppController::applicationWillEnterForeground()
{
    // A restore that follows no minimise is ignored, so music and animation are not restarted
    // without having been stopped.
    if (!_inBackground)
        return;
    _inBackground = false;
    kite::Application::getInstance()->applicationWillEnterForeground();
    LocalNotifications::getInstance()->setBadgeNumber(0);
}

void AppController::didReceiveLocalNotification()
{
    LocalNotifications::getInstance()->setBadgeNumber(0);
}

void AppController::watchLocalNotifications()
{
    LocalNotifications* notifications = LocalNotifications::getInstance();
    // Missed notifications are dropped before the handler is set, so that they are not taken for
    // ones received in this run.
    notifications->dropMissed();
    // The badge is set to 1, not added to: three notifications fired in the background still leave
    // it at 1. In the foreground the badge is cleared instead.
    notifications->setFireHandler([this](const std::string&) {
        if (_inBackground)
            LocalNotifications::getInstance()->setBadgeNumber(1);
        else
            didReceiveLocalNotification();
    });
}

void AppController::applicationDidReceiveMemoryWarning()
{
    kite::Director::getInstance()->purgeCachedData();
}

void AppController::applicationWillTerminate()
{
    KiteAudio::CDNotificationCenter::defaultCenter()->postNotification(
        KiteAudio::kCDN_ApplicationWillTerminate);
}

void AppController::handleWindowEvent(kite::KTEAGLViewWindowEvent event)
{
    switch (event)
    {
    case kite::KTEAGLViewWindowEvent::FOCUS_LOST:
        applicationWillResignActive();
        break;
    case kite::KTEAGLViewWindowEvent::FOCUS_GAINED:
        applicationDidBecomeActive();
        break;
    case kite::KTEAGLViewWindowEvent::MINIMIZED:
        applicationDidEnterBackground();
        break;
    case kite::KTEAGLViewWindowEvent::RESTORED:
        applicationWillEnterForeground();
        break;
    case kite::KTEAGLViewWindowEvent::CLOSE:
        applicationWillTerminate();
        // Nothing in this class clears the flag again, so a requested quit stays requested.
        _quitRequested = true;
        // A close may arrive when no Director exists, and then there is nothing to end.
        if (kite::Director::exists())
            kite::Director::getInstance()->end();
        break;
    }
}

kite::Value AppController::showAd()
{
    RewardedVideoSDK::sharedInstance()->showRewardedVideo();
    return kite::Value();
}

kite::Value AppController::analyticsAccountInfo(const kite::ValueMap& arguments)
{
    const std::string accountId = entry(arguments, "accountId").asString();
    // Logs the account if its id is new, so a first report gives three lines (account, name,
    // level) and a later one for the same id gives two.
    AnalyticsSDK::accountWithId(accountId);
    AnalyticsSDK::setAccountName(accountId, entry(arguments, "accountName").asString());
    AnalyticsSDK::setLevel(accountId, entry(arguments, "level").asInt());
    return kite::Value();
}

kite::Value AppController::analyticsChargeSuccess(const kite::ValueMap& arguments)
{
    AnalyticsSDK::ChargeRequest request;
    // The script's "iapId" becomes the product id; the other keys have the same names as the
    // fields.
    request.orderId = entry(arguments, "orderId").asString();
    request.productId = entry(arguments, "iapId").asString();
    request.currencyAmount = entry(arguments, "currencyAmount").asDouble();
    request.currencyType = entry(arguments, "currencyType").asString();
    request.virtualCurrencyAmount = entry(arguments, "virtualCurrencyAmount").asDouble();
    request.paymentType = entry(arguments, "paymentType").asString();
    AnalyticsSDK::onChargeRequest(request);
    // One script call records both the request and its success under the same order id, so the two
    // lists grow together here.
    AnalyticsSDK::onChargeSuccess(request.orderId);
    return kite::Value();
}

kite::Value AppController::analyticsItemUse(const kite::ValueMap& arguments)
{
    // The price is fixed at 1 and the quantity travels in number: item "gem" with number 3 is
    // logged as x3 at 1 virtual.
    AnalyticsSDK::onItemPurchase(
        {entry(arguments, "item").asString(), entry(arguments, "number").asInt(), 1.0});
    return kite::Value();
}

void AppController::registerScriptMethods()
{
    using kite::LuaObjcBridge;
    // A name ending in a colon takes the dictionary argument. "showAd" has none, so its function
    // is wrapped in MethodWithoutArgument below. The "v" goes with the empty Value the methods of
    // this class return.
    LuaObjcBridge::registerClassMethod("GameKitHelper", "loginHandler:", "v",
                                       GameKitHelper::loginHandler);
    LuaObjcBridge::registerClassMethod("GameKitHelper", "showGameCenter:", "v",
                                       GameKitHelper::showGameCenter);
    LuaObjcBridge::registerClassMethod("RewardedVideoDelegate", "showRewardedHandler:", "v",
                                       RewardedVideoDelegate::showRewardedHandler);
    LuaObjcBridge::registerClassMethod("AppController", "showAd", "v",
                                       LuaObjcBridge::MethodWithoutArgument(showAd));
    LuaObjcBridge::registerClassMethod("AppController", "analyticsAccountInfo:", "v",
                                       analyticsAccountInfo);
    LuaObjcBridge::registerClassMethod("AppController", "analyticsChargeSuccess:", "v",
                                       analyticsChargeSuccess);
    LuaObjcBridge::registerClassMethod("AppController", "analyticsItemUse:", "v", analyticsItemUse);
}
