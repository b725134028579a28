// Pin colours and materials: the colour table every hook takes its look from. Coloured materials
// are made once per (material, colour) pair and shared by every hook that uses the pair.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

enum class PinMaterialId : int32_t { defaultMat = 0, glass = 1, wood = 2 };

namespace Tugwick {

enum class PinColorID : int32_t { color1 = 0, color2, color3, color4, color5, color6, color7, color8 };

// Told apart by identity: an entry of the table keys the coloured-material cache.
struct PinColor {
  PinColorID _colorId = PinColorID::color1;
  engine::Color _primaryColor{1, 1, 1, 1};
  engine::Color _outlineColor{1, 1, 1, 1};

  PinColorID ColorId() const { return _colorId; }
  engine::Color PrimaryColor() const { return _primaryColor; }
  engine::Color OutlineColor() const { return _outlineColor; }

  static void Describe(engine::Fields<PinColor>& f) {
    f.Field("_colorId", &PinColor::_colorId)
        .Field("_primaryColor", &PinColor::_primaryColor)
        .Field("_outlineColor", &PinColor::_outlineColor);
  }
};

struct PinMaterial {
  PinMaterialId _materialId = PinMaterialId::defaultMat;
  std::shared_ptr<engine::Material> _material;
  std::string _outlineShader;   // carried for the look, not used by the game
  std::string _outlineVariant;  // likewise
  std::map<const PinColor*, std::shared_ptr<engine::Material>> coloredMaterials;

  PinMaterialId MaterialId() const { return _materialId; }
  const std::shared_ptr<engine::Material>& Material() const { return _material; }
  const std::string& OutlineShader() const { return _outlineShader; }
  const std::string& OutlineVariant() const { return _outlineVariant; }

  // The base material coloured with `color` (primary as "_Color", 0.6 of the outline as
  // "_EmissionColor"), made on first request and shared afterwards.
  std::shared_ptr<engine::Material> GetColoredMaterial(const PinColor* color);

  static void Describe(engine::Fields<PinMaterial>& f) {
    f.Field("_materialId", &PinMaterial::_materialId)
        .Field("_material", &PinMaterial::_material)
        .Field("_outlineShader", &PinMaterial::_outlineShader)
        .Field("_outlineVariant", &PinMaterial::_outlineVariant);
  }
};

class ColorHolder : public engine::Component {
 public:
  std::vector<PinColor> _pinColors;
  std::vector<PinMaterial> _pinMaterials;

  static ColorHolder* Instance();
  // The first entry with the id, in list order; none if the table has none.
  const PinColor* GetColor(PinColorID id) const;
  PinMaterial* GetMaterial(PinMaterialId id);

  static void Describe(engine::Fields<ColorHolder>& f) {
    f.Field("_pinColors", &ColorHolder::_pinColors).Field("_pinMaterials", &ColorHolder::_pinMaterials);
  }

 protected:
  void Awake() override;
};

}  // namespace Tugwick
