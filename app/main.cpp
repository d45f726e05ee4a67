#include "app/AppDelegate.h"
#include "app/Player.h"

#include <malloc.h>

// The game's application object lives as long as the process, made before main runs.
static AppDelegate s_application;

// How much freed memory the process keeps for reuse before handing it back to the system.
constexpr int kKeptFreeBytes = 64 * 1024 * 1024;

int main(int argc, char** argv)
{
    // The GL driver gives every frame's vertex data a fresh store (the renderer orphans its buffer
    // so it never waits on the last draw) and frees the old one. Handing those pages back to the
    // system at each frame and faulting them in again at the next cost as much as drawing
    // thousands of sprites; kept, they are reused at once.
    mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
    return Player::main(argc, argv);
}
