#pragma once

#include "kite/runtime/Ref.h"

#include <functional>
#include <string>

// The device services scripts reach through the script class "PlatformDelegate": a device
// identifier that survives launches, file operations inside the game's folders, the network
// check, host lookup, URLs and local notifications. Main thread only.
class PlatformDelegate : public kite::Ref
{
public:
    static PlatformDelegate* create();
    bool init() { return true; }

    // "uuid_" and a UUID, kept in the keychain: the same on every call and every launch.
    std::string get_uuid();
    bool is_network_ok();
    std::string address_from_host(const char* host);
    // What the opener answers: false when no opener could be started.
    bool open_url(const char* url);
    // Creates the folder when nothing is at the path (its parent must exist).
    void create_folder(const char* path);
    // True for a file or a folder.
    bool folder_is_exist(const char* path);
    // Copies a file or a folder tree (links as links); false when the source is missing or the
    // destination exists.
    bool copy_path(const char* source, const char* destination);
    // Removes a file or a folder tree, never following a link.
    void delete_file(const char* path);
    void delete_folder(const char* path) {}
    std::string utf8_to_gbk(std::string text) { return text; }
    void push_notification(std::string text, int seconds, std::string key);
    void remove_all_notification();

    // What reads the network state and opens URLs; replaced by tests.
    static void setRouteTablePath(const std::string& path);
    static void setURLOpener(std::function<bool(const char* url)> opener);
    // Back to the routing table of the system and the application's opener.
    static void resetServices();

private:
    std::string readStoredUuid();
    void storeUuid(const char* uuid);
    std::string getOrCreateUuid();
};
