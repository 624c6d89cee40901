#pragma once

namespace engine {

// How a picture's pixels meet what is drawn below them.
//   Alpha     ordinary blending: the picture covers by its alpha.
//   Additive  the picture's colour, weighted by its alpha, is added to what
//             is below: light (a glow, a flash); transparent pixels add nothing.
enum class BlendMode { Alpha, Additive };

}  // namespace engine
