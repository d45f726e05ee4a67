# Script classes of the extra services: crypto, native alerts and device facts, the HTTP request,
# network status, whole-file reads and the in-app store (module "kt"), in the extra services' own binding shape (tools/bindgen/extrastyle.py).
#
# Each class is registered under its bare name as Lua name and type name ("HTTPRequest"), with no
# collector and no type-name map entries. `register` names the register function of a class that
# is not the module's own. Rows whose engine operation pushes its own value, or that take a Lua
# function, are `handwritten` (lua_kite_extra_manual.cpp).

module(
    name="kite_extra",
    lua_module="kt",
    register_all="register_all_kite_extra",
    headers=["kite/scripting/lua-bindings/generated/register_all_kite_extra.h",
             "kite/scripting/lua-bindings/manual/lua_kite_extra_manual.h",
             "kite/scene/NodeServices.h"],
    cpp_namespace="kite::extra",
    style="extra",
    # Its few errors are raised with luaL_error, which names the calling line first.
    position_prefix=True,
)

cls("Crypto", "kite/extra/Crypto.h", base="", methods=[
    static("getAES256KeyLength", "int()"),
    handwritten("encryptAES256"),
    handwritten("decryptAES256"),
    handwritten("encryptXXTEA"),
    handwritten("decryptXXTEA"),
    handwritten("encodeBase64"),
    handwritten("decodeBase64"),
    handwritten("MD5"),
    handwritten("MD5File"),
])

cls("Native", "kite/extra/Native.h", base="", methods=[
    static("showActivityIndicator", "void()"),
    static("hideActivityIndicator", "void()"),
    static("createAlert", "void(nullable const char* title, nullable const char* message, "
                          "nullable const char* cancelButtonTitle)"),
    static("addAlertButton", "int(nullable const char* buttonTitle)"),
    handwritten("showAlert"),
    static("cancelAlert", "void()"),
    static("getDeviceIdentifier", "std::string()"),
    static("openURL", "void(nullable const char* url)"),
    static("getInputText", "std::string(nullable const char* title, nullable const char* message, "
                           "nullable const char* defaultText)"),
    static("getDeviceName", "std::string()"),
    static("vibrate", "void()"),
])

constants([
    ("kKTHTTPRequestMethodGET", 0),
    ("kKTHTTPRequestMethodPOST", 1),
    ("kKTHTTPRequestAcceptEncodingIdentity", 0),
    ("kKTHTTPRequestAcceptEncodingGzip", 1),
    ("kKTHTTPRequestAcceptEncodingDeflate", 2),
    ("kKTHTTPRequestStateIdle", 0),
    ("kKTHTTPRequestStateCleared", 1),
    ("kKTHTTPRequestStateInProgress", 2),
    ("kKTHTTPRequestStateCompleted", 3),
    ("kKTHTTPRequestStateCancelled", 4),
    ("kKTHTTPRequestStateFailed", 5),
])

cls("HTTPRequest", "kite/extra/HTTPRequest.h", base="kt.Ref", methods=[
    handwritten("createWithUrl"),
    method("setRequestUrl", "void(const char* url)"),
    method("getRequestUrl", "std::string()"),
    method("addRequestHeader", "void(const char* header)"),
    method("addPOSTValue", "void(const char* key, const char* value)"),
    method("setPOSTData", "void(bytes data)"),
    method("addFormFile", "void(const char* name, const char* filePath, "
                          "const char* contentType = \"application/octet-stream\")"),
    method("addFormContents", "void(const char* name, const char* value)"),
    method("setCookieString", "void(const char* cookie)"),
    method("getCookieString", "std::string()"),
    method("setAcceptEncoding", "void(int acceptEncoding)"),
    method("setTimeout", "void(int seconds)"),
    method("setMaxResponseSize", "void(double bytes)"),
    method("getMaxResponseSize", "double()"),
    # Followed on the scheduler the running frame loop uses.
    method("start", "bool()", call="{self}->start(kite::NodeServices::get().scheduler)"),
    method("cancel", "void()"),
    method("getState", "int()"),
    method("getResponseStatusCode", "int()"),
    method("getResponseHeadersString", "std::string()"),
    method("getResponseString", "std::string()"),
    handwritten("getResponseData", static=False),
    method("getResponseDataLength", "int()"),
    method("saveResponseData", "int(const char* filename)"),
    method("getErrorCode", "int()"),
    method("getErrorMessage", "std::string()"),
])

constants([
    ("kKTNetworkStatusNotReachable", 0),
    ("kKTNetworkStatusReachableViaWiFi", 1),
    ("kKTNetworkStatusReachableViaWWAN", 2),
])

cls("Network", "kite/extra/Network.h", base="", methods=[
    static("isLocalWiFiAvailable", "bool()"),
    static("isInternetConnectionAvailable", "bool()"),
    static("isHostNameReachable", "bool(const char* hostName)"),
    static("getInternetConnectionStatus", "int()"),
    handwritten("createHTTPRequest"),
])

cls("HelperFunc", "kite/extra/HelperFunc.h", base="", register="register_all_kite_extra_helper", methods=[
    handwritten("getFileData"),
])

# The store is one object that is not reference counted: scripts get it as plain user data, which
# is emptied when `purgeSharedStore` deletes it. Its answers come on later frames of the running
# frame loop's scheduler.
cls("Store", "kite/extra/Store.h", base="", register="register_all_kite_extra_store", methods=[
    static("sharedStore", "Store*()", call="{cls}::sharedStore(kite::NodeServices::get().scheduler)"),
    static("purgeSharedStore", "void()"),
    handwritten("postInitWithTransactionListener", static=False),
    method("canMakePurchases", "bool()"),
    handwritten("loadProducts", static=False),
    method("cancelLoadProducts", "void()"),
    method("isProductLoaded", "bool(nullable const char* productId)"),
    method("purchase", "bool(nullable const char* productId)"),
    method("restore", "void()"),
    method("finishTransaction", "void(const char* transactionIdentifier)"),
])
