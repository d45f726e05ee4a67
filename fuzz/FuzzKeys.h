#pragma once

#include "kite/runtime/ZipUtils.h"

namespace kite::fuzz {

// The keys the fuzz programs decipher with, shared with the seed writer so that enciphered seeds
// reach past the cipher into the parsers behind it.
constexpr char kScriptKey[] = "kite-fuzz-key";
constexpr char kScriptSign[] = "KITESIGN";
constexpr ZipUtils::KTZKey kKTZKey = {0x6b697465, 0x66757a7a, 0x2d6b6579, 0x00000001};

} // namespace kite::fuzz
