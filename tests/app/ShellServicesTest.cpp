/*
 * Drives the shell's native services from Lua scripts in a running engine and checks what reaches
 * the script, the SDK's records or the log. The fixture gives every test a fresh script state with
 * two globals: bridge, which forwards to LuaObjcBridge, and f, which records each table it is
 * called with. A typical test starts a service through bridge, steps a frame so that the outcome
 * is delivered, and reads the record with callsOfF. The services are singletons or static state
 * shared by the whole process, so TearDown has to reset them one by one.
 */
#include "app/AnalyticsSDK.h"
#include "app/AppController.h"
#include "app/CommunityHub.h"
#include "app/CommunitySDK.h"
#include "app/CommunityTagging.h"
#include "app/GameKitHelper.h"
#include "app/RewardedVideoDelegate.h"
#include "app/lua_community.h"
#include "kite/platform/FileUtils.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scripting/lua-bindings/manual/LuaEngine.h"
#include "kite/scripting/lua-bindings/manual/LuaStack.h"
#include "kite/scripting/lua-bindings/manual/LuaTypeNameMaps.h"
#include "tests/platform/FileUtilsFixture.h"
#include "tests/scripting/LuaChunkRunner.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/LogCapture.h"

namespace kite {
namespace {

// The shell's script-callable services in a running Director with a Lua engine, as a game sees
// them: the bridge's seven methods, the rewarded-video delegate and the community classes.
class ShellServicesTest : public test::DirectorFixture, protected test::LuaChunkRunner
{
protected:
    // The base fixture comes first, since the engine and its Lua state are used right after it. L
    // must be set before the community classes are registered on it and before run executes a
    // chunk.
    void SetUp() override
    {
        DirectorFixture::SetUp();
        // A new FileUtils instance is pointed at this test's folder, so scores saved by an earlier
        // test are not read back here.
        FileUtils::destroyInstance();
        FileUtils::getInstance()->setWritablePath(folder.path());
        L = LuaEngine::getInstance()->getLuaStack()->getLuaState();
        AppController::registerScriptMethods();
        register_all_community(L);
        RewardedVideoSDK::sharedInstance()->setRewardedVideoDelegate(&videoDelegate);
        // bridge returns everything callStaticMethod returns, so a test can read both the success
        // flag and the code that follows it.
        run("calls = {} function f(t) calls[#calls + 1] = t end "
            "function bridge(class, method, args) "
            "  return LuaObjcBridge.callStaticMethod(class, method, args) end");
    }
    // The engine is deleted and the pool cleared while the service singletons still exist, so
    // whatever is released in those two steps can still reach them. The base fixture is torn down
    // last.
    void TearDown() override
    {
        delete LuaEngine::getInstance();
        PoolManager::getInstance()->getCurrentPool()->clear();
        GameKitHelper::destroyInstance();
        RewardedVideoSDK::destroyInstance();
        RewardedVideoDelegate::reset();
        AnalyticsSDK::reset();
        CommunitySDK::reset();
        FileUtils::destroyInstance();
        DirectorFixture::TearDown();
    }

    // The calls f received, one "k=v,k=v" per call with the keys in order.
    std::string callsOfF()
    {
        // pairs visits keys in no fixed order, so they are sorted to make the text comparable. Two
        // calls with {code = 1} and {code = 0, playerId = 'p'} give "code=1;code=0,playerId=p",
        // and no calls give an empty string. The values are joined with .. and so must be strings
        // or numbers; a boolean would raise a Lua error.
        return eval("local out = {} for i, t in ipairs(calls) do local keys = {} "
                    "for k in pairs(t) do keys[#keys + 1] = k end table.sort(keys) "
                    "local parts = {} for _, k in ipairs(keys) do "
                    "parts[#parts + 1] = k .. '=' .. t[k] end "
                    "out[#out + 1] = table.concat(parts, ',') end "
                    "return table.concat(out, ';')");
    }

    test::TempFolder folder;
    // The SDK is handed this object's address. As a member it outlives TearDown, which destroys
    // the SDK instance before the delegate goes.
    RewardedVideoDelegate videoDelegate;
};

TEST_F(ShellServicesTest, SignInReportsToTheCallbackOnTheNextFrameThenReleasesIt)
{
    GameKitHelper* helper = GameKitHelper::sharedGameKitHelper();
    helper->setLocalPlayer("local:ann", "ann");
    test::LogCapture log;
    run("bridge('GameKitHelper', 'loginHandler', {callBack = f}) "
        "bridge('GameKitHelper', 'showGameCenter', {loginType = 0})");
    // The request only starts the sign-in here. The script hears nothing until a frame has run,
    // even though the player is already set.
    EXPECT_EQ(callsOfF(), "");
    stepFrames(1);
    EXPECT_EQ(callsOfF(), "code=0,displayName=ann,playerId=local:ann");
    const std::string text = log.text();
    // The position is carried from one search to the next, so the lines must appear in this order
    // and not merely be present. Once one is missing, the position is npos and the later searches
    // fail too.
    size_t at = 0;
    for (const char* line :
         {"Authenticating local user...", "setAuthenticateHandler!",
          "Authentication changed: player authenticated.", "成功", "authenticationChanged"})
    {
        at = text.find(line, at);
        EXPECT_NE(at, std::string::npos) << line;
    }
    // Released: another success calls nothing.
    helper->authenticateLocalPlayer(false);
    EXPECT_EQ(callsOfF(), "code=0,displayName=ann,playerId=local:ann");

    // A request for a player who is already signed in is only logged. The call count stays at 1
    // because the first success used up the callback.
    run("bridge('GameKitHelper', 'showGameCenter', {loginType = 0})");
    stepFrames(1);
    EXPECT_TRUE(log.contains("Already authenticated!"));
    EXPECT_EQ(eval("return #calls"), "1");
}

// A failure reports code=1 with no player fields and leaves the callback registered; only a
// success releases it.
TEST_F(ShellServicesTest, AFailedSignInKeepsTheCallbackForALaterSuccess)
{
    GameKitHelper* helper = GameKitHelper::sharedGameKitHelper();
    helper->setLocalPlayer("local:ann", "ann");
    helper->setSignInFails(true);
    test::LogCapture log;
    run("bridge('GameKitHelper', 'loginHandler', {callBack = f}) "
        "bridge('GameKitHelper', 'showGameCenter', {loginType = 0})");
    stepFrames(1);
    EXPECT_EQ(callsOfF(), "code=1");
    EXPECT_TRUE(log.contains("Authentication changed: player not authenticated"));
    EXPECT_TRUE(log.contains("失败"));

    // loginHandler is not called again, so the second entry in the record can only come from the
    // callback kept since the failure.
    helper->setSignInFails(false);
    run("bridge('GameKitHelper', 'showGameCenter', {loginType = 0})");
    stepFrames(1);
    EXPECT_EQ(callsOfF(), "code=1;code=0,displayName=ann,playerId=local:ann");
}

// The completion is set to run twice for each request. Two requests therefore give 2 "gamecenter:"
// lines but 2 x 2 = 4 "Error(null)" lines. No frame is stepped, so all of them are logged before
// the bridge calls return.
TEST_F(ShellServicesTest, TheGameCenterAppStepIsLoggedOncePerRequest)
{
    GameKitHelper* helper = GameKitHelper::sharedGameKitHelper();
    helper->setCompletionRuns(2);
    helper->setSignInFails(true);
    test::LogCapture log;
    run("bridge('GameKitHelper', 'showGameCenter', {loginType = 1}) "
        "bridge('GameKitHelper', 'showGameCenter', {loginType = 1})");
    const auto count = [](const std::string& text, const std::string& part) {
        int found = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++found;
        return found;
    };
    EXPECT_EQ(count(log.text(), "gamecenter:"), 2);
    EXPECT_EQ(count(log.text(), "Error(null)"), 4);
}

TEST_F(ShellServicesTest, WithoutAGameServiceShowGameCenterDoesNothing)
{
    GameKitHelper::sharedGameKitHelper()->setAvailable(false);
    test::LogCapture log;
    run("bridge('GameKitHelper', 'loginHandler', {callBack = f}) "
        "bridge('GameKitHelper', 'showGameCenter', {loginType = 0})");
    // One frame is enough to deliver a sign-in result elsewhere, so a second one also catches a
    // report that comes a frame late.
    stepFrames(2);
    EXPECT_EQ(callsOfF(), "");
    EXPECT_FALSE(log.contains("Authenticating local user..."));
}

// The lower score of 99 must not replace the stored 1234.
TEST_F(ShellServicesTest, ScoresKeepTheBestPerCategory)
{
    GameKitHelper* helper = GameKitHelper::sharedGameKitHelper();
    test::LogCapture log;
    helper->reportScore(1234, "best");
    helper->reportScore(99, "best");
    EXPECT_EQ(FileUtils::getInstance()
                  ->getValueMapFromFile(GameKitHelper::scoresPath())["best"]
                  .asDouble(),
              1234.0);
    const std::string text = log.text();
    // The first and last match differ only if the success line was logged at least twice, so the
    // report that did not beat the best counts as a success too.
    EXPECT_NE(text.find("上传分数成功"), text.rfind("上传分数成功"));

    // The scores file now lies in a folder that does not exist, so saving it fails and the error
    // line is expected.
    FileUtils::getInstance()->setWritablePath(folder.path() + "no/such/folder/");
    helper->reportScore(5, "best");
    EXPECT_TRUE(log.contains("上传分数出错."));
}

TEST_F(ShellServicesTest, ARewardedVideoReportsOnceAndSaysWhetherItPaid)
{
    const struct
    {
        const char* name;
        bool scripted;
        // Read only when scripted is true. The "no ad" row never passes its value on: with no
        // video scripted, showing one fails by itself.
        RewardedVideoSDK::NextVideo video;
        const char* reported;
    } cases[] = {
        {"reward then close", true, RewardedVideoSDK::NextVideo::REWARD_THEN_CLOSE,
         "code=0,rewarded=1"},
        {"closed early", true, RewardedVideoSDK::NextVideo::CLOSE_WITHOUT_REWARD,
         "code=0,rewarded=0"},
        {"no ad", false, RewardedVideoSDK::NextVideo::FAIL, "code=1"},
    };
    for (const auto& c : cases)
    {
        // The record is emptied for each case, so the count of 1 checked below belongs to this
        // video alone.
        run("calls = {}");
        if (c.scripted)
            RewardedVideoSDK::sharedInstance()->scriptNextVideo(c.video);
        // The handler is registered anew for every video, because each report uses it up.
        run("bridge('RewardedVideoDelegate', 'showRewardedHandler', {callBack = f}) "
            "bridge('AppController', 'showAd', nil)");
        EXPECT_EQ(callsOfF(), "") << c.name;
        stepFrames(1);
        EXPECT_EQ(callsOfF(), c.reported) << c.name;
        // The report consumed the callback: a later close calls nothing.
        videoDelegate.rewardedVideoDidClose();
        EXPECT_EQ(eval("return #calls"), "1") << c.name;
    }
}

// A video that runs to its reward and close with no callback registered must finish quietly.
TEST_F(ShellServicesTest, AVideoShownWithoutAHandlerCallsNothing)
{
    RewardedVideoSDK::sharedInstance()->scriptNextVideo(
        RewardedVideoSDK::NextVideo::REWARD_THEN_CLOSE);
    run("bridge('AppController', 'showAd', nil)");
    stepFrames(1);
    EXPECT_EQ(callsOfF(), "");
}

// Script tables become typed records: the string '3' arrives as the number 3, iapId becomes
// productId, and a missing virtualCurrencyAmount is recorded as 0.
TEST_F(ShellServicesTest, AnalyticsEventsKeepTheScriptsValuesExactly)
{
    run("bridge('AppController', 'analyticsAccountInfo', {accountId = 'a1', accountName = 'n', "
        "level = 3}) "
        "bridge('AppController', 'analyticsChargeSuccess', {orderId = 'o1', iapId = 'gems', "
        "currencyAmount = 0.99, currencyType = 'USD', virtualCurrencyAmount = 100, "
        "paymentType = 'store'}) "
        "bridge('AppController', 'analyticsChargeSuccess', {orderId = 'o2', currencyAmount = 1}) "
        "bridge('AppController', 'analyticsItemUse', {item = 'sword', number = '3'})");
    // The sizes are asserted, not just expected, so that a missing record ends the test before an
    // element is read from an empty list.
    ASSERT_EQ(AnalyticsSDK::accounts().size(), 1u);
    EXPECT_EQ(AnalyticsSDK::accounts()[0].accountId, "a1");
    EXPECT_EQ(AnalyticsSDK::accounts()[0].accountName, "n");
    EXPECT_EQ(AnalyticsSDK::accounts()[0].level, 3);

    ASSERT_EQ(AnalyticsSDK::chargeRequests().size(), 2u);
    const AnalyticsSDK::ChargeRequest& charge = AnalyticsSDK::chargeRequests()[0];
    // The comparison is exact. Passing the amount through a float on the way would change 0.99 and
    // fail here.
    EXPECT_EQ(charge.currencyAmount, 0.99);
    EXPECT_EQ(charge.virtualCurrencyAmount, 100.0);
    EXPECT_EQ(charge.productId, "gems");
    EXPECT_EQ(charge.currencyType, "USD");
    EXPECT_EQ(charge.paymentType, "store");
    EXPECT_EQ(AnalyticsSDK::chargeRequests()[1].virtualCurrencyAmount, 0.0);
    // Each charge call records both a request and a success, the latter by its order id.
    EXPECT_EQ(AnalyticsSDK::chargeSuccesses(), (std::vector<std::string>{"o1", "o2"}));

    ASSERT_EQ(AnalyticsSDK::itemPurchases().size(), 1u);
    EXPECT_EQ(AnalyticsSDK::itemPurchases()[0].item, "sword");
    EXPECT_EQ(AnalyticsSDK::itemPurchases()[0].number, 3);
    // The script gives no price, so this is the value the shell fills in.
    EXPECT_EQ(AnalyticsSDK::itemPurchases()[0].priceInVirtualCurrency, 1.0);
}

TEST_F(ShellServicesTest, OnlyTheShellsSevenMethodsAreReachable)
{
    const char* const refused[] = {
        "bridge('AppController', 'didFinishLaunching', nil)",
        "bridge('GameKitHelper', 'reportScore', {})",
        "bridge('GameKitHelper', 'showLeaderboard', nil)",
        "bridge('PlatformDelegate', 'delete_file', {})",
    };
    // Each refusal is read as flag and code joined, such as "false-5". A known class with an
    // unregistered method gives -5, and a class the bridge does not know gives -2. tostring is
    // needed because Lua cannot concatenate a boolean.
    for (const char* call : refused)
        EXPECT_EQ(
            eval("local ok, code = " + std::string(call) + " return tostring(ok) .. code"),
            std::string("false")
                + (std::string(call).find("PlatformDelegate") != std::string::npos ? "-2" : "-5"))
            << call;
}

TEST_F(ShellServicesTest, CommunityClassesKeepLocalStateForScripts)
{
    CommunitySDK::startWithAppKey("key", "secret");
    for (const char* name :
         {"CommunityTagging", "CommunityHub", "CommunityAccounts", "CommunityFriends"})
    {
        // tolua.type puts "class " before the name for the class table itself; an instance, like
        // the current account below, gives the bare name.
        EXPECT_EQ(eval(std::string("return tolua.type(") + name + ")"),
                  std::string("class ") + name);
        EXPECT_EQ(luaTypeByClassName[name], name);
    }
    EXPECT_EQ(luaTypeByTypeidName[typeid(CommunityHub).name()], "CommunityHub");
    EXPECT_EQ(luaTypeByTypeidName[typeid(CommunityTagging).name()], "CommunityTagging");
    // show returns the class, so scripts can chain calls on it.
    EXPECT_EQ(eval("return CommunityHub:show() == CommunityHub and CommunityHub:isShowing()"),
              "true");
    EXPECT_EQ(eval("CommunityHub:dismiss() return CommunityHub:isShowing()"), "false");
    EXPECT_EQ(eval("return CommunityHub:isEnabled()"), "true");
    EXPECT_EQ(eval("return CommunityHub:hasInterstitialNotification('x')"), "false");

    EXPECT_EQ(eval("return CommunityAccounts:currentAccount()"), "nil");
    CommunitySDK::logInPlayer("ann");
    EXPECT_EQ(eval("return tolua.type(CommunityAccounts:currentAccount())"), "CommunityUser");
    EXPECT_EQ(eval("return CommunityAccounts:isLoggedIn()"), "true");

    // 2^40 does not fit in 32 bits, so this shows that the score is neither cut short nor written
    // with an exponent.
    EXPECT_EQ(eval("return CommunityTagging:onStagePass(3, 2^40)"), "true");
    ASSERT_FALSE(CommunitySDK::taggedCalls().empty());
    EXPECT_EQ(CommunitySDK::taggedCalls().back(), "onStagePass(3, 1099511627776)");

    // The argument count leaves out the class that the colon passes, so show(1) is reported as 1.
    expectErrors({
        {"CommunityHub:show(1)",
         "CommunityHub:show has wrong number of arguments: 1, was expecting 0\n "},
        {"CommunityTagging:onStageStart('three')",
         "invalid arguments in function 'lua_community_CommunityTagging_onStageStart'"},
    });
}

} // namespace
} // namespace kite
