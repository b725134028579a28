/*
 * Awake sets up the loading screen, the back key and the click sound, and Start launches a
 * coroutine that does nothing until isLoaded turns true and then requests the ads once.
 */
#include "startup/start_ui_manager.h"

#include "ads/sdk_listener.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"
#include "framework/back_key.h"

namespace UI {

void StartUIMananger::Awake() {
  if (!ClaimSingleton()) return;
  if (loading) loading->SetActive(true);
  GameExtension::BackKey::SetStepBack(this, nullptr);  // the back key closes panels, and goes nowhere
  auto* click = engine::GameObject::Create("ClickSound", transform())->AddComponent<engine::AudioSource>();
  click->clip = engine::World::Current().resources().Load<engine::AudioClip>("Sounds/ClickButton");
  // The lambda keeps a handle instead of the raw pointer, so a click that comes after the source
  // is destroyed finds it empty and plays nothing.
  engine::Handle<engine::AudioSource> source(click);
  engine::World::Current().System<engine::UISystem>().SetClickSound(this, [source] {
    if (source) source->Play();
  });
}

void StartUIMananger::Start() { StartCoroutine(ShowAdsWhenLoadedIE()); }

engine::Routine StartUIMananger::ShowAdsWhenLoadedIE() {
  co_await engine::WaitUntil([this] { return isLoaded; });
  SDKExtension::SDKListener::ShowBannerAndNative();
}

}  // namespace UI
