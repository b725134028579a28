// The Goods Sort game's entry point for the app: its component types.
#pragma once

namespace GoodsSort {

// Registers every component type of the game (idempotent).
void RegisterGoodsSortTypes();

}  // namespace GoodsSort
