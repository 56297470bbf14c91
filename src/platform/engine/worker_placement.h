#pragma once
// Where a worker thread runs beside the frame loop. A photo's PNG takes about 20 ms to encode; on
// the core the frame runs on it would take those 20 ms out of the frames it shares the core with.

namespace engine {

// The core the calling thread runs on now; -1 where that cannot be known.
int CurrentCore();

// Called on a worker: it stays off `frameCore` (where the frame loop ran when it handed the work
// over) as long as any other core is allowed, and below the frame in priority for when it must
// share one: pinned to the frame's core alone, it runs only when the frame loop leaves the core
// idle. Does nothing where the platform gives no such control (a page has no threads).
void KeepOffTheFrame(int frameCore);

}  // namespace engine
