#include "app/AppDelegate.h"
#include "app/Player.h"

#include <malloc.h>

// The game's application object lives as long as the process, made before main runs.
static AppDelegate s_application;

// How much freed memory the process keeps for reuse before handing it back to the system.
constexpr int kKeptFreeBytes = 64 * 1024 * 1024;
// Blocks up to this size come from the reused heap instead of a mapping of their own: the largest
// the C library allows on a 64-bit system.
constexpr int kLargestHeapBlockBytes = 32 * 1024 * 1024;
// Every thread allocates from the main thread's heap. The C library would give each new thread a
// heap of its own, 64 MiB of address space, up to eight per core: a game with hundreds of sockets,
// a thread each, would reserve gigabytes. A few heaps taken in turn would each keep freed memory
// (up to the threshold above), so that large transfers one after another held it several times
// over; one heap keeps it once. Few of the engine's threads allocate while frames run.
constexpr int kHeaps = 1;

int main(int argc, char** argv)
{
    // The GL driver gives every frame's vertex data a fresh store (the renderer orphans its buffer
    // so it never waits on the last draw) and frees the old one. Handing those pages back to the
    // system at each frame and faulting them in again at the next cost as much as drawing
    // thousands of sprites; kept, they are reused at once.
    mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
    // A store above the mapping threshold (a full batch node's vertices are 1.5 MB) would otherwise
    // get pages of its own, returned when freed and faulted in again the next frame, page by page.
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlockBytes);
    mallopt(M_ARENA_MAX, kHeaps);
    return Player::main(argc, argv);
}
