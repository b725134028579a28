/*
 * Flips isON on a click: Switch goes through SetOn or SetOff, which change the flag, redraw and
 * run their own callback, and onSwitch comes last.
 */
#include "framework/on_off_btn.h"

#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui.h"

namespace GameExtension {

void OnOffBtn::Awake() {
  Button = GetComponent<engine::Button>();
  // Drawn once before any click, so the picture matches the isON set in the scene.
  Show();
  if (Button) Button->onClick.AddListener([this] { Switch(); });
}

void OnOffBtn::Show() {
  if (target) target->sprite = isON ? onSprite : offSprite;
}

void OnOffBtn::Switch() {
  if (isON)
    SetOff();
  else
    SetOn();
  // Reads isON again after the inner callback: from off, a click runs onSetOn, then
  // onSwitch(true).
  if (onSwitch) onSwitch(isON);
}

void OnOffBtn::SetOn() {
  if (isON) return;
  isON = true;
  Show();
  if (onSetOn) onSetOn();
}

void OnOffBtn::SetOff() {
  if (!isON) return;
  isON = false;
  Show();
  if (onSetOff) onSetOff();
}

void OnOffBtn::Describe(engine::Fields<OnOffBtn>& f) {
  f.Field("target", &OnOffBtn::target)
      .Field("offSprite", &OnOffBtn::offSprite)
      .Field("onSprite", &OnOffBtn::onSprite)
      .Field("isON", &OnOffBtn::isON);
  f.Method("Switch", &OnOffBtn::Switch);
}

}  // namespace GameExtension
