#pragma once

namespace kite {

class Configuration;
class Director;

// The Director's calls into services that live in other subsystems (statistics labels, font,
// sprite-frame and program caches, file utilities, user defaults). Each call does what its
// service needs once that service exists; keeping them here keeps the Director's frame logic
// free of those dependencies.
class DirectorServices
{
public:
    // Texture pixel format and PVR alpha defaults read from the configuration.
    static void applyTextureDefaults(Configuration& configuration);

    // Statistics display: the FPS, draw-call and vertex labels.
    static void createStatsLabel(Director* director);
    static void releaseStatsLabels(Director* director);
    // Draws the labels with another font image (null: the built-in one again), for tests of a
    // font that cannot be read.
    static void setStatsFont(const unsigned char* data, unsigned int length);
    static void showStats(Director* director);
    static void calculateMPF(Director* director);

    // Shared caches that a reset of the Director empties, in the order they must go.
    static void purgeSharedCaches();
    // What a memory warning frees.
    static void purgeCachedData(Director* director);
};

} // namespace kite
