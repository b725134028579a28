// Shipped level 3 (two rows of shelves) played from its level view on a headless world, dealt and
// settled before each test.
#pragma once

#include <gtest/gtest.h>

#include "engine/backend/headless/harness.h"
#include "engine/core/log.h"
#include "goodssort/data/data_manager.h"
#include "goodssort/play_session.h"
#include "goodssort/ui/level_view.h"

namespace gs_test {

class ShippedLevelTest : public ::testing::Test {
 protected:
  engine::Harness h{[] {
    engine::HarnessOptions o;
    o.step = 0.05;
    return o;
  }()};
  void SetUp() override {
    engine::Log::SetPrintLevel(engine::LogLevel::Warning);
    GoodsSort::PlaySession::StartAt(h.world(), 3);
    PlatformSDK::DataManager::Fetcher() = PlatformSDK::DataManager::ContentFileFetcher();  // no worker thread
    ASSERT_TRUE(h.RunUntil([] { return GoodsSort::LevelView::Dealt(); }, 10));
    ASSERT_TRUE(h.RunUntil([] { return GoodsSort::LevelView::Settled(); }, 10));
  }
};

}  // namespace gs_test
