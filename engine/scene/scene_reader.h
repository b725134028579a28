// Reads scenes and templates from their JSON files in the content folder.
//
// A scene file is {"objects": [OBJECT, ...]}; a template file is one OBJECT. An OBJECT:
//   {"name": "Shelf", "tag": "DanTui", "layer": 0, "active": true,
//    "template": "Templates/Good",            copies that template, then applies the rest
//    "position": [x,y,z], "rotation": [ex,ey,ez], "scale": [x,y,z],
//    "rect": {RectTransform fields},          makes the transform a screen rectangle
//    "components": [{"type": "Container", "enabled": true, FIELD: VALUE, ...}],
//    "children": [OBJECT, ...],
//    "optional": true}                         the file may lose this object (see below)
// References are paths within the file ("Canvas/Panel"; "." is a template's root) or "res:NAME"
// for another template.
#pragma once

#include <string>

#include "engine/scene/fields.h"

namespace engine {

class World;
class Scene;
class GameObject;

// Every error is logged naming the file, the object and the field. An object with an error (a bad
// field, component or reference) is left out with its children. A file builds only whole: when an
// object it does not mark "optional" is left out, nothing of the file is kept (a scene's objects
// and a template's parts rely on each other), and the caller's bad-file path takes over.
class SceneReader {
 public:
  // Builds the scene file "Scenes/NAME.json" into `scene`; false (logged) when the file is missing,
  // is no scene file or does not build whole.
  static bool LoadScene(World& world, const std::string& name, Scene& scene);
  // Builds a template tree from a file's text; null (logged, naming `file`) when the file is
  // malformed or does not build whole.
  static GameObject* ReadTemplate(World& world, const std::string& text, const std::string& file);
  // Builds scene objects from the text of a scene file into `scene`; false (nothing built) when the
  // text is no scene file or does not build whole.
  static bool ReadScene(World& world, const std::string& text, const std::string& file, Scene& scene);
};

}  // namespace engine
