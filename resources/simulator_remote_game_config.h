// Two further switch records kept as data types with their defaults. Nothing fills or reads them
// yet; they describe their fields so a loader can fill them from JSON like the others.
#pragma once

#include <cstdint>

#include "engine/scene/fields.h"

// Plain data for ReadJsonRecord: a key that is missing from the JSON leaves the default given
// here, so these values are what a partly filled record falls back on.
struct SimulatorRemoteGameConfig {
  // Starts as true, whereas isAudit in the other switch records starts as false: an unfilled
  // record of this type reports audit mode. The key differs too, so "isAudit" in the JSON would
  // not set it.
  bool inAudit = true;
  bool showBoxCloseDelay = false;
  bool boxBtnCanChange = false;
  bool giftBtnCanChange = false;
  // The spelling "baner" is repeated in the key strings of Describe. The member can be renamed
  // freely, but a changed string no longer matches JSON that uses the old key.
  int32_t banerRefreshInterval = 30;
  int32_t banerRefreshCount = 3;
  int32_t viewShowInterval = 30;
  float firstBoxVideoProbability = 0;
  bool usedCB = true;
  // This key and the next two begin with a capital letter, as does InterstitialTime; keep that in
  // the strings when editing.
  bool IsShowVideoPos = false;
  bool IsShowVideoBanner = false;
  bool IsShowMoneyBtn = false;
  int32_t checkType = 0;
  int32_t freeMoney = 0;
  float InterstitialTime = 0;
  int32_t smallBtnClose = 0;
  int32_t moneyRewardTime = 0;
  int32_t metalJunkNum = 100;
  float shadowNum = 0.6f;
  int32_t btnAni = 0;
  int32_t needIP = 0;
  int32_t noAds = 0;
  int32_t openBoss = 0;

  static void Describe(engine::Fields<SimulatorRemoteGameConfig>& f) {
    using S = SimulatorRemoteGameConfig;
    // Each call ties a key to a member pointer, which also carries the member's type. All members
    // above are listed; a new one needs its own entry, or JSON cannot set it.
    f.Field("inAudit", &S::inAudit)
        .Field("showBoxCloseDelay", &S::showBoxCloseDelay)
        .Field("boxBtnCanChange", &S::boxBtnCanChange)
        .Field("giftBtnCanChange", &S::giftBtnCanChange)
        .Field("banerRefreshInterval", &S::banerRefreshInterval)
        .Field("banerRefreshCount", &S::banerRefreshCount)
        .Field("viewShowInterval", &S::viewShowInterval)
        .Field("firstBoxVideoProbability", &S::firstBoxVideoProbability)
        .Field("usedCB", &S::usedCB)
        .Field("IsShowVideoPos", &S::IsShowVideoPos)
        .Field("IsShowVideoBanner", &S::IsShowVideoBanner)
        .Field("IsShowMoneyBtn", &S::IsShowMoneyBtn)
        .Field("checkType", &S::checkType)
        .Field("freeMoney", &S::freeMoney)
        .Field("InterstitialTime", &S::InterstitialTime)
        .Field("smallBtnClose", &S::smallBtnClose)
        .Field("moneyRewardTime", &S::moneyRewardTime)
        .Field("metalJunkNum", &S::metalJunkNum)
        .Field("shadowNum", &S::shadowNum)
        .Field("btnAni", &S::btnAni)
        .Field("needIP", &S::needIP)
        .Field("noAds", &S::noAds)
        .Field("openBoss", &S::openBoss);
  }
};

namespace Data {

// Shares only its name with the struct above; the namespace keeps the two apart, and they have no
// member in common. It holds the same four values for each of three levels. All start at 0, so a 0
// read later may mean either a missing key or a 0 that was sent.
struct SimulatorRemoteGameConfig {
  // Each name needs its own "= 0": an initialiser covers just the member it follows, and one
  // without it would start undefined.
  int32_t level1Time = 0, level1GroupAmount = 0, level1ContainerAmount = 0;
  float level1StartTwoTypeRate = 0;
  int32_t level2Time = 0, level2GroupAmount = 0, level2ContainerAmount = 0;
  float level2StartTwoTypeRate = 0;
  int32_t level3Time = 0, level3GroupAmount = 0, level3ContainerAmount = 0;
  float level3StartTwoTypeRate = 0;

  static void Describe(engine::Fields<SimulatorRemoteGameConfig>& f) {
    using S = SimulatorRemoteGameConfig;
    // The level number is part of the key, so the JSON stays flat: "level2Time" is a key of the
    // outer object, not "Time" inside an object "level2". A fourth level would need four more
    // members and four more entries.
    f.Field("level1Time", &S::level1Time)
        .Field("level1GroupAmount", &S::level1GroupAmount)
        .Field("level1ContainerAmount", &S::level1ContainerAmount)
        .Field("level1StartTwoTypeRate", &S::level1StartTwoTypeRate)
        .Field("level2Time", &S::level2Time)
        .Field("level2GroupAmount", &S::level2GroupAmount)
        .Field("level2ContainerAmount", &S::level2ContainerAmount)
        .Field("level2StartTwoTypeRate", &S::level2StartTwoTypeRate)
        .Field("level3Time", &S::level3Time)
        .Field("level3GroupAmount", &S::level3GroupAmount)
        .Field("level3ContainerAmount", &S::level3ContainerAmount)
        .Field("level3StartTwoTypeRate", &S::level3StartTwoTypeRate);
  }
};

}  // namespace Data
