#pragma once

namespace kite::extension {

// Why a single-package update stopped.
enum class AssetsManagerError
{
    // The temporary package file could not be created.
    CREATE_FILE = 0,
    // The version file or the package could not be fetched.
    NETWORK = 1,
    // The version file names the installed version.
    NO_NEW_VERSION = 2,
    // The package did not unpack; nothing of it was installed.
    UNCOMPRESS = 3,
};

// What a single-package AssetsManager tells about its update, always on the main thread, each
// notice on a later frame than what it reports.
class AssetsManagerDelegateProtocol
{
public:
    virtual ~AssetsManagerDelegateProtocol() = default;
    virtual void onError(AssetsManagerError errorCode) = 0;
    // The package's percent, from 1 to 100; sent once the server has told the package's size.
    virtual void onProgress(int percent) = 0;
    virtual void onSuccess() = 0;
};

} // namespace kite::extension
