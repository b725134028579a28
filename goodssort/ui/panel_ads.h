// The ad requests the Goods Sort panels make while they are shown, through the ad front object.
#pragma once

namespace UI {

// The active scene is the level scene ("Level").
bool InLevelScene();
// The offers and the settings dialog close the banner on hiding only in the level scene.
void CloseBannerInLevel();

}  // namespace UI
