#pragma once

// The orientations a view may take, as the platform numbers them, and the masks that allow them.
enum class InterfaceOrientation : int
{
    PORTRAIT = 1,
    PORTRAIT_UPSIDE_DOWN = 2,
    LANDSCAPE_RIGHT = 3,
    LANDSCAPE_LEFT = 4,
};

// Holds the GL view and answers which orientations it may take: those of the game's one
// orientation (AppConfig), never turning to the other. After a rotation it tells the engine the
// view's new size.
class RootViewController
{
public:
    static constexpr unsigned kPortraitMask = 1u << 1;
    static constexpr unsigned kLandscapeMask = (1u << 3) | (1u << 4);

    bool shouldAutorotateToInterfaceOrientation(int orientation) const;
    unsigned supportedInterfaceOrientations() const;
    // Landscape games follow the device between the two landscape sides; portrait ones stay.
    bool shouldAutorotate() const;
    bool prefersStatusBarHidden() const { return true; }
    // Hands the GL view's size to the application, when the Director has a view already.
    void didRotateFromInterfaceOrientation(int fromOrientation);
};
