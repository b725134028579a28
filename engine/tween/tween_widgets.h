// Tween factories for screen widgets and materials: colours and alpha of images, texts (any
// component with a `Color color` field), canvas groups (`float alpha`) and materials
// (GetColor/SetColor by property name), image fill (`float fillAmount`), slider value, anchored
// position of a rectangle transform (through SetValue / SetAnchoredPosition where they exist).
//
// The factories are templates constrained by those members, so this header needs none of the
// widget headers: include the widget's own header beside it at the call site. Widget tweens are
// bound to the widget; material tweens to the material's shared owner when it has one
// (enable_shared_from_this or a shared_ptr argument); otherwise bind them with SetTarget(renderer).
#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace engine {

namespace detail {
template <class W>
concept ColoredComponent = std::is_base_of_v<Component, W> && requires(W& w, Color c) {
  { w.color } -> std::convertible_to<Color>;
  w.color = c;
};
template <class M>
concept ColorProperties = !std::is_base_of_v<Component, M> && requires(M & m, const std::string& name, Color c) {
  { m.GetColor(name) } -> std::convertible_to<Color>;
  m.SetColor(name, c);
};
template <class G>
concept AlphaGroup = std::is_base_of_v<Component, G> && !ColoredComponent<G> && requires(G & g) {
  { g.alpha } -> std::convertible_to<float>;
  g.alpha = 0.0f;
};
template <class I>
concept Fillable = std::is_base_of_v<Component, I> && requires(I& i) {
  { i.fillAmount } -> std::convertible_to<float>;
  i.fillAmount = 0.0f;
};
template <class S>
concept ValueSlider = std::is_base_of_v<Component, S> && requires(S& s) {
  { s.value } -> std::convertible_to<float>;
  s.minValue;
  s.maxValue;
};
template <class R>
concept AnchoredRect = std::is_base_of_v<Component, R> && requires(R& r, Vector2 v) {
  { r.anchoredPosition } -> std::convertible_to<Vector2>;
  r.anchoredPosition = v;
};

// Through SetAnchoredPosition when the rectangle has one, so its layout follows at once.
template <class R>
void SetAnchored(R* rect, Vector2 p) {
  if constexpr (requires { rect->SetAnchoredPosition(p); })
    rect->SetAnchoredPosition(p);
  else
    rect->anchoredPosition = p;
}

template <class M>
Tween BindMaterial(Tween tween, M* material) {
  if constexpr (requires { material->weak_from_this(); }) {
    std::weak_ptr<const void> owner = material->weak_from_this();
    if (!owner.expired()) tween.BindLifetime(std::move(owner));
  }
  return tween;
}
}  // namespace detail

// ---- colours and alpha ----
template <detail::ColoredComponent G>
Tween DOColor(G* g, Color to, float duration) {
  return Tween::To(
      g, [g] { return Color(g->color); }, [g](const Color& c) { g->color = c; }, to, duration);
}
template <detail::ColoredComponent G>
Tween DOFade(G* g, float alpha, float duration) {
  return Tween::To(
      g, [g] { return Color(g->color).a; },
      [g](float a) {
        Color c = g->color;
        c.a = a;
        g->color = c;
      },
      alpha, duration);
}
template <detail::AlphaGroup G>
Tween DOFade(G* g, float alpha, float duration) {
  return Tween::To(
      g, [g] { return static_cast<float>(g->alpha); }, [g](float a) { g->alpha = a; }, alpha, duration);
}

template <detail::ColorProperties M>
Tween DOColor(M* m, Color to, float duration, std::string property = "_Color") {
  return detail::BindMaterial(Tween::To([m, property] { return Color(m->GetColor(property)); },
                                        [m, property](const Color& c) { m->SetColor(property, c); }, to, duration),
                              m);
}
template <detail::ColorProperties M>
Tween DOFade(M* m, float alpha, float duration, std::string property = "_Color") {
  return detail::BindMaterial(Tween::To([m, property] { return Color(m->GetColor(property)).a; },
                                        [m, property](float a) {
                                          Color c = m->GetColor(property);
                                          c.a = a;
                                          m->SetColor(property, c);
                                        },
                                        alpha, duration),
                              m);
}
template <detail::ColorProperties M>
Tween DOColor(const std::shared_ptr<M>& m, Color to, float duration, std::string property = "_Color") {
  return DOColor(m.get(), to, duration, std::move(property)).BindLifetime(m);
}
template <detail::ColorProperties M>
Tween DOFade(const std::shared_ptr<M>& m, float alpha, float duration, std::string property = "_Color") {
  return DOFade(m.get(), alpha, duration, std::move(property)).BindLifetime(m);
}

// ---- image fill, slider value ----
template <detail::Fillable I>
Tween DOFillAmount(I* image, float to, float duration) {
  return Tween::To(
      image, [image] { return static_cast<float>(image->fillAmount); }, [image](float v) { image->fillAmount = v; }, to,
      duration);
}
// Through SetValue when the slider has one, so its listeners hear every change.
template <detail::ValueSlider S>
Tween DOValue(S* slider, float to, float duration) {
  return Tween::To(
      slider, [slider] { return static_cast<float>(slider->value); },
      [slider](float v) {
        if constexpr (requires { slider->SetValue(v); })
          slider->SetValue(v);
        else
          slider->value = v;
      },
      to, duration);
}

// ---- anchored position ----
template <detail::AnchoredRect R>
Tween DOAnchorPos(R* rect, Vector2 to, float duration) {
  return Tween::To(
      rect, [rect] { return Vector2(rect->anchoredPosition); },
      [rect](const Vector2& p) { detail::SetAnchored(rect, p); }, to, duration);
}
template <detail::AnchoredRect R>
Tween DOAnchorPosX(R* rect, float to, float duration) {
  return Tween::To(
      rect, [rect] { return Vector2(rect->anchoredPosition).x; },
      [rect](float v) {
        Vector2 p = rect->anchoredPosition;
        p.x = v;
        detail::SetAnchored(rect, p);
      },
      to, duration);
}
template <detail::AnchoredRect R>
Tween DOAnchorPosY(R* rect, float to, float duration) {
  return Tween::To(
      rect, [rect] { return Vector2(rect->anchoredPosition).y; },
      [rect](float v) {
        Vector2 p = rect->anchoredPosition;
        p.y = v;
        detail::SetAnchored(rect, p);
      },
      to, duration);
}

}  // namespace engine
