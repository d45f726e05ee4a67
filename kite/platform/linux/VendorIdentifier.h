#pragma once

#include <string>

// The device's identifier for this game's vendor: a random UUID made on first use and kept in
// the game's writable folder (owner-only), so that it stays the same from one run to the next.
class VendorIdentifier
{
public:
    // The kept UUID (lower-case, 8-4-4-4-12 hex digits); a missing or damaged file is replaced by
    // a fresh one. Empty only when none could be kept, when something that is no regular file
    // stands in the file's place, which is left as it is, or while another copy of the game holds
    // the file's lock past the wait (each logged).
    static std::string get();
    // Whether the text has the form of a UUID.
    static bool isUUID(const std::string& text);
    // A fresh random (version 4) UUID in that form.
    static std::string makeRandomUUID();

private:
    // The UUID the file at `path` holds, read afresh; empty when it holds none, with `refused`
    // set when what stands there was refused.
    static std::string kept(const std::string& path, bool* refused);
};
