#pragma once

// The engine, its tools and its tests reach rapidjson through this header only.
//
// rapidjson's parse and write stacks add an offset to their null pointer before their first
// allocation, inside the library. That is undefined behaviour that does no harm on the compilers
// we build with, and clang's pointer-overflow check in the sanitized and fuzz builds stops every
// parse there. The check is switched off for the library's own functions alone, so it still
// watches every caller. Its standard headers come first, outside the exemption.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <new>
#include <string>

#if defined(__clang__)
#pragma clang attribute push(__attribute__((no_sanitize("pointer-overflow"))), apply_to = function)
#endif
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#if defined(__clang__)
#pragma clang attribute pop
#endif
