// What the web page's tests ask the live app (window.pocketduo.query): where a widget is drawn and
// the state of either game, as JSON, in screen pixels with the origin bottom left (as input sees
// them). Read-only: nothing here changes the game.
//
//   "widget:Canvas/Panel/GoodsSort" -> {"x","y","w","h","active","text"} (null when absent)
//   "goodssort" -> {"level","gold","inLevel","victoryShown","menuReady","menuLevelText",
//                   "menuGoldText","gestures":[[x0,y0,x1,y1],...]} (the tutorial hand's)
//   "tugwick"   -> {"level","coins","ready","takesPulls","panel","take","goOn","coinsInFlight",
//                   "menuReady","pulls":[[x,y],...],"moving"} (pulls: handles free to go now)
#pragma once

#include <string>

namespace WebPage {

std::string Query(const std::string& name);

}  // namespace WebPage
