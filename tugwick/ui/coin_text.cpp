/*
 * Registers UpdateCoinText with the coin value on waking and removes it on destruction, with
 * subscribed_ limiting the removal to a label that did register.
 */
#include "tugwick/ui/coin_text.h"

#include <string>

#include "tugwick/data/game_data_manager.h"

namespace Tugwick {

void CoinText::Awake() {
  GameDataManager* data = GameDataManager::Instance();
  if (!data) return;
  data->Coin->OnValueChange.Add(this, &CoinText::UpdateCoinText);
  subscribed_ = true;
  // Shows the current amount at once, without waiting for the first change.
  UpdateCoinText(data->Coin->Get());
}

void CoinText::OnDestroy() {
  GameDataManager* data = GameDataManager::Instance();
  if (subscribed_ && data) data->Coin->OnValueChange.Remove(this, &CoinText::UpdateCoinText);
}

void CoinText::UpdateCoinText(int coin) {
  if (coinText) coinText->text = std::to_string(coin);
}

}  // namespace Tugwick
