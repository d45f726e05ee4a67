# Script classes of the community service's facade, in the global table: static functions only,
# called on the class table; those without a result return the class table. "CommunityUser" is
# an empty class, so that the logged-in player pushes a value and nobody pushes nil.

module(
    name="community",
    lua_module="",
    register_all="register_all_community",
    headers=[
        "app/CommunityAccounts.h", "app/CommunityFriends.h", "app/CommunityHub.h",
        "app/CommunityTagging.h", "app/CommunityUser.h", "app/lua_community.h",
    ],
    position_prefix=False,
    order="CommunityTagging CommunityHub CommunityAccounts CommunityFriends CommunityUser".split(),
)

cls("CommunityTagging", "app/CommunityTagging.h", base="", cpp="::CommunityTagging", methods=[
    static("setValue", "bool(const std::string& name, const std::string& value)"),
    static("setNumericalValue", "bool(const std::string& name, long)"),
    static("setUserProfile", "bool(const std::string& name, int first, int second)"),
    static("onStageStart", "bool(int stage)"),
    static("onStagePass", "bool(int stage, long)"),
    static("onStageFailed", "bool(int stage, long)"),
    static("onLevelUp", "bool(int level, long)"),
    static("onChargeRequest", "bool(const std::string& orderId, const std::string& productId, "
                              "double amount, const std::string& currency, long, "
                              "const std::string& paymentType)"),
    static("onChargeSuccess", "bool(const std::string& orderId)"),
])

cls("CommunityHub", "app/CommunityHub.h", base="", cpp="::CommunityHub", methods=[
    static("show", "void()"),
    static("dismiss", "void()"),
    static("isShowing", "bool()"),
    static("isEnabled", "bool()"),
    static("update", "void()"),
    static("requestInterstitialNotification", "void(const std::string& identifier)"),
    static("hasInterstitialNotification", "bool(const std::string& identifier)"),
    # The local stand-in only logs the number.
    static("setScreenshotRotation", "void(float degrees)", units={"degrees": "degrees, logged only"}),
    static("setNotificationEnabled", "void(bool enabled)"),
    static("shareImageToCommunity",
           "void(const std::string& first, const std::string& second, const std::string& third)"),
    static("shareVideoToCommunity",
           "void(const std::string& first, const std::string& second, const std::string& third)"),
    static("shareScreenshotToCommunity", "void(const std::string& first, const std::string& second)"),
])

cls("CommunityAccounts", "app/CommunityAccounts.h", base="", cpp="::CommunityAccounts", methods=[
    static("isLoggedIn", "bool()"),
    static("currentAccount", "::CommunityUser*()"),
    static("logout", "void()"),
])

cls("CommunityFriends", "app/CommunityFriends.h", base="", cpp="::CommunityFriends", methods=[
    static("showFriendRequestsView", "void()"),
])

cls("CommunityUser", "app/CommunityUser.h", base="", cpp="::CommunityUser", methods=[])
