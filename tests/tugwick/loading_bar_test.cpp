// The Tugwick loading bar's notice label: off until the remote switches arrive, then on with the
// rights-holder notice, or with its own text in audit mode.
#include "tugwick/ui/loading_bar.h"

#include <gtest/gtest.h>

#include "engine/backend/headless/harness.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui.h"
#include "resources/app_settings.h"
#include "resources/driving_remote_game_config.h"

using namespace engine;

TEST(TugwickLoadingBar, TheNoticeLabelWaitsForTheSwitchesAndKeepsItsTextInAudit) {
  for (bool audit : {false, true}) {
    SCOPED_TRACE(audit ? "audit" : "not audit");
    Harness h;
    auto* root = GameObject::Create("LoadingBar");
    auto* label = GameObject::Create("Author", root->transform())->AddComponent<Text>();
    label->text = "the scene's own text";
    label->gameObject()->SetActive(false);
    auto* bar = root->AddComponent<Tugwick::UI::LoadingBar>();
    bar->authorText = label;
    h.RunFor(1.0);
    EXPECT_FALSE(label->gameObject()->activeSelf());
    DrivingRemoteGameConfig switches;
    switches.isAudit = audit;
    DrivingRemoteGameConfig::SetInstance(switches);
    h.RunFor(0.1);
    EXPECT_TRUE(label->gameObject()->activeSelf());
    EXPECT_EQ(label->text, audit ? "the scene's own text" : AppSettings::Current().rightsNotice);
  }
}
