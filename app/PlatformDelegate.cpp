/*
 * Answers script calls by forwarding to the device helpers, and guards the file operations itself.
 * A path to be changed passes mayChange first; existsAt then keeps create_folder and copy_path off
 * anything already there. File system errors are not thrown: copy_path turns them into false, and
 * the void methods stay silent. The route table path and the URL opener are shared by all
 * instances, so a replacement lasts until resetServices.
 */
#include "app/PlatformDelegate.h"

#include "app/GameFolders.h"
#include "kite/platform/linux/HostLookup.h"
#include "app/Keychain.h"
#include "app/LocalNotifications.h"
#include "kite/platform/linux/NetworkReachability.h"
#include "kite/platform/linux/VendorIdentifier.h"
#include "kite/platform/linux/Application.h"
#include "kite/runtime/Log.h"

#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// The identifier is looked up by both strings: change either and readStoredUuid no longer finds
// it, so players get a new one.
const char* const kUuidService = "LUMENVALE_Service";
const char* const kUuidAccount = "LUMENVALE__UUID";

std::string s_routeTablePath = NetworkReachability::kRouteTable;

bool openWithApplication(const char* url)
{
    kite::Application* application = kite::Application::getInstance();
    return application != nullptr && application->openURL(url);
}

std::function<bool(const char*)> s_urlOpener = openWithApplication;

// Scripts change only the game's own folders.
bool mayChange(const char* operation, const char* path)
{
    // Null is refused here, before the folder check sees it.
    if (path != nullptr && GameFolders::contains(path))
        return true;
    kite::log("PlatformDelegate: %s refused: %s is outside the game's writable and caches folders",
              operation, path != nullptr ? path : "(null)");
    return false;
}

bool existsAt(const char* path)
{
    std::error_code error;
    // Looks at the link itself, so a dangling link counts as present here, while folder_is_exist
    // follows it and finds nothing. A status that cannot be read counts as absent.
    return path != nullptr && fs::symlink_status(path, error).type() != fs::file_type::not_found
           && !error;
}

} // namespace

PlatformDelegate* PlatformDelegate::create()
{
    auto* delegate = new PlatformDelegate();
    delegate->autorelease();
    return delegate;
}

std::string PlatformDelegate::get_uuid()
{
    return getOrCreateUuid();
}

std::string PlatformDelegate::readStoredUuid()
{
    const std::string stored = Keychain::readPassword(kUuidService, kUuidAccount);
    kite::log("<INFO>get_uuid %s", stored.empty() ? "(null)" : stored.c_str());
    return stored;
}

void PlatformDelegate::storeUuid(const char* uuid)
{
    kite::log("<INFO>store_uuid %s", uuid);
    Keychain::storePassword(kUuidService, kUuidAccount, uuid);
}

std::string PlatformDelegate::getOrCreateUuid()
{
    // An empty string means nothing is stored. Only then is an identifier made and stored, so the
    // next call finds it and returns here.
    const std::string stored = readStoredUuid();
    if (!stored.empty())
        return stored;
    const std::string fresh = "uuid_" + VendorIdentifier::makeRandomUUID();
    storeUuid(fresh.c_str());
    return fresh;
}

bool PlatformDelegate::is_network_ok()
{
    return NetworkReachability::isReachable(s_routeTablePath);
}

std::string PlatformDelegate::address_from_host(const char* host)
{
    return HostLookup::addressFromHost(host);
}

bool PlatformDelegate::open_url(const char* url)
{
    return s_urlOpener(url);
}

void PlatformDelegate::create_folder(const char* path)
{
    if (!mayChange("create_folder", path) || existsAt(path))
        return;
    // No intermediate folders: a missing parent leaves everything as it was.
    mkdir(path, 0755);
}

bool PlatformDelegate::folder_is_exist(const char* path)
{
    std::error_code error;
    return path != nullptr && fs::exists(path, error);
}

bool PlatformDelegate::copy_path(const char* source, const char* destination)
{
    // Only the destination must lie in the game's folders, as the source is just read. A missing
    // source returns before mayChange, so no refusal is logged for it.
    if (!folder_is_exist(source) || !mayChange("copy_path", destination) || existsAt(destination))
        return false;
    std::error_code error;
    // Without the existsAt check above, a recursive copy onto an existing folder would merge the
    // two trees.
    fs::copy(source, destination, fs::copy_options::recursive | fs::copy_options::copy_symlinks,
             error);
    return !error;
}

void PlatformDelegate::delete_file(const char* path)
{
    if (!mayChange("delete_file", path))
        return;
    std::error_code error;
    // remove_all removes links themselves and never what they point to.
    fs::remove_all(path, error);
}

void PlatformDelegate::push_notification(std::string text, int seconds, std::string key)
{
    LocalNotifications::getInstance()->schedule(text, seconds, key);
}

void PlatformDelegate::remove_all_notification()
{
    LocalNotifications::getInstance()->removeAll();
}

void PlatformDelegate::setRouteTablePath(const std::string& path)
{
    s_routeTablePath = path;
}

// open_url calls the opener without testing it, so it must not be empty.
void PlatformDelegate::setURLOpener(std::function<bool(const char*)> opener)
{
    s_urlOpener = std::move(opener);
}

void PlatformDelegate::resetServices()
{
    s_routeTablePath = NetworkReachability::kRouteTable;
    s_urlOpener = openWithApplication;
    // The host resolver is put back too, although it is not replaced through this class.
    HostLookup::resetResolver();
}
