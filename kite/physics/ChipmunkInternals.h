#pragma once

// The library's struct layouts, for the adapter's files that reach inside a space, a shape or an
// arbiter (emptying a space in one pass, a shape's kind, a space's default handler), and the
// private header's functions that ChipmunkAdapter.cpp includes after this one. Neither belongs to
// the library's interface: both change between releases without notice, so the build stops on any
// release but the one they were read against.
#include <chipmunk/chipmunk.h>

static_assert(CP_VERSION_MAJOR == 7 && CP_VERSION_MINOR == 0 && CP_VERSION_RELEASE == 3,
              "the physics adapter reads Chipmunk 7.0.3's structs and private functions: check "
              "them against this release before building on it");

#include <chipmunk/chipmunk_structs.h>
