/*
 * Marks the object as persistent on waking and skips ClaimSingleton, so several may coexist.
 */
#include "framework/persistent_scene_object.h"

void PersistentSceneObject::Awake() { engine::DontDestroyOnLoad(gameObject()); }
