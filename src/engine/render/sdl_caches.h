#pragma once

namespace farland {

// SDL fills some of its caches on first use without a lock: the processor's features, which every new surface reads
// for the alignment of its pixels and every copy between surfaces for its method, and the thread's error text. Call
// this on the main thread before starting a thread that makes surfaces (the atlas's rasteriser, the letter maker), so
// that the threads only read them. It also holds SDL's record of the RGBA format for good, which the surfaces of every
// thread share and which SDL would otherwise free and make again as their counts pass zero.
void FillSdlCaches();

}  // namespace farland
