// The level's view: the camera placed so that the shelves of the layout fill the screen's width
// with a margin, within the band between the head-up display and the prop bar.
#pragma once

namespace GoodsSort {

// Moves the main camera to frame every shelf of the current level (call once the layout exists).
void FitCameraToShelves();

}  // namespace GoodsSort
