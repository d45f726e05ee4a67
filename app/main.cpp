#include "app/AppDelegate.h"
#include "app/Player.h"

// The game's application object lives as long as the process, made before main runs.
static AppDelegate s_application;

int main(int argc, char** argv)
{
    return Player::main(argc, argv);
}
