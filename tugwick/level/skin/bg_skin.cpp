/*
 * Dresses a scene in the skin in use: it applies the stored key on waking, then follows each
 * change of that value until it is destroyed.
 */
#include "tugwick/level/skin/bg_skin.h"

#include "tugwick/data/game_data_manager.h"
#include "tugwick/level/skin/skin_holder.h"

namespace Tugwick::Skin {

void BGSkin::Awake() {
  GameDataManager* data = GameDataManager::Instance();
  if (!data) return;
  UpdateSkin(data->UsingSkin->Get());
  data->UsingSkin->OnValueChange.Add(this, &BGSkin::UpdateSkin);
  // Awake leaves early without a data manager, so OnDestroy needs this to know whether there is a
  // listener to remove.
  subscribed_ = true;
}

void BGSkin::OnDestroy() {
  GameDataManager* data = GameDataManager::Instance();
  if (subscribed_ && data) data->UsingSkin->OnValueChange.Remove(this, &BGSkin::UpdateSkin);
}

void BGSkin::UpdateSkin(std::string key) {
  SkinHolder* holder = SkinHolder::Instance();
  const BgSkinConfig* skin = holder ? holder->GetSkin(key) : nullptr;
  if (!skin) return;
  if (background && skin->_thumb) background->sprite = skin->_thumb;
  if (skyCamera && skin->_skyBox) {
    skyCamera->clearFlags = engine::CameraClear::Gradient;
    // The colours are copied out of the material, so a later change to it shows only after another
    // UpdateSkin.
    skyCamera->backgroundColor = skin->_skyBox->GetColor("_Color", skyCamera->backgroundColor);
    skyCamera->backgroundColorBottom = skin->_skyBox->GetColor("_ColorBottom", skyCamera->backgroundColorBottom);
  }
  if (ground && skin->_ground) ground->sharedMaterial = skin->_ground;
  if (sun) {
    sun->color = skin->_lightColor;
    sun->ambient = skin->_ambientColor;
  }
}

}  // namespace Tugwick::Skin
