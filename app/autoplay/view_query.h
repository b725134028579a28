// What the automatic players see, answered by name as JSON for a driver outside the process (the
// web page's checks in Chromium, which then press there with real touch and mouse events). Points
// and rects are in the engine's screen pixels, origin bottom left. Every answer reads the live
// world; none changes it.
//   "widget:A/B/C" → {"x","y","w","h","text"}: the rect of the RectTransform at that path (x, y its
//                    lower left corner) and its Text's text (or its first child's with one); null
//                    when no such object is active.
//   "goodssort"    → {"menuReady","menuLevelText","menuGoldText","menuStarText","level","gold",
//                     "stars","inLevel","victoryShown","gestures":[[x0,y0,x1,y1],…]}: the menu up
//                    with its loading screen gone and what its level button, gold and star read-outs
//                    show; the stored level to play, gold and stars; a level dealt, its level-passed
//                    panel in front; the tutorial hand's gestures (empty without the hand).
//   "tugwick"      → {"menuReady","coins","level","ready","takesPulls","moving","pulls":[[x,y],…],
//                     "panel","take","goOn","coinsInFlight"}: the menu up with its loading bar gone;
//                    coins owned; the level in play, standing ready, taking presses, a hook on its
//                    way out; handle points of the hooks whose way out is clear and that stand in
//                    sight, not moving; the top panel's name, its take and go-on buttons' points
//                    (null while they cannot be pressed), its coins still flying.
// Anything else answers null.
#pragma once

#include <string>
#include <string_view>

namespace Autoplay {

std::string ViewQuery(std::string_view name);

}  // namespace Autoplay
