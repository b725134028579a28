/*
 * Rebuilds the label list on each Draw: drawers whose owner is gone are dropped, the rest call
 * Label, and the returned list holds until the next Draw clears it.
 */
#include "engine/platform/immediate_gui.h"

#include "engine/core/number_text.h"
#include "engine/scene/component.h"

namespace engine {

void ImmediateGui::Add(Component& owner, Drawer draw) {
  drawers_.push_back({Handle<Component>(&owner), std::move(draw)});
}

const std::vector<GuiLabel>& ImmediateGui::Draw() {
  labels_.clear();
  std::erase_if(drawers_, [](const Entry& e) { return !e.owner; });
  // By index: a drawer may add another one (it is drawn from the next time on).
  for (size_t i = 0, n = drawers_.size(); i < n; ++i) {
    // Looked up again because an earlier drawer in this pass may have destroyed this owner.
    Component* owner = drawers_[i].owner.get();
    if (owner && owner->isActiveAndEnabled()) drawers_[i].draw(*this);
  }
  return labels_;
}

void ImmediateGui::Label(const std::string& text) { labels_.push_back(ParseGuiLabel(text)); }

GuiLabel ParseGuiLabel(const std::string& text) {
  constexpr std::string_view open = "<size=", close = "</size>";
  std::string_view s = text;
  if (s.starts_with(open) && s.ends_with(close)) {
    size_t end = s.find('>');
    float size = 0;
    // For "<size=50>FPS:60</size>" `end` is 8, the number is "50" and the text is the 22 - 8 - 1 -
    // 7 = 6 characters after it.
    if (ParseWhole(s.substr(open.size(), end - open.size()), size) && size > 0 && end + 1 + close.size() <= s.size())
      return {std::string(s.substr(end + 1, s.size() - end - 1 - close.size())), size};
  }
  return {text, ImmediateGui::DEFAULT_SIZE};
}

}  // namespace engine
