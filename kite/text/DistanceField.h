#pragma once

#include <vector>

namespace kite {

// Turns an 8-bit glyph coverage bitmap into a signed distance field with the anti-aliased
// Euclidean distance transform, so glyphs can be scaled and outlined smoothly by the shader.
class DistanceField
{
public:
    // Pixels of margin on every side of the glyph.
    static constexpr int Margin = 3;

    // A (width + 6) x (height + 6) field, the glyph centred in its margin. Each byte is
    // 128 - 16 x (distance outside - distance inside): 128 on the edge, one pixel of distance
    // per 16 steps, clamped to 0..255.
    static std::vector<unsigned char> buildDistanceField(const unsigned char* bitmap, int width,
                                                         int height);

    // Distance from the pixel centre to the edge running through a pixel of coverage a, the
    // edge's direction given by its gradient.
    static double estimateEdgeDistance(double gx, double gy, double a);

private:
    struct Field;

    static void computeEdgeGradient(const std::vector<double>& coverage, int width, int height,
                                    std::vector<double>& gx, std::vector<double>& gy);
    static double measureCandidateDistance(const Field& field, int neighbour, int offsetX,
                                           int offsetY, int trialX, int trialY);
    static std::vector<double> antialiasedDistanceTransform(const std::vector<double>& coverage,
                                                            const std::vector<double>& gx,
                                                            const std::vector<double>& gy,
                                                            int width, int height);
};

} // namespace kite
