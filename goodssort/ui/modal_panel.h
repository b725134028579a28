// A dialog of the Goods Sort screens. While its object is shown it is modal: the full-screen dim
// image on its root takes every press meant for the widgets beneath, AnyOpen() tells the shelves'
// drag input and the level countdown to wait, and the back key answers the latest one (BackKey):
// it presses the dialog's backButton (its ✕, or the button that leads on), or hides a dialog
// without one. It enters with a
// short scale-in of its box (the root's first child) while the dim fades in; a panel that closes
// a level (waitForClear) enters only once the goods being cleared have finished their removal, and
// raises the level's finished-panel event (its fanfare) as it enters.
#pragma once

#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace UI {

class ModalPanel : public engine::Component {
 public:
  static constexpr float ENTER_TIME = 0.22f;
  // Pause after the last removal before a waiting panel enters (the stars are still flying).
  static constexpr float AFTER_CLEAR = 0.35f;

  bool waitForClear = false;
  engine::Handle<engine::Button> backButton;

  // Some Goods Sort dialog is shown.
  static bool AnyOpen();
  // The dialog shown last that is still shown; null when none is.
  static ModalPanel* Top();
  // Its entrance animation has ended (false while it waits for a clear).
  bool entered() const { return entered_; }

  void Show();
  void Hide();

  static void Describe(engine::Fields<ModalPanel>& f) {
    f.Field("waitForClear", &ModalPanel::waitForClear).Field("backButton", &ModalPanel::backButton);
    f.Method("Show", &ModalPanel::Show).Method("Hide", &ModalPanel::Hide);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine EnterIE();
  engine::Transform* Box() const;

  engine::Handle<engine::Image> dim_;
  float dimAlpha_ = 0;
  bool entered_ = false;
};

}  // namespace UI
