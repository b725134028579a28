// Everything drawn in the world: meshes and materials, labels, pictures, particles, trails, light.
// The engine keeps their state; a drawing backend reads it at step 8 of a frame.
#pragma once

#include "engine/background_image.h"
#include "engine/light.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/mesh_renderer.h"
#include "engine/particle_system.h"
#include "engine/render_pipeline.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/texture.h"
#include "engine/trail_renderer.h"
