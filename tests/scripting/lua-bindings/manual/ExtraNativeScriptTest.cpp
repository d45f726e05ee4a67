/*
 * Drives kt.Native, kt.Network and kt.Store from Lua chunks and checks what comes back against
 * native state, log lines and files. The fixture registers the bindings and swaps the host
 * resolver for a stub; single tests go on to replace the route table, the interface list or PATH.
 * These replacements are process-wide, so they are undone at the end of the test that made them,
 * in TearDown or in the test body. Alerts are pressed from C++ and observed through a Lua
 * listener, which covers the path in both directions.
 */
#include "kite/extra/Store.h"
#include "kite/platform/linux/Application.h"
#include "kite/platform/linux/HostLookup.h"
#include "kite/extra/NativeLinux.h"
#include "kite/platform/linux/NetworkStatusLinux.h"
#include "kite/platform/linux/VendorIdentifier.h"
#include "kite/scripting/lua-bindings/generated/register_all_kite_extra.h"
#include "tests/platform/UserDefaultFixture.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"
#include "tests/support/FrameWait.h"
#include "tests/support/LocalServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProcessWatch.h"

#include <arpa/inet.h>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <netdb.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kite {
namespace {

// An Application that reports a successful launch and ignores the background and foreground
// changes. The URL test keeps one on its stack while it calls openURL.
class QuietApplication : public Application
{
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Matches may overlap, since the search resumes one character after the last hit: "aa" is found
// twice in "aaa".
size_t countOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// kt.Native and kt.Network through the real engine, with the headless alert presenter (none
// installed), a test route table and interface list, and a stub resolver.
class ExtraNativeScriptTest : public test::ManualBindingTest
{
protected:
    void SetUp() override
    {
        test::ManualBindingTest::SetUp();
        // Both register calls run with the global table on the stack; the settop afterwards drops
        // it and anything they left there.
        lua_getglobal(L, "_G");
        register_all_kite_extra(L);
        register_all_kite_extra_store(L);
        lua_settop(L, 0);
        // The listener looks up the global `clicks` at each call, so a test that assigns a fresh
        // table starts counting from zero again.
        run("clicks = {} function listener(event) clicks[#clicks + 1] = event.action .. ' ' .. "
            "event.buttonIndex end");
        // The resolver is a pair, one function to look up and one to free. Only "known.test"
        // resolves and any other name gets EAI_NONAME, so results don't depend on the machine's
        // DNS.
        HostLookup::setResolver({[](const char* host, addrinfo** result) {
                                     if (std::string(host) != "known.test")
                                         return EAI_NONAME;
                                     // The braces zero every field, so ai_next is null and the
                                     // result is a list of exactly one entry.
                                     auto* entry = new addrinfo{};
                                     auto* address = new sockaddr_in{};
                                     address->sin_family = AF_INET;
                                     inet_pton(AF_INET, "192.0.2.9", &address->sin_addr);
                                     entry->ai_family = AF_INET;
                                     entry->ai_addr = reinterpret_cast<sockaddr*>(address);
                                     entry->ai_addrlen = sizeof(sockaddr_in);
                                     *result = entry;
                                     return 0;
                                 },
                                 [](addrinfo* entry) {
                                     // Entries come from `new` here, not from getaddrinfo, so they
                                     // must be freed by this function and not by freeaddrinfo. The
                                     // address goes first, through its real type, while the entry
                                     // still points to it.
                                     delete reinterpret_cast<sockaddr_in*>(entry->ai_addr);
                                     delete entry;
                                 }});
    }

    void TearDown() override
    {
        // The interface lister of the network test refers to a local of that test, which is gone
        // by now, so it must not outlive this reset.
        NativeLinux::purgeSharedInstance();
        extra::Store::purgeSharedStore();
        NetworkStatusLinux::reset();
        HostLookup::resetResolver();
        // Frames run while the engine is still up, so that a finished request can let go of itself
        // before the base class tears down.
        stepFrames(3);
        test::ManualBindingTest::TearDown();
    }

    // Its folder also holds the fake xdg-open, the record it writes and the route table.
    test::SettingsFolder settings;
};

TEST_F(ExtraNativeScriptTest, AlertsCallTheirListenerOnceWithThePressedButton)
{
    const auto press = [](int index) { return NativeLinux::pressAlertButton(index); };
    // addAlertButton returns the zero-based place of the new button: "Cancel" is 0, so "OK" gets 1
    // and the next 2. A button without a title is called "Button".
    expectResults({
        {"kt.Native:createAlert('t', 'm', 'Cancel') return kt.Native:addAlertButton('OK')", "1"},
        {"return kt.Native:addAlertButton()", "2"},
    });
    const AlertPresenter::Alert* alert = NativeLinux::sharedInstance()->getAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->buttons, (std::vector<std::string>{"Cancel", "OK", "Button"}));
    // A second alert while one exists changes nothing.
    run("kt.Native:createAlert('other', 'text', 'No')");
    EXPECT_EQ(alert->title + "/" + alert->message, "t/m");

    test::LogCapture log;
    run("kt.Native:showAlert(listener)");
    EXPECT_TRUE(log.contains("alert \"t\": \"m\" [0 \"Cancel\", 1 \"OK\", 2 \"Button\"]"))
        << log.text();
    // Presses count from 0 but the event's buttonIndex counts from 1, so pressing 1, "OK", arrives
    // in Lua as 2.
    EXPECT_TRUE(press(1));
    // Gone with its listener: a second press reaches nobody.
    EXPECT_FALSE(press(1));
    EXPECT_EQ(eval("return table.concat(clicks, ',')"), "clicked 2");
    EXPECT_FALSE(NativeLinux::sharedInstance()->hasAlert());

    run("clicks = {} kt.Native:createAlert('t', 'm', 'Cancel') kt.Native:showAlert(listener)");
    EXPECT_TRUE(press(0));
    EXPECT_EQ(eval("return table.concat(clicks, ',')"), "clicked 1");

    // Cancelled: the listener is never called.
    run("clicks = {} kt.Native:createAlert('t', 'm', nil) kt.Native:showAlert(listener) "
        "kt.Native:cancelAlert()");
    EXPECT_FALSE(press(0));
    // Without an alert addAlertButton returns 0, the same value as for a first button, so the
    // return value alone doesn't tell the two apart.
    EXPECT_EQ(eval("return #clicks .. ' ' .. kt.Native:addAlertButton('late')"), "0 0");

    // Null texts: empty title and message, and no cancel button.
    run("kt.Native:createAlert(nil, nil, nil)");
    EXPECT_EQ(eval("return kt.Native:addAlertButton('only')"), "0");
    // Fetched again because the alert behind the earlier pointer is gone.
    alert = NativeLinux::sharedInstance()->getAlert();
    EXPECT_EQ(alert->title + "|" + alert->message + "|" + std::to_string(alert->buttons.size()),
              "||1");
}

TEST_F(ExtraNativeScriptTest, DeviceFactsIndicatorAndVibration)
{
    {
        test::LogCapture log;
        run("kt.Native:hideActivityIndicator() kt.Native:showActivityIndicator() "
            "kt.Native:showActivityIndicator()");
        // Three calls, one line: hiding an indicator that isn't shown and showing it a second time
        // log nothing.
        EXPECT_EQ(countOf(log.text(), "activity indicator"), 1u) << log.text();
        run("kt.Native:vibrate()");
        EXPECT_EQ(countOf(log.text(), "vibrate"), 1u);
    }
    // HOST_NAME_MAX leaves out the terminating zero. The extra byte is never offered to
    // gethostname, so the name ends in a zero even if it fills the rest.
    char host[HOST_NAME_MAX + 1] = {};
    gethostname(host, sizeof host - 1);
    const std::string identifier = VendorIdentifier::get();
    expectResults({
        {"return kt.Native:getDeviceName()", host},
        {"return kt.Native:getDeviceIdentifier()", identifier.c_str()},
        {"return '[' .. kt.Native:getInputText('a', 'b', 'c') .. ']'", "[]"},
    });
    // The same in a forked process: the identifier is kept, not made per process.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    if (child == 0)
    {
        const std::string seen = eval("return kt.Native:getDeviceIdentifier()");
        (void)!write(fds[1], seen.data(), seen.size());
        // Leaves without destructors or exit handlers, so the child never runs the fixture's
        // teardown or the remaining tests.
        _exit(0);
    }
    // With the parent's write end open, read would never see the end of the pipe if the child
    // wrote nothing, and would block.
    close(fds[1]);
    char buffer[64] = {};
    const ssize_t count = read(fds[0], buffer, sizeof buffer - 1);
    close(fds[0]);
    waitpid(child, nullptr, 0);
    // A failed read returns -1, which becomes an empty string here instead of a huge size.
    EXPECT_EQ(std::string(buffer, count > 0 ? size_t(count) : 0), identifier);
}

TEST_F(ExtraNativeScriptTest, URLsGoToXdgOpenAsOneArgument)
{
    // A fake xdg-open first on the path, writing each argument on a line of its own.
    const std::string bin = settings.folder.path() + "bin/";
    const std::string record = settings.folder.path() + "opened";
    mkdir(bin.c_str(), 0755);
    // One line per argument shows a URL split at its space as two lines, and appending keeps the
    // output of every start.
    test::writeFile(bin + "xdg-open",
                    "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> '" + record + "'; done\n");
    chmod((bin + "xdg-open").c_str(), 0755);
    // Copied into a string, since the setenv below may invalidate the pointer getenv returned.
    const std::string path = getenv("PATH");
    // The substr drops the trailing slash of `bin`. The old path stays behind it, so other
    // programs are still found.
    setenv("PATH", (bin.substr(0, bin.size() - 1) + ":" + path).c_str(), 1);
    QuietApplication application;
    run("kt.Native:openURL(nil) kt.Native:openURL('https://example.com/a b')");
    // Every xdg-open the calls started runs by now: once they have all ended, the record is whole,
    // a second, wrong start included.
    EXPECT_TRUE(test::waitUntil([] { return test::childrenNamed("xdg-open") == 0; }));
    setenv("PATH", path.c_str(), 1);
    std::ifstream in(record);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "https://example.com/a b\n");
}

TEST_F(ExtraNativeScriptTest, NetworkStatusFollowsRoutesInterfacesAndTheResolver)
{
    const std::string header =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    const std::string routes = settings.folder.path() + "route";
    NetworkStatusLinux::setRouteTablePath(routes);
    std::vector<NetworkStatusLinux::Interface> interfaces;
    // Captures `interfaces` by reference: assigning to it in the loop below changes what the next
    // question sees.
    NetworkStatusLinux::setInterfaceLister([&] { return interfaces; });
    const char* const questions =
        "return kt.Network:getInternetConnectionStatus() .. ' ' .. "
        "tostring(kt.Network:isInternetConnectionAvailable()) .. ' ' .. "
        "tostring(kt.Network:isLocalWiFiAvailable()) .. ' ' .. "
        "tostring(kt.Network:isHostNameReachable('known.test')) .. ' ' .. "
        "tostring(kt.Network:isHostNameReachable('unknown.test'))";
    struct Case
    {
        const char* name;
        std::string table;
        std::vector<NetworkStatusLinux::Interface> interfaces;
        const char* answers;
    };
    // A destination and mask of 00000000 mark the default route. The first table has only a subnet
    // route, so even the name that resolves is unreachable. The last two share one table and
    // differ in interfaces: the status stays 1, as it follows the route, while local WiFi turns
    // false.
    const std::vector<Case> cases = {
        {"no network",
         header + "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n",
         {{"lo", true, true, true}},
         "0 false false false false"},
        {"default route",
         header + "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n",
         {{"lo", true, true, true}, {"eth0", true, false, true}},
         "1 true true true false"},
        {"interface down",
         header + "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n",
         {{"eth0", false, false, true}, {"wlan0", true, false, false}},
         "1 true false true false"},
    };
    for (const Case& tested : cases)
    {
        test::writeFile(routes, tested.table);
        interfaces = tested.interfaces;
        EXPECT_EQ(eval(questions), tested.answers) << tested.name;
    }
    // A loopback address needs no route.
    test::writeFile(routes, header);
    // The stub resolver refuses this text like any unknown name, so a true answer can't have come
    // from it.
    EXPECT_EQ(eval("return tostring(kt.Network:isHostNameReachable('127.0.0.1'))"), "true");
    expectShownErrors({{"kt.Network:isHostNameReachable(nil)",
                        "kt.Network.isHostNameReachable: argument 1 is not a string"}});
}

TEST_F(ExtraNativeScriptTest, CreateHTTPRequestStartsTheRequest)
{
    run("url = '" + test::LocalServer::shared().url("/status/200?body=hi") + "'");
    run("r = kt.Network:createHTTPRequest(function(event) if event.name ~= 'progress' then final = "
        "event.name "
        "body = event.request:getResponseString() end end, url, kt.kKTHTTPRequestMethodGET)");
    // State 2 is read before any frame is stepped and without a call to start(), so the request
    // was already started when the script received it.
    EXPECT_EQ(eval("return tolua.type(r) .. ' ' .. r:getState()"), "HTTPRequest 2");
    EXPECT_TRUE(test::stepFramesUntil([&] { return eval("return final ~= nil") == "true"; }));
    EXPECT_EQ(eval("return final .. ' ' .. body"), "completed hi");
}

TEST_F(ExtraNativeScriptTest, TheClassesHoldTheirMethodsAndStayOutOfTheTypeMaps)
{
    // The lists are compared whole, so adding, removing or renaming a bound method fails here
    // until the expected text is changed too.
    expectResults({
        {"local names = {} for _, class in ipairs({'Native', 'Network', 'Store'}) do "
         "names[#names + 1] = class .. ':' .. methodNamesOf(kt[class], ',') end return "
         "table.concat(names, ' ')",
         "Native:addAlertButton,cancelAlert,createAlert,getDeviceIdentifier,getDeviceName,"
         "getInputText,"
         "hideActivityIndicator,openURL,showActivityIndicator,showAlert,vibrate "
         "Network:createHTTPRequest,getInternetConnectionStatus,isHostNameReachable,"
         "isInternetConnectionAvailable,"
         "isLocalWiFiAvailable "
         "Store:canMakePurchases,cancelLoadProducts,finishTransaction,isProductLoaded,loadProducts,"
         "postInitWithTransactionListener,purchase,purgeSharedStore,restore,sharedStore"},
        {"return kt.kKTNetworkStatusNotReachable .. kt.kKTNetworkStatusReachableViaWiFi .. "
         "kt.kKTNetworkStatusReachableViaWWAN",
         "012"},
        {"return tolua.type(kt.Store:sharedStore())", "Store"},
    });
    for (const std::string name : {"Native", "Network", "Store"})
    {
        EXPECT_EQ(luaTypeByClassName.count(name), 0u) << name;
        // This map is keyed by typeid name, so a class name can't be looked up in it; its values
        // are scanned instead, with and without the "kt." prefix.
        for (const auto& [key, luaType] : luaTypeByTypeidName)
            EXPECT_TRUE(luaType != name && luaType != "kt." + name) << key;
    }
}

} // namespace
} // namespace kite
