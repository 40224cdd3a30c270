#pragma once

#include "engine/base/Geometry.h"

#include <vector>

// Level 53's ground pieces as stored (before halving), to 0.01 m, with its exact first vertex;
// positions built from them agree with the exact data to about 0.1 point. Piece 3's last x
// is stored a little below 31.20: at exactly 31.20 its run from -10.05 is 660 points, which
// at width 480 splits into 23 steps instead of 22 and gives 189 key points, not 188.
namespace fixture {

inline const std::vector<std::vector<engine::Vec2>>& level53Pieces()
{
    static const std::vector<std::vector<engine::Vec2>> pieces = {
        {{-31.140625f, 34.078125f}, {-13.53f, 34.04f}, {-4.60f, 24.52f}, {-0.67f, 24.52f}, {2.27f, 20.17f},
         {7.51f, 19.87f}, {10.28f, 14.43f}, {15.44f, 14.17f}, {19.89f, 9.28f}, {29.98f, 11.59f}, {31.22f, 12.39f}},
        {{-31.16f, 12.46f}, {-18.12f, 20.09f}, {-12.45f, 20.16f}, {-11.74f, 18.63f}, {-10.80f, 17.04f},
         {-9.60f, 15.61f}, {-8.14f, 14.09f}, {-6.54f, 12.85f}, {-5.36f, 12.14f}, {-3.70f, 11.52f}, {-1.79f, 11.09f},
         {0.13f, 10.94f}, {2.51f, 10.93f}, {6.52f, 10.88f}, {6.98f, 4.21f}, {14.32f, 4.09f}, {17.08f, 5.81f},
         {19.81f, 4.09f}, {23.38f, 6.17f}, {28.40f, 3.27f}, {31.22f, 5.00f}},
        {{-31.22f, 4.93f}, {-29.67f, 5.88f}, {-26.77f, 2.82f}, {-18.52f, 4.60f}, {-12.68f, 4.47f}, {-10.05f, -20.00f},
         {31.199f, -18.16f}},
        {{-31.18f, -18.16f}, {-19.64f, -17.67f}, {5.08f, -8.98f}, {10.55f, -8.88f}, {14.97f, -6.37f},
         {20.17f, -8.80f}, {24.33f, -6.45f}, {29.01f, -8.65f}, {31.23f, -8.07f}},
        {{-31.12f, -8.03f}, {-29.36f, -7.58f}, {-19.73f, -1.36f}, {-11.92f, 3.62f}, {-8.27f, 3.94f}, {-4.12f, 3.54f},
         {-3.18f, 4.37f}, {-0.84f, 4.29f}, {-0.32f, 3.47f}, {1.12f, 3.72f}, {6.12f, -1.34f}, {7.38f, -0.31f},
         {7.75f, -1.12f}, {10.25f, -1.19f}, {31.22f, -1.24f}},
    };
    return pieces;
}

constexpr engine::Size kLevel53PieceSize{2000.0f, 2188.0f};

} // namespace fixture
