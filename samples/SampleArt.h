#pragma once

#include <string>

namespace engine {
class Texture2D;
}

namespace sample {

// The sample's pictures: the asset image when the asset tree has it, otherwise a simple
// stand-in drawn here at the content scale, so the sample runs on an empty tree too.
enum class Art { Truck, Wheel, Tree, Star, Fire, Hill, Flake };

engine::Texture2D* texture(Art art);

} // namespace sample
