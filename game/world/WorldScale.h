#pragma once

// Box2D works in metres and the screen in points: this many points to the metre, for the
// hills, the bodies and the sprites placed from them alike.
inline constexpr float kPointsPerMetre = 32.0f;
