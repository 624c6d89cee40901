#pragma once

namespace engine {

// How a tween with several loops repeats.
//   Restart: every cycle runs from the start value to the end value.
//   Yoyo: cycles alternate direction; each direction counts as one loop, so
//         2 loops go there and back and end on the start value.
//   Incremental: every cycle continues from where the last one ended, adding
//         the change again (a sequence repeats like Restart).
enum class LoopType { Restart, Yoyo, Incremental };

}  // namespace engine
