// What the current GL context's driver says about its memory. Apart from the rest of the
// backend because the GLX header brings X11's macros along.
#pragma once

namespace engine {

// The graphics memory in MB: NVIDIA's dedicated memory, else Mesa's renderer query (GLX only);
// 0 when the driver offers neither.
int ReportedGraphicsMemoryMB();

}  // namespace engine
