/*
 * Drives a loading screen that outlives scene changes. One instance holds the world's slot behind
 * Instance(). Progress lives in the slider itself, so Progress() reads back from there.
 */
#include "tugwick/ui/loading_bar.h"

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/scene/world_instance.h"
#include "resources/rights_notice.h"

namespace Tugwick::UI {

LoadingBar* LoadingBar::Instance() { return engine::WorldInstance<LoadingBar>::Get(); }

void LoadingBar::Awake() {
  if (!engine::WorldInstance<LoadingBar>::Claim(this)) {
    gameObject()->SetActive(false);
    return;
  }
  StandIn(this);
  engine::DontDestroyOnLoad(gameObject());
}

void LoadingBar::Start() { StartCoroutine(ShowRightsNotice(authorText)); }

void LoadingBar::FixedUpdate() {
  // Wraps below 1, so 0.99 goes to 0.02; the cycling needs no report from the load.
  if (autoLoadingBar) autoLoadingBar->value = std::fmod(autoLoadingBar->value + 0.03f, 1.0f);
}

float LoadingBar::Progress() const { return loadingBar ? loadingBar->value : 0.0f; }

void LoadingBar::SetProgress(float v) {
  if (loadingBar) loadingBar->value = v;
  // One bar at a time: the cycling one until the load reports progress, then the progress.
  if (loadingBar) loadingBar->gameObject()->SetActive(v > 0);
  if (autoLoadingBar) autoLoadingBar->gameObject()->SetActive(v <= 0);
}

void LoadingBar::Show() { gameObject()->SetActive(true); }
void LoadingBar::Hide() { gameObject()->SetActive(false); }

void LoadingBar::ShowError(const std::string& text) {
  if (!errorText) return;
  errorText->text = text;
  errorText->gameObject()->SetActive(!text.empty());
}

}  // namespace Tugwick::UI
