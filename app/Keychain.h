#pragma once

#include <string>

// The app's secret store: "keychain.plist" in the writable folder, service -> account ->
// password, readable by the owner only (0600) and replaced atomically on every write. A desktop
// keyring needs a session bus and an unlocked daemon, which headless runs lack; the file works
// wherever the writable folder does.
class Keychain
{
public:
    static std::string path();
    // The stored password; empty when there is none or the file cannot be read or parsed. A file
    // others may read is tightened to 0600 first (logged).
    static std::string readPassword(const std::string& service, const std::string& account);
    // Stores the password, keeping the other items; false when the file cannot be written. What
    // stands at the path in place of a file (refused by the reader, one line) is left standing,
    // and the items live in memory until the game ends. An item that cannot be written now (the
    // write failed, or another copy of the game held the lock past the wait: one line) reads back
    // all the same, and is written with the next item stored or by writeHeldItems.
    static bool storePassword(const std::string& service, const std::string& account,
                              const std::string& password);
    // Writes the items held back, waiting the whole wait for the lock: the player's exit calls
    // it. Items that still cannot be written are lost with the game, said in one line.
    static void writeHeldItems();
};
