// Everything drawn in the world: meshes and materials, labels, pictures, particles, trails, light.
// The engine keeps their state; a drawing backend reads it at step 8 of a frame.
#pragma once

#include "engine/render/background_image.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "engine/render/trail_renderer.h"
