// Reads scenes and templates from their JSON files in the content folder.
//
// A scene file is {"objects": [OBJECT, ...]}; a template file is one OBJECT. An OBJECT:
//   {"name": "Shelf", "tag": "DanTui", "layer": 0, "active": true,
//    "template": "Templates/Good",            copies that template, then applies the rest
//    "position": [x,y,z], "rotation": [ex,ey,ez], "scale": [x,y,z],
//    "rect": {RectTransform fields},          makes the transform a screen rectangle
//    "components": [{"type": "Container", "enabled": true, FIELD: VALUE, ...}],
//    "children": [OBJECT, ...]}
// References are paths within the file ("Canvas/Panel"; "." is a template's root) or "res:NAME"
// for another template.
#pragma once

#include <string>

#include "engine/scene/fields.h"

namespace engine {

class World;
class Scene;
class GameObject;

class SceneReader {
 public:
  // Builds the scene file "Scenes/NAME.json" into `scene`; false (logged) on any error.
  static bool LoadScene(World& world, const std::string& name, Scene& scene);
  // Builds a template tree from a file's text; null (logged, naming `file`) on any error.
  static GameObject* ReadTemplate(World& world, const std::string& text, const std::string& file);
  // Builds scene objects from the text of a scene file into `scene`.
  static bool ReadScene(World& world, const std::string& text, const std::string& file, Scene& scene);
};

}  // namespace engine
