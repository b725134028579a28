// The level's view: the camera placed so that the shelves of the layout fill the band between the
// head-up display and the prop bar with a margin (by width or by height, whichever holds), but no
// nearer than shows a slot wider than a sixth of the screen: a small board is not blown up.
#pragma once

namespace GoodsSort {

// Moves the main camera to frame every shelf of the current level (call once the layout exists).
void FitCameraToShelves();

}  // namespace GoodsSort
