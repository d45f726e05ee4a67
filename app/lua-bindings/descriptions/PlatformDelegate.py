# Script class "PlatformDelegate" of the app shell: device services, in the global table.
#
# One row per Lua method in registration order, as in the engine's descriptions; the class is
# outside the engine's namespace, so its C++ name is written from the global one.

module(
    name="PlatformDelegate",
    lua_module="",
    register_all="register_all_PlatformDelegate",
    headers=["app/PlatformDelegate.h", "app/lua_PlatformDelegate.h"],
    position_prefix=False,
)

cls("PlatformDelegate", "app/PlatformDelegate.h", base="kt.Ref", cpp="::PlatformDelegate", methods=[
    new(),
    static("create", "::PlatformDelegate*()"),
    method("init", "bool()"),
    method("get_uuid", "std::string()"),
    method("is_network_ok", "bool()"),
    method("address_from_host", "std::string(const char* host)"),
    method("open_url", "bool(const char* url)"),
    method("create_folder", "void(const char* path)"),
    method("delete_folder", "void(const char* path)"),
    method("delete_file", "void(const char* path)"),
    method("folder_is_exist", "bool(const char* path)"),
    method("copy_path", "bool(const char* source, const char* destination)"),
    method("utf8_to_gbk", "std::string(std::string text)"),
    method("push_notification", "void(std::string text, int seconds, std::string key)"),
    method("remove_all_notification", "void()"),
])
