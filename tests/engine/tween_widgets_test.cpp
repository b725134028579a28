/*
 * Checks the tween factories for widgets and materials against small fake types, which shows that
 * the factories depend on member names and not on particular classes. Each test starts tweens,
 * steps the headless world in frames of 0.125 seconds and reads the fakes; some then free the
 * target under a running tween.
 */
#include "engine/tween/tween_widgets.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/backend/headless/harness.h"
#include "engine/render/material.h"

using namespace engine;

namespace {

// Stand-ins with the members the factories are written against.
struct FakeImage : Component {
  Color color = Color::white();
  float fillAmount = 0;
};
struct FakeCanvasGroup : Component {
  float alpha = 1;
};
struct FakeSlider : Component {
  float minValue = 0, maxValue = 1, value = 0;
  int changes = 0;
  // Counts calls, so a test can tell the setter from a direct write to value.
  void SetValue(float v) {
    value = v;
    ++changes;
  }
};
struct FakeRect : Component {
  Vector2 anchoredPosition{80, 5};
};
// Shared ownership lets a tween made from a raw pointer notice when the material is gone.
struct FakeMaterial : std::enable_shared_from_this<FakeMaterial> {
  std::map<std::string, Color> colors{{"_Color", Color::white()}, {"_EmissionColor", Color::black()}};
  Color GetColor(const std::string& name) const { return colors.at(name); }
  void SetColor(const std::string& name, Color c) { colors[name] = c; }
};

class TweenWidgetsTest : public ::testing::Test {
 protected:
  Harness h;
  GameObject* go = GameObject::Create("Widget");
  void Run(double seconds) {
    // Drops a part frame, so pass multiples of 0.125.
    for (int i = static_cast<int>(seconds / 0.125); i > 0; --i) h.Frame(0.125);
  }
};

}  // namespace

TEST_F(TweenWidgetsTest, WidgetFactoriesReachTheirValues) {
  auto* image = go->AddComponent<FakeImage>();
  auto* text = go->AddComponent<FakeImage>();
  auto* group = go->AddComponent<FakeCanvasGroup>();
  auto* slider = go->AddComponent<FakeSlider>();
  auto* rect = go->AddComponent<FakeRect>();
  DOColor(image, Color::red(), 1);
  DOFillAmount(image, 0.5f, 1);
  DOFade(text, 0.25f, 1);
  DOFade(group, 0, 1);
  DOValue(slider, 0.75f, 1);
  // This ease overshoots on its way, yet must end on exactly 580 and leave y at 5.
  DOAnchorPosX(rect, 580, 1).SetEase(Ease::InOutBack);
  Run(1);
  EXPECT_EQ(image->color, Color::red());
  EXPECT_EQ(image->fillAmount, 0.5f);
  EXPECT_EQ(text->color, Color(1, 1, 1, 0.25f));
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_EQ(slider->value, 0.75f);
  EXPECT_EQ(slider->changes, 8);  // listeners hear every step
  EXPECT_EQ(rect->anchoredPosition, Vector2(580, 5));
}

TEST_F(TweenWidgetsTest, TweenOfADestroyedWidgetStops) {
  auto* group = go->AddComponent<FakeCanvasGroup>();
  Tween fade = DOFade(group, 0, 1);
  Run(0.25);
  // Only the component goes; its game object stays alive.
  Destroy(group);
  Run(1);  // the component is freed after the first of these frames
  EXPECT_FALSE(fade.IsActive());
}

TEST_F(TweenWidgetsTest, MaterialTweensWriteOneNamedPropertyAndEndWithTheMaterial) {
  auto material = std::make_shared<FakeMaterial>();
  DOColor(material.get(), Color::red(), 0.5f, "_EmissionColor");
  // Without a property name the tween writes "_Color", here only its alpha.
  DOFade(material, 0.5f, 0.5f);
  Run(0.5);
  EXPECT_EQ(material->colors["_EmissionColor"], Color::red());
  EXPECT_EQ(material->colors["_Color"], Color(1, 1, 1, 0.5f));

  Material real;
  DOColor(&real, Color::red(), 0.5f, "_EmissionColor");
  DOFade(&real, 0.5f, 0.5f);
  Run(0.5);
  EXPECT_EQ(real.GetColor("_EmissionColor"), Color::red());
  EXPECT_EQ(real.color, Color(1, 1, 1, 0.5f));

  Tween flash = DOColor(material.get(), Color::blue(), 1);  // bound through weak_from_this
  Run(0.25);
  // Drops the last owner: a tween that held a strong reference would keep the material alive and
  // go on.
  material.reset();
  Run(0.25);
  EXPECT_FALSE(flash.IsActive());
}
