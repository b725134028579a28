#include "engine/backend/sdl/debug_overlay.h"

#include <SDL2/SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <fmt/format.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/gl_draw.h"
#include "engine/core/log.h"
#include "engine/platform/debug_panel.h"
#include "engine/platform/immediate_gui.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

// Multiplied by the pixel density when the font is loaded, then scaled back for layout.
constexpr float PANEL_FONT_POINTS = 18;
constexpr float LABEL_MARGIN = 16;  // units of a 1920-pixel-high screen, like the label sizes
const ImVec4 KEY_COLOUR(0.55f, 0.78f, 1.0f, 1.0f);

// The panel's own words, Chinese first, so that the font has their glyphs.
constexpr const char* TITLE = "调试面板 Debug###debug panel";
constexpr const char* CLOSE = "关闭 Close (F1)";
constexpr const char* OPTIONS_TAB = "选项 Options";
constexpr const char* OBJECTS_TAB = "对象 Objects";
constexpr const char* NOTHING_REGISTERED = "没有注册的选项 (nothing registered)";
constexpr const char* OBJECTS_NOTE = "只读 read-only · 灰色: 未激活 grey: inactive";
constexpr const char* SCENE = "场景 scene";
constexpr const char* INACTIVE = "未激活 inactive";
// New panel words belong in this list too: the font atlas gets its glyphs from it, and a character
// left out may have none.
constexpr const char* PANEL_WORDS[] = {TITLE,        CLOSE, OPTIONS_TAB, OBJECTS_TAB, NOTHING_REGISTERED,
                                       OBJECTS_NOTE, SCENE, INACTIVE};

// A number as a person reads it: floats to six significant digits ("0.3", not 0.30000001192).
std::string Scalar(const Json& v) {
  // Returned as it is, because dump() would put quotes around it.
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_float()) return fmt::format("{:g}", static_cast<float>(v.get<double>()));
  return v.dump();
}

// Short arrays of plain values (vectors, colours) read best on one line.
bool ShowsInline(const Json& v) {
  // Empty objects and arrays count as inline, so they show as {} or [] rather than as a node with
  // nothing to open.
  if (!v.is_structured() || v.empty()) return true;
  return v.is_array() && v.size() <= 4 &&
         std::none_of(v.begin(), v.end(), [](const Json& e) { return e.is_structured(); });
}

// Expects a value that ShowsInline accepted, so a container that reaches the loop is an array: 1,
// 0.5 and 2 give "[1, 0.5, 2]".
std::string Inline(const Json& v) {
  if (!v.is_structured()) return Scalar(v);
  if (v.empty()) return v.is_array() ? "[]" : "{}";
  std::string out = "[";
  for (size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + Scalar(v[i]);
  return out + "]";
}

// Calls itself for nested values, one tree level per container. Children of a closed node are not
// visited, so a large value costs little until it is opened.
void ShowValue(const std::string& key, const Json& v) {
  if (ShowsInline(v)) {
    // Text goes through "%s" so that a percent sign in a key is not read as a format.
    ImGui::TextColored(KEY_COLOUR, "%s", key.c_str());
    ImGui::SameLine();
    ImGui::TextUnformatted(Inline(v).c_str());
    return;
  }
  // A closed node returns before TreePop, which must match only a node that opened.
  if (!ImGui::TreeNode(key.c_str(), "%s (%zu)", key.c_str(), v.size())) return;
  if (v.is_object()) {
    for (auto it = v.begin(); it != v.end(); ++it) ShowValue(it.key(), it.value());
  } else {
    for (size_t i = 0; i < v.size(); ++i) ShowValue("[" + std::to_string(i) + "]", v[i]);
  }
  ImGui::TreePop();
}

void ShowFields(const Json& fields) {
  // A null value counts as empty as well, and the loop below then runs zero times.
  if (fields.empty()) ImGui::TextDisabled("(no fields)");
  for (auto it = fields.begin(); it != fields.end(); ++it) ShowValue(it.key(), it.value());
}

}  // namespace

// Owns the ImGui context and whatever was started on it. The two flags record which backends came
// up, so a start that failed halfway is undone by the same destructor as a full one.
struct DebugOverlay::Imgui {
  ImGuiContext* context = nullptr;
  ImVector<ImWchar> glyphRanges;
  bool sdl = false, gl = false;
  ~Imgui() {
    if (!context) return;
    // The shutdown calls act on the current context, so this one is selected first. The backends
    // go before the context that holds their data.
    ImGui::SetCurrentContext(context);
    if (gl) ImGui_ImplOpenGL3_Shutdown();
    if (sdl) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context);
  }
};

// Defined here, where Imgui is a complete type that its owner can delete.
DebugOverlay::DebugOverlay() = default;
DebugOverlay::~DebugOverlay() = default;  // the backend keeps its GL context current until overlays go

// F2 toggles the labels whether or not the panel is open; other events are considered only for an
// open panel whose ImGui has started. Returning true means that the overlay took the event.
bool DebugOverlay::HandleEvent(World& world, const SDL_Event& e) {
  // Key repeats are ignored, or holding F2 would flip the labels on and off.
  if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F2) {
    labelsShown_ = !labelsShown_;
    return true;
  }
  DebugPanel* panel = world.FindSystem<DebugPanel>();
  if (!imgui_ || !panel || !panel->isOpen()) return false;
  ImGui::SetCurrentContext(imgui_->context);
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Function keys are left to the caller even while the panel is open, so the F1 named on the
      // close button can still reach it.
      if (e.key.keysym.sym >= SDLK_F1 && e.key.keysym.sym <= SDLK_F12) return false;
      if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) panel->Close();
      ImGui_ImplSDL2_ProcessEvent(&e);
      return true;
    case SDL_TEXTINPUT:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
      ImGui_ImplSDL2_ProcessEvent(&e);
      return true;
    case SDL_FINGERDOWN:  // SDL also turns touches into mouse events, which the panel reads
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return true;
    default:
      ImGui_ImplSDL2_ProcessEvent(&e);  // focus and window changes
      return false;
  }
}

void DebugOverlay::Draw(World& world, GlDraw& draw, int width, int height) {
  DebugPanel* panel = world.FindSystem<DebugPanel>();
  const bool open = panel && panel->isOpen() && StartImgui(draw, *panel);
  if (panel && panel->isOpen() && !open) panel->Close();  // no ImGui on this window (logged): nothing to show
  if (open) draw.quads.DrawRect({0, 0, static_cast<float>(width), static_cast<float>(height)}, Color(0, 0, 0, 0.3f));
  if (open || labelsShown_) DrawLabels(world, draw, height);
  if (!open) return;
  draw.quads.Flush();  // the dimming and the labels go under the panel
  ImGui::SetCurrentContext(imgui_->context);
  // A screenshot draws the frame again: the same panel, without stepping ImGui a second time.
  if (builtFrame_ != world.time().frameCount) {
    builtFrame_ = world.time().frameCount;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    FollowPointerInWindow();
    ImGui::NewFrame();
    BuildPanel(world, *panel);
    ImGui::Render();
  }
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// Stacks the labels downwards from the top left, in coordinates where y grows upwards. On a
// 960-pixel-high screen unit is 0.5, so a label of size 40 is drawn at 20 pixels, 8 pixels from
// the edges, with a shadow offset of 1.25.
void DebugOverlay::DrawLabels(World& world, GlDraw& draw, int height) {
  ImmediateGui* gui = world.FindSystem<ImmediateGui>();
  if (!gui) return;
  const float unit = static_cast<float>(height) / 1920.0f;
  float top = static_cast<float>(height) - LABEL_MARGIN * unit;
  for (const GuiLabel& label : gui->Draw()) {
    TextStyle style;
    // At least 8 pixels, so labels stay legible in a small window.
    style.pixelSize = std::max(8, static_cast<int>(std::lround(label.size * unit)));
    const TextImage& t = draw.text.Get(label.text, style);
    const float w = static_cast<float>(t.width), h = static_cast<float>(t.height);
    const float x = LABEL_MARGIN * unit, y = top - h, shadow = std::max(1.0f, style.pixelSize / 16.0f);
    draw.quads.DrawTexture(t.texture, {x + shadow, y - shadow, w, h}, Color(0, 0, 0, 0.75f));
    draw.quads.DrawTexture(t.texture, {x, y, w, h});
    top = y;
  }
}

// The SDL backend places the pointer by the screen's pointer less the window's position as SDL last
// heard it, which is stale after some moves (SDL takes no note of a first move to 0,0): the panel's
// presses then land beside their buttons. The pointer as the window's own events report it is
// right wherever the window is.
void DebugOverlay::FollowPointerInWindow() {
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  if (!window || SDL_GetMouseFocus() != window) return;
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  ImGui::GetIO().MousePos = ImVec2(static_cast<float>(x), static_cast<float>(y));
}

bool DebugOverlay::StartImgui(GlDraw& draw, const DebugPanel& panel) {
  if (imgui_) return true;
  if (imguiFailed_) return false;
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  IMGUI_CHECKVERSION();
  auto im = std::make_unique<Imgui>();
  im->context = ImGui::CreateContext();
  ImGui::SetCurrentContext(im->context);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // the panel's layout is not worth a file in the working folder
  io.LogFilename = nullptr;
  im->sdl = window && ImGui_ImplSDL2_InitForOpenGL(window, SDL_GL_GetCurrentContext());
  im->gl = im->sdl && ImGui_ImplOpenGL3_Init(kGlslVersion);
  if (!im->gl) {
    Log::Error("debug panel: Dear ImGui could not start on this window; the panel stays hidden");
    imguiFailed_ = true;
    return false;
  }
  // Glyphs at the drawable's pixel density, sized in window points.
  int windowW = 0, windowH = 0, pixelsW = 0, pixelsH = 0;
  SDL_GetWindowSize(window, &windowW, &windowH);
  SDL_GL_GetDrawableSize(window, &pixelsW, &pixelsH);
  const float density = windowH > 0 && pixelsH > 0 ? static_cast<float>(pixelsH) / static_cast<float>(windowH) : 1.0f;
  if (const std::string& font = draw.text.fontPath(); !font.empty()) {
    ImFontConfig config;
    config.OversampleH = 1;
    config.PixelSnapH = true;
    // The common Chinese characters, and every character of the panel's own words and of the
    // names registered so far.
    ImFontGlyphRangesBuilder glyphs;
    glyphs.AddRanges(io.Fonts->GetGlyphRangesChineseSimplifiedCommon());
    for (const char* words : PANEL_WORDS) glyphs.AddText(words);
    for (const DebugOptions& o : panel.options()) {
      glyphs.AddText(o.name.c_str());
      for (const DebugAction& a : o.actions) glyphs.AddText(a.name.c_str());
    }
    for (const DebugInspector& i : panel.inspectors()) glyphs.AddText(i.name.c_str());
    glyphs.BuildRanges(&im->glyphRanges);  // read when the atlas is built, so kept with the context
    if (io.Fonts->AddFontFromFileTTF(font.c_str(), PANEL_FONT_POINTS * density, &config, im->glyphRanges.Data)) {
      io.FontGlobalScale = 1.0f / density;
    } else {
      Log::Warning("debug panel: font {} did not load; the panel shows no Chinese", font);
    }
  }
  ImGui::StyleColorsDark();
  ImGuiStyle& style = ImGui::GetStyle();
  style.WindowRounding = 8;
  style.FrameRounding = 6;
  style.FramePadding = ImVec2(10, 7);  // buttons big enough for a finger
  style.ItemSpacing = ImVec2(8, 6);
  style.Colors[ImGuiCol_WindowBg].w = 0.9f;
  imgui_ = std::move(im);
  return true;
}

void DebugOverlay::BuildPanel(World& world, DebugPanel& panel) {
  const ImGuiIO& io = ImGui::GetIO();
  // Below the top of the screen, where games keep their head-up bar (and the frame-rate label).
  const float margin = 12, top = io.DisplaySize.y * 0.11f;
  // The place and size apply the first time only; after that the window stays where the user drags
  // it during this run.
  ImGui::SetNextWindowPos(ImVec2(margin, top), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(io.DisplaySize.x - 2 * margin, io.DisplaySize.y * 0.52f), ImGuiCond_FirstUseEver);
  // Cleared by the window's own cross or by the close button. The panel is closed only after End,
  // so the window being built is finished properly.
  bool keepOpen = true;
  // ImGui identifies the window by the part of TITLE from ### on, so the words before it can
  // change without making a new window. Begin needs its End even when it returns false, unlike the
  // tab calls inside.
  if (ImGui::Begin(TITLE, &keepOpen, ImGuiWindowFlags_NoCollapse)) {
    const float smooth = world.time().smoothUnscaledDeltaTime;
    // A smoothed step of 0.02 s shows as 50 FPS; a step of zero shows 0 instead of dividing by it.
    ImGui::Text("%.0f FPS · frame %lld", smooth > 0 ? 1.0f / smooth : 0.0f,
                static_cast<long long>(world.time().frameCount));
    // Aligns the button to the right: the content edge less the text's width and the padding on
    // both sides of it.
    ImGui::SameLine(ImGui::GetWindowContentRegionMax().x - ImGui::CalcTextSize(CLOSE).x -
                    2 * ImGui::GetStyle().FramePadding.x);
    if (ImGui::Button(CLOSE)) keepOpen = false;
    if (ImGui::BeginTabBar("tabs")) {
      if (ImGui::BeginTabItem(OPTIONS_TAB)) {
        BuildOptions(world, panel);
        ImGui::EndTabItem();
      }
      if (ImGui::BeginTabItem(OBJECTS_TAB)) {
        BuildObjects(world);
        ImGui::EndTabItem();
      }
      ImGui::EndTabBar();
    }
  }
  ImGui::End();
  if (!keepOpen) panel.Close();
}

void DebugOverlay::BuildOptions(World& world, DebugPanel& panel) {
  if (panel.options().empty() && panel.inspectors().empty()) ImGui::TextDisabled("%s", NOTHING_REGISTERED);
  for (const DebugOptions& options : panel.options()) {
    if (!ImGui::CollapsingHeader(options.name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
    // Puts the group's name into the ids of its widgets, so two groups can have actions of the
    // same name without sharing clicks.
    ImGui::PushID(options.name.c_str());
    // Two buttons and the gap between them fill the row: a width of 308 with a spacing of 8 gives
    // 150 each.
    const float half = (ImGui::GetContentRegionAvail().x - ImGui::GetStyle().ItemSpacing.x) / 2;
    bool rightColumn = false;  // plain actions go two to a row; one taking a number gets a row of its own
    for (const DebugAction& action : options.actions) {
      ImGui::PushID(action.name.c_str());
      DebugPanel* p = &panel;  // world systems live as long as their world, and so as its posted work
      if (action.takesNumber()) {
        // Starts from the action's own number and afterwards keeps what the user typed, under a
        // key such as "group.action". It is a reference, so InputInt edits the stored value
        // directly.
        int& number = numbers_.try_emplace(options.name + "." + action.name, action.number).first->second;
        ImGui::SetNextItemWidth(half);
        // Text after ## is part of the id but is not shown, so the field has no label beside it.
        ImGui::InputInt("##number", &number);
        ImGui::SameLine();
        // The posted call carries copies of the names and the number, because it may run after
        // these loop variables are gone.
        if (ImGui::Button(action.name.c_str(), ImVec2(half, 0)))
          world.Post([p, o = options.name, a = action.name, n = number] { p->Invoke(o, a, n); });
        // The numbered row is full, so the next plain action starts a new one.
        rightColumn = false;
      } else {
        // Three plain actions in a row give two on the first line and the third alone on the next.
        if (rightColumn) ImGui::SameLine();
        if (ImGui::Button(action.name.c_str(), ImVec2(half, 0)))
          world.Post([p, o = options.name, a = action.name] { p->Invoke(o, a); });
        rightColumn = !rightColumn;
      }
      ImGui::PopID();
    }
    ImGui::PopID();
  }
  for (const DebugInspector& inspector : panel.inspectors()) {
    if (!ImGui::CollapsingHeader(inspector.name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
    ImGui::PushID(inspector.name.c_str());
    // Read again on each panel build while its header is open, so the values follow the game; a
    // folded inspector is not read.
    ShowFields(inspector.read());
    ImGui::PopID();
  }
}

void DebugOverlay::BuildObjects(World& world) {
  ImGui::TextDisabled("%s", OBJECTS_NOTE);
  for (Scene* scene : world.loadedScenes()) {
    const auto& roots = scene->rootObjects();
    // The scene's address is the node's id, so scenes of the same name open and close separately.
    if (!ImGui::TreeNodeEx(scene, ImGuiTreeNodeFlags_DefaultOpen, "%s \"%s\" (%zu)", SCENE, scene->name.c_str(),
                           roots.size()))
      continue;
    for (GameObject* go : roots)
      if (!go->IsDestroyed()) BuildObject(*go);
    ImGui::TreePop();
  }
}

// Shows one object with its components and then, by recursion, its children inside the same node.
// Destroyed components and children are skipped.
void DebugOverlay::BuildObject(GameObject& go) {
  const bool inactive = !go.activeInHierarchy();
  // Grey covers this object's row only and is popped right after it; children choose their own
  // colour from their own state.
  if (inactive) ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
  const bool open =
      ImGui::TreeNodeEx(&go, ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth, "%s", go.name.c_str());
  if (inactive) ImGui::PopStyleColor();
  if (!open) return;
  // The word for inactive appears only when the object itself is switched off. One that is grey
  // without it is off because of a parent.
  ImGui::TextDisabled("tag %s · layer %d%s%s", go.tag.c_str(), go.layer, go.activeSelf() ? "" : " · ",
                      go.activeSelf() ? "" : INACTIVE);
  for (const auto& c : go.components()) {
    if (c->IsDestroyed()) continue;
    const std::string type = ComponentTypeName(*c);
    if (!ImGui::TreeNodeEx(c.get(), 0, "%s%s", type.c_str(), c->IsEnabled() ? "" : " (disabled)")) continue;
    // The component's fields are gathered only for an open node, which keeps a large scene cheap
    // to list.
    ShowFields(ShowComponent(*c)["fields"]);
    ImGui::TreePop();
  }
  for (Transform* child : go.transform()->children())
    if (!child->gameObject()->IsDestroyed()) BuildObject(*child->gameObject());
  ImGui::TreePop();
}

}  // namespace engine
