/*
 * Builds a signed distance field from 8-bit glyph coverage by measuring the distance to the
 * outline twice, once on the coverage and once on its inverse, and packing the difference into
 * bytes. Each pass takes the gradients of partly covered pixels, seeds distances from them, then
 * sweeps the grid until no pixel finds a nearer edge. Pixels hand on the offset to their edge
 * pixel, so each candidate is measured from that edge instead of summed step by step. Gradients
 * must be computed from the same coverage the transform receives.
 */
#include "kite/text/DistanceField.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kite {

namespace {

// Stands for "no edge known yet". A blank glyph keeps it everywhere, and the final clamp turns it
// into byte 0.
const double kFar = 1000000.0;
// A new distance must beat the old one by this much to count as a change.
const double kImprovement = 0.001;
const double kSqrt2 = 1.4142136;

} // namespace

// Coverage, gradients and the per-pixel nearest-edge offsets of one transform.
struct DistanceField::Field
{
    // Borrowed from the caller, so these vectors must outlive the transform.
    const std::vector<double>& coverage;
    const std::vector<double>& gx;
    const std::vector<double>& gy;
    int width;
    // Offset from the nearest edge pixel to this one; (0, 0) means the pixel itself. The 16-bit
    // type limits a field side to 32768 pixels.
    std::vector<int16_t> offsetX;
    std::vector<int16_t> offsetY;
    std::vector<double> distance;
};

// Models the edge as a straight line across a unit pixel. The result is positive below half
// coverage and negative above it.
double DistanceField::estimateEdgeDistance(double gx, double gy, double a)
{
    // For an axis-aligned edge the distance is linear in coverage: a = 0.25 gives 0.25. This exit
    // also keeps a zero gradient away from the division below.
    if (gx == 0.0 || gy == 0.0)
        return 0.5 - a;
    const double length = std::sqrt(gx * gx + gy * gy);
    gx = std::fabs(gx / length);
    gy = std::fabs(gy / length);
    // Symmetry lets every direction be folded into gx >= gy >= 0, so one set of formulas is
    // enough.
    if (gx < gy)
        std::swap(gx, gy);
    // Coverage at which the line reaches a pixel corner. Below it the covered part is a triangle:
    // a 45 degree edge has a1 = 0.5, and a = 0.125 gives 0.707 - 0.354 = 0.354.
    const double a1 = 0.5 * gy / gx;
    if (a < a1)
        return 0.5 * (gx + gy) - std::sqrt(2.0 * gx * gy * a);
    if (a < 1.0 - a1)
        return (0.5 - a) * gx;
    // Mirror of the triangle case, measured on the uncovered corner: a = 0.875 at 45 degrees gives
    // -0.354.
    return -0.5 * (gx + gy) + std::sqrt(2.0 * gx * gy * (1.0 - a));
}

void DistanceField::computeEdgeGradient(const std::vector<double>& img, int width, int height,
                                        std::vector<double>& gx, std::vector<double>& gy)
{
    const int w = width;
    for (int y = 1; y < height - 1; ++y)
    {
        for (int x = 1; x < width - 1; ++x)
        {
            const int k = y * w + x;
            // Only partly covered pixels are written; the others keep what the vectors held. The
            // loops skip the border because the 3 x 3 kernel would read outside the image.
            if (!(img[k] > 0.0 && img[k] < 1.0))
                continue;
            const double corners =
                -img[k - w - 1] - img[k + w - 1] + img[k - w + 1] + img[k + w + 1];
            gx[k] = corners - kSqrt2 * img[k - 1] + kSqrt2 * img[k + 1];
            gy[k] = -img[k - w - 1] - kSqrt2 * img[k - w] - img[k + w - 1] + img[k - w + 1]
                    + kSqrt2 * img[k + w] + img[k + w + 1];
            // Still the squared length; a zero one, from symmetric surroundings, is left as it is
            // to avoid dividing by zero.
            const double length = gx[k] * gx[k] + gy[k] * gy[k];
            if (length > 0.0)
            {
                const double norm = std::sqrt(length);
                gx[k] /= norm;
                gy[k] /= norm;
            }
        }
    }
}

double DistanceField::measureCandidateDistance(const Field& field, int neighbour, int offsetX,
                                               int offsetY, int trialX, int trialY)
{
    // Walks back from the neighbour to its edge pixel: at width 10, neighbour 57 with offset (2,
    // 1) leads to 57 - 2 - 10 = 45.
    const int edge = neighbour - offsetX - offsetY * field.width;
    const double a = std::clamp(field.coverage[edge], 0.0, 1.0);
    // An uncovered source means the neighbour has not been linked to an edge yet, so it has
    // nothing to offer.
    if (a == 0.0)
        return kFar;
    const double d = std::sqrt(static_cast<double>(trialX * trialX + trialY * trialY));
    if (d == 0.0)
        return estimateEdgeDistance(field.gx[edge], field.gy[edge], a);
    // The direction to the edge pixel replaces its gradient here. One step from a fully covered
    // pixel gives 1 - 0.5 = 0.5.
    return d + estimateEdgeDistance(trialX, trialY, a);
}

std::vector<double> DistanceField::antialiasedDistanceTransform(const std::vector<double>& coverage,
                                                                const std::vector<double>& gx,
                                                                const std::vector<double>& gy,
                                                                int width, int height)
{
    const size_t count = static_cast<size_t>(width) * height;
    Field field{coverage,
                gx,
                gy,
                width,
                std::vector<int16_t>(count, 0),
                std::vector<int16_t>(count, 0),
                std::vector<double>(count, 0.0)};
    for (size_t i = 0; i < count; ++i)
    {
        if (coverage[i] <= 0.0)
            field.distance[i] = kFar;
        else if (coverage[i] < 1.0)
            field.distance[i] = estimateEdgeDistance(gx[i], gy[i], coverage[i]);
    }

    bool changed = true;
    // Offers the pixel the neighbour's nearest edge, seen one step further (stepX, stepY).
    auto test = [&](int pixel, int neighbour, int stepX, int stepY) {
        // Pixels at least half covered already lie on or past the edge and keep their seed.
        if (field.distance[pixel] <= 0.0)
            return;
        const int offsetX = field.offsetX[neighbour];
        const int offsetY = field.offsetY[neighbour];
        const int trialX = offsetX + stepX;
        const int trialY = offsetY + stepY;
        const double candidate =
            measureCandidateDistance(field, neighbour, offsetX, offsetY, trialX, trialY);
        if (candidate < field.distance[pixel] - kImprovement)
        {
            field.offsetX[pixel] = static_cast<int16_t>(trialX);
            field.offsetY[pixel] = static_cast<int16_t>(trialY);
            field.distance[pixel] = candidate;
            changed = true;
        }
    };

    const int w = width;
    // Each accepted change lowers a distance by more than kImprovement, so the sweeps come to an
    // end.
    while (changed)
    {
        changed = false;
        for (int y = 1; y < height; ++y)
        {
            int i = y * w;
            // The first column has no left neighbour, so only the tests that stay inside the row
            // above are made.
            test(i, i - w, 0, 1);
            test(i, i - w + 1, -1, 1);
            for (int x = 1; x < width - 1; ++x)
            {
                i = y * w + x;
                test(i, i - 1, 1, 0);
                test(i, i - w - 1, 1, 1);
                test(i, i - w, 0, 1);
                test(i, i - w + 1, -1, 1);
            }
            i = y * w + width - 1;
            test(i, i - 1, 1, 0);
            test(i, i - w - 1, 1, 1);
            test(i, i - w, 0, 1);
            // The way back carries edges leftwards, which the left-to-right run cannot do within
            // one row.
            for (int x = width - 2; x >= 0; --x)
            {
                i = y * w + x;
                test(i, i + 1, -1, 0);
            }
        }
        for (int y = height - 2; y >= 0; --y)
        {
            int i = y * w + width - 1;
            test(i, i + w, 0, -1);
            test(i, i + w - 1, 1, -1);
            for (int x = width - 2; x > 0; --x)
            {
                i = y * w + x;
                test(i, i + 1, -1, 0);
                test(i, i + w + 1, -1, -1);
                test(i, i + w, 0, -1);
                test(i, i + w - 1, 1, -1);
            }
            i = y * w;
            test(i, i + 1, -1, 0);
            test(i, i + w + 1, -1, -1);
            test(i, i + w, 0, -1);
            for (int x = 1; x < width; ++x)
            {
                i = y * w + x;
                test(i, i - 1, 1, 0);
            }
        }
    }
    // Pixels more than half covered come out negative; the pass on inverted coverage measures that
    // side.
    for (double& d : field.distance)
        d = std::max(d, 0.0);
    // A member of a local is not moved implicitly, so without std::move the vector would be
    // copied.
    return std::move(field.distance);
}

std::vector<unsigned char> DistanceField::buildDistanceField(const unsigned char* bitmap, int width,
                                                             int height)
{
    const int fieldWidth = width + 2 * Margin;
    const int fieldHeight = height + 2 * Margin;
    const size_t count = static_cast<size_t>(fieldWidth) * fieldHeight;

    // The glyph sits Margin pixels in from every side, so the field around it is whole on all
    // four sides.
    std::vector<double> coverage(count, 0.0);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            coverage[static_cast<size_t>(row + Margin) * fieldWidth + Margin + column] =
                bitmap[static_cast<size_t>(row) * width + column] / 255.0;

    std::vector<double> gx(count, 0.0);
    std::vector<double> gy(count, 0.0);
    computeEdgeGradient(coverage, fieldWidth, fieldHeight, gx, gy);
    const std::vector<double> outside =
        antialiasedDistanceTransform(coverage, gx, gy, fieldWidth, fieldHeight);

    // The gradient vectors can be reused: inverting leaves the same pixels partly covered, so
    // every entry written before is written again.
    for (double& c : coverage)
        c = 1.0 - c;
    computeEdgeGradient(coverage, fieldWidth, fieldHeight, gx, gy);
    const std::vector<double> inside =
        antialiasedDistanceTransform(coverage, gx, gy, fieldWidth, fieldHeight);

    std::vector<unsigned char> field(count);
    for (size_t i = 0; i < count; ++i)
    {
        const double value = 128.0 - 16.0 * (outside[i] - inside[i]);
        // Clamping comes before the cast because converting an out-of-range double is undefined. A
        // pixel 0.75 covered by a straight vertical edge has outside 0 and inside 0.25, giving
        // 132.
        field[i] = static_cast<unsigned char>(std::clamp(value, 0.0, 255.0));
    }
    return field;
}

} // namespace kite
