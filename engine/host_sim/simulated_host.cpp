/*
 * Plays the part of the host app inside the game's own world: calls from the game arrive by method
 * name, show or hide views on a canvas of their own, and are answered with messages through
 * HostBridge. The views are built once in Awake and afterwards only switched on and off and
 * reordered, so their active flags and sibling order are the state that showing, the back key and
 * the timers share. Update drives what takes time: the ad SDK's start, the wait for the
 * interstitial's close button and the video's countdown.
 */
#include "engine/host_sim/simulated_host.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"

namespace engine {

namespace {

// The card's close button never shrinks past this: a button too small to press would leave the
// player no way out of the ad.
constexpr float MIN_CLOSE_SCALE = 0.5f;
// With the interstitial's close button 84 units wide, the two limits keep it between 42 and 168
// units.
constexpr float MAX_CLOSE_SCALE = 2.0f;

// Takes 0xRRGGBB: the shift makes room for a low byte, so 0xFF8A3D becomes 0xFF8A3DFF, and the
// alpha is then set from the float.
Color Hex(uint32_t rgb, float alpha = 1) {
  Color c = Color::FromHex((rgb << 8) | 0xFF);
  c.a = alpha;
  return c;
}

// `go` must have been created with TransformKind::Rect, as its RectTransform is used unchecked.
// Anchors {0, 0} to {1, 1} with a zero size fill the parent; equal anchors make `size` the size
// itself.
RectTransform* Place(GameObject* go, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position,
                     Vector2 size) {
  auto* rect = go->GetComponent<RectTransform>();
  rect->anchorMin = anchorMin;
  rect->anchorMax = anchorMax;
  rect->pivot = pivot;
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return rect;
}

// A child widget object centred in `parent` at `position` (canvas units, from the centre).
GameObject* Child(GameObject* parent, const char* name, Vector2 position, Vector2 size) {
  GameObject* go = GameObject::Create(name, parent->transform(), TransformKind::Rect);
  Place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  return go;
}

// Presses are off by default so that decoration does not catch what is meant for the card or
// button under it.
Image* AddImage(GameObject* go, Color color, bool takesPresses = false) {
  auto* image = go->AddComponent<Image>();
  image->color = color;
  image->raycastTarget = takesPresses;
  return image;
}

Text* AddLabel(GameObject* parent, const char* name, const std::string& text, int fontSize, Color color,
               Vector2 position, Vector2 size, TextAnchor alignment = TextAnchor::MiddleCenter, bool bold = false) {
  auto* label = Child(parent, name, position, size)->AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->alignment = alignment;
  label->bold = bold;
  label->raycastTarget = false;
  return label;
}

// The image takes the presses, and the text is a child named "Label" that lets them through. Awake
// finds the video's close label by that name, so the two must stay the same.
Button* AddButton(GameObject* parent, const char* name, const std::string& text, Color color, Vector2 position,
                  Vector2 size, int fontSize = 44) {
  GameObject* go = Child(parent, name, position, size);
  AddImage(go, color, true);
  auto* button = go->AddComponent<Button>();
  AddLabel(go, "Label", text, fontSize, Color::white(), {0, 0}, size, TextAnchor::MiddleCenter, true);
  return button;
}

// The small "广告" badge every ad carries.
void AddAdBadge(GameObject* parent, Vector2 position) {
  GameObject* badge = Child(parent, "AdBadge", position, {110, 60});
  AddImage(badge, Hex(0x000000, 0.5f));
  AddLabel(badge, "Label", "广告", 36, Color::white(), {0, 0}, {110, 60}, TextAnchor::MiddleCenter, true);
}

}  // namespace

// ---- the peer ----

std::shared_ptr<SimulatedHost> SimulatedHost::Install(SimulatedHostOptions options) {
  GameObject* go = GameObject::Create(SimulatedHostScreen::OBJECT_NAME, nullptr, TransformKind::Rect);
  // Keeps the screen across scene loads, so an open ad or a running countdown is not lost when the
  // game changes scene.
  DontDestroyOnLoad(go);
  auto* canvas = go->AddComponent<Canvas>();
  canvas->sortingOrder = SimulatedHostScreen::SORTING_ORDER;
  auto* scaler = go->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {1080, 1920};
  scaler->matchWidthOrHeight = 0.5f;
  auto* screen = go->AddComponent<SimulatedHostScreen>();
  screen->options = std::move(options);
  auto host = std::make_shared<SimulatedHost>();
  // Set before the bridge learns of the host, so that no call can come through while the screen is
  // still empty.
  host->screen_ = screen;
  World::Current().System<HostBridge>().SetPeer(host);
  Log::Info("simulated host installed: ad SDK ready in {:.1f} s, videos of {:.0f} s", screen->options.adSdkStartSeconds,
            screen->options.videoSeconds);
  return host;
}

SimulatedHostScreen* SimulatedHost::screen() const { return screen_.get(); }

void SimulatedHost::Call(const std::string& method, const std::vector<std::string>& args) {
  if (SimulatedHostScreen* s = screen_.get())
    s->OnHostCall(method, args);
  else
    Log::Warning("simulated host: its screen is gone; \"{}\" dropped", method);
}

// ---- the screen ----

GameObject* SimulatedHostScreen::MakeView(const char* name, bool modal) {
  // A view without an Image of its own counts as a banner: Show and TopModalView tell modal views
  // by that component alone. Any picture for a non-modal view therefore belongs on a child, never
  // on the view itself.
  GameObject* view = GameObject::Create(name, transform(), TransformKind::Rect);
  Place(view, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  if (modal) AddImage(view, Hex(0x000000, 0.62f), true);  // the shade takes every press beneath; marks it modal
  view->SetActive(false);
  return view;
}

// Goes from the last sibling to the first because later siblings lie on top. With the interstitial
// and the login both open, the login is returned; with only banners up, the result is null.
GameObject* SimulatedHostScreen::TopModalView() const {
  const auto& views = transform()->children();
  for (auto it = views.rbegin(); it != views.rend(); ++it) {
    GameObject* view = (*it)->gameObject();
    if (view->activeSelf() && view->GetComponent<Image>()) return view;  // the shade marks a modal view
  }
  return nullptr;
}

// The key taker captures `this`, so it must not outlive the screen. The world itself may already
// be gone here, hence CurrentOrNull.
void SimulatedHostScreen::OnDestroy() {
  if (World* w = World::CurrentOrNull()) w->input().keyTaker = nullptr;
}

// Runs a little after the press, so the top view is looked up again; if none is left, no branch
// matches. While the interstitial's close button is still hidden, the key is used up without
// effect.
void SimulatedHostScreen::AnswerBackKey() {
  GameObject* top = TopModalView();
  if (top == video_)
    CloseVideo();  // as its close button: a video not watched to the end grants nothing
  else if (top == interstitial_ && interClose_->gameObject()->activeSelf())
    Hide(interstitial_);  // only once its close button shows
  else if (top == login_ || top == agreement_)
    Hide(top);
}

void SimulatedHostScreen::Awake() {
  // While a modal view is up, the back key is the view's, as on the phone: the game never sees it.
  World::Current().input().keyTaker = [this](KeyCode key) {
    // Returning false leaves the key to the game: other keys always, and Escape when no modal view
    // is open.
    if (key != KeyCode::Escape || !TopModalView()) return false;
    // Only noted here; the next Update acts on it. Several presses before that Update count as
    // one.
    backKeyPressed_ = true;
    return true;
  };
  // Banner strip along the bottom.
  banner_ = MakeView(BANNER, false);
  {
    // The name "Strip" is what ReportSafeArea looks for in both banner views.
    GameObject* strip = GameObject::Create("Strip", banner_->transform(), TransformKind::Rect);
    Place(strip, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 170});
    // The strip takes its own presses, while the view around it has no image, so the game stays
    // playable above the banner.
    AddImage(strip, Hex(0xFFF4DC), true);
    GameObject* logo = Child(strip, "Logo", {-400, 0}, {120, 120});
    Place(logo, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-400, 0}, {120, 120});
    AddImage(logo, Hex(0xFF8A3D));
    AddLabel(logo, "Label", "惠", 64, Color::white(), {0, 0}, {120, 120}, TextAnchor::MiddleCenter, true);
    AddLabel(strip, "Title", "横幅广告 · 每日好物低至五折", 42, Hex(0x3A2A14), {40, 24}, {620, 60},
             TextAnchor::MiddleLeft, true);
    AddLabel(strip, "Sub", "模拟宿主的广告位", 32, Hex(0x8A7356), {40, -32}, {620, 50}, TextAnchor::MiddleLeft);
    AddAdBadge(strip, {470, 48});
  }
  // The small banner: a narrower strip.
  smallBanner_ = MakeView(SMALL_BANNER, false);
  {
    GameObject* strip = GameObject::Create("Strip", smallBanner_->transform(), TransformKind::Rect);
    // Sits 12 units above the bottom edge, so its top is at 122 units, below the large banner's
    // 170.
    Place(strip, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 12}, {760, 110});
    AddImage(strip, Hex(0xDDEEFF), true);
    AddLabel(strip, "Title", "小横幅广告 · 模拟宿主", 38, Hex(0x1E3A5F), {0, 0}, {700, 110});
    AddAdBadge(strip, {320, 26});
  }
  // The large native card, above the banner.
  bigNative_ = MakeView(BIG_NATIVE, false);
  {
    GameObject* card = GameObject::Create("Card", bigNative_->transform(), TransformKind::Rect);
    // Starts at 200 units, which leaves 30 clear above the 170-unit banner when both are shown.
    Place(card, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 200}, {960, 520});
    AddImage(card, Hex(0xFFFFFF), true);
    GameObject* picture = Child(card, "Picture", {0, 40}, {900, 360});
    AddImage(picture, Hex(0x4CC38A));
    AddLabel(picture, "Label", "原生大图广告", 64, Color::white(), {0, 0}, {900, 360}, TextAnchor::MiddleCenter, true);
    AddLabel(card, "Sub", "模拟宿主的原生广告位", 34, Hex(0x555555), {0, -200}, {900, 60});
    AddAdBadge(card, {-420, 226});
    // This view is not modal, so the back key does not close it; this button or a hideNativeBigAd
    // call does.
    Button* close = AddButton(card, "Close", "×", Hex(0x000000, 0.45f), {430, 226}, {70, 70}, 48);
    close->onClick.AddListener([this] { Hide(bigNative_); });
  }
  // The native interstitial card.
  interstitial_ = MakeView(INTERSTITIAL, true);
  {
    GameObject* card = Child(interstitial_, "Card", {0, 40}, {860, 1120});
    AddImage(card, Hex(0xFFFFFF), true);
    GameObject* picture = Child(card, "Picture", {0, 150}, {780, 640});
    AddImage(picture, Hex(0x3D8BE0));
    AddLabel(picture, "Headline", "原生插屏广告", 76, Color::white(), {0, 60}, {760, 120}, TextAnchor::MiddleCenter,
             true);
    AddLabel(picture, "Line", "精选好物 · 限时特惠", 46, Hex(0xE8F1FF), {0, -60}, {760, 80});
    AddLabel(card, "Sub", "模拟宿主展示的原生插屏", 36, Hex(0x555555), {0, -250}, {780, 60});
    Button* cta = AddButton(card, "Action", "了解详情", Hex(0xFF8A3D), {0, -400}, {520, 120});
    cta->onClick.AddListener([] { Log::Info("simulated host: the interstitial's action was pressed"); });
    AddAdBadge(card, {-360, 510});
    // Kept in a member because ShowInterstitial scales and hides it for each showing, and Update
    // reveals it when the delay has run out.
    interClose_ = AddButton(card, "Close", "×", Hex(0x000000, 0.55f), {370, 510}, {84, 84}, 56);
    interClose_->onClick.AddListener([this] { Hide(interstitial_); });
  }
  // The rewarded video.
  video_ = MakeView(VIDEO, true);
  {
    GameObject* screen = GameObject::Create("Screen", video_->transform(), TransformKind::Rect);
    Place(screen, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    AddImage(screen, Hex(0x14161C), true);
    GameObject* frame = Child(screen, "Frame", {0, 120}, {960, 540});
    AddImage(frame, Hex(0x7A4FD8));
    AddLabel(frame, "Headline", "激励视频广告", 80, Color::white(), {0, 60}, {900, 120}, TextAnchor::MiddleCenter,
             true);
    AddLabel(frame, "Line", "模拟宿主正在播放视频", 44, Hex(0xE6DDFF), {0, -60}, {900, 80});
    GameObject* track = Child(screen, "Track", {0, -200}, {960, 24});
    AddImage(track, Hex(0x3A3D48));
    GameObject* bar = Child(track, "Progress", {0, 0}, {960, 24});
    Place(bar, {0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    videoProgress_ = AddImage(bar, Hex(0xFFC83D));
    // The bar keeps its full size and shows progress through fillAmount, which UpdateVideoLabels
    // sets between 0 and 1.
    videoProgress_->type = ImageType::Filled;
    videoProgress_->fillMethod = FillMethod::Horizontal;
    videoCountdown_ =
        AddLabel(screen, "Countdown", "", 120, Color::white(), {0, -380}, {600, 160}, TextAnchor::MiddleCenter, true);
    videoHint_ = AddLabel(screen, "Hint", "", 44, Hex(0xC8CCD8), {0, -520}, {960, 80});
    Button* close = AddButton(screen, "Close", "", Hex(0x000000, 0.6f), {0, 0}, {360, 110}, 40);
    // AddButton centres its button, so this one is moved: with anchor and pivot at {1, 1}, its top
    // right corner lies 40 units left of and 60 below the screen's.
    Place(close->gameObject(), {1, 1}, {1, 1}, {1, 1}, {-40, -60}, {360, 110});
    videoCloseLabel_ = close->gameObject()->transform()->Find("Label")->gameObject()->GetComponent<Text>();
    close->onClick.AddListener([this] { CloseVideo(); });
    AddAdBadge(screen, {-460, 880});
  }
  // The login dialog.
  login_ = MakeView(LOGIN, true);
  {
    GameObject* card = Child(login_, "Card", {0, 0}, {860, 700});
    AddImage(card, Hex(0xFFFFFF), true);
    AddLabel(card, "Title", "登录", 64, Hex(0x222222), {0, 250}, {780, 100}, TextAnchor::MiddleCenter, true);
    AddLabel(card, "Text", "使用宿主账号登录\n或以游客身份进入游戏", 40, Hex(0x555555), {0, 100}, {760, 150});
    Button* guest = AddButton(card, "Guest", "游客登录", Hex(0x3D8BE0), {0, -80}, {600, 120});
    guest->onClick.AddListener([this] {
      Log::Info("simulated host: logged in as a guest");
      Hide(login_);
    });
    Button* cancel = AddButton(card, "Cancel", "取消", Hex(0x9AA0AC), {0, -240}, {600, 110});
    cancel->onClick.AddListener([this] { Hide(login_); });
  }
  // The user agreement.
  agreement_ = MakeView(AGREEMENT, true);
  {
    GameObject* card = Child(agreement_, "Card", {0, 0}, {900, 1000});
    AddImage(card, Hex(0xFFFFFF), true);
    AddLabel(card, "Title", "用户协议与隐私政策", 60, Hex(0x222222), {0, 400}, {820, 100}, TextAnchor::MiddleCenter,
             true);
    AddLabel(card, "Body", options.agreementText, 38, Hex(0x444444), {0, 20}, {780, 600}, TextAnchor::UpperLeft);
    Button* agree = AddButton(card, "Agree", "同意并关闭", Hex(0x4CC38A), {0, -380}, {600, 120});
    agree->onClick.AddListener([this] { Hide(agreement_); });
  }
}

// A view covered by another still counts as shown; a name that matches no child gives false.
bool SimulatedHostScreen::IsShown(const char* view) const {
  Transform* child = transform()->Find(view);
  return child && child->gameObject()->activeSelf();
}

void SimulatedHostScreen::Show(GameObject* view) {
  // The latest modal view is on top, except that an ad card waits beneath an open login dialog
  // (the login comes first); banners stay beneath every modal view (made first).
  if (view->GetComponent<Image>()) {
    // Must come before the login's index is read. Say the interstitial is at 3 and an open login
    // at 5: moving the interstitial to the end drops the login to 4, and inserting at 4 pushes the
    // login back above it. Inserting at 5 straight away would leave the ad on top.
    view->transform()->SetAsLastSibling();
    if (view != login_ && login_->activeSelf())
      view->transform()->SetSiblingIndex(login_->transform()->GetSiblingIndex());
  }
  view->SetActive(true);
}

// Tells the game nothing; a video has to end through CloseVideo, which sends its result.
void SimulatedHostScreen::Hide(GameObject* view) { view->SetActive(false); }

// As the phone's activity does: the top of the highest banner strip shown, as a part of the
// screen's height.
void SimulatedHostScreen::ReportSafeArea() {
  // A strip switched on just now may not be laid out yet, and its corners are read right below.
  Canvas::ForceUpdateCanvases();
  float top = 0;
  for (GameObject* view : {banner_, smallBanner_}) {
    if (!view || !view->activeSelf()) continue;
    Transform* strip = view->transform()->Find("Strip");
    auto* rect = strip ? dynamic_cast<RectTransform*>(strip) : nullptr;
    if (!rect) continue;
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Corner 1 is the top left one. The larger top wins, so with both banners up the large one
    // decides.
    top = std::max(top, corners[1].y);
  }
  const float height = static_cast<float>(World::Current().backend().ScreenHeight());
  // On a 1080 by 1920 screen the large banner gives 170 / 1920, about 0.089, and the small one 122
  // / 1920, about 0.064. With no banner shown 0 is reported, which takes back the earlier value; a
  // zero height also gives 0 instead of a division by zero.
  World::Current().System<HostBridge>().ReportSafeAreaBottom(height > 0 ? top / height : 0);
}

void SimulatedHostScreen::Send(const std::string& method) {
  World::Current().System<HostBridge>().DeliverMessage(options.gameObject, method);
}

// The arguments are only logged; the method name alone decides what happens.
void SimulatedHostScreen::OnHostCall(const std::string& method, const std::vector<std::string>& args) {
  Log::Info("simulated host: {}({})", method, fmt::join(args, ", "));
  if (method == "ShowTemplateBanner")
    Show(banner_);
  else if (method == "HideTemplateBanner")
    Hide(banner_);
  else if (method == "showBanner")
    Show(smallBanner_);
  else if (method == "hideBanner")
    Hide(smallBanner_);
  // A second chain, so that the report measures the strips after they were switched. A new banner
  // method has to be added to both chains, or it ends in the warning below.
  if (method == "ShowTemplateBanner" || method == "HideTemplateBanner" || method == "showBanner" ||
      method == "hideBanner")
    ReportSafeArea();
  else if (method == "showNativeBigAd")
    Show(bigNative_);
  else if (method == "hideNativeBigAd")
    Hide(bigNative_);
  else if (method == "ShowTemplateInter" || method == "showNativeInterAd222")
    ShowInterstitial();
  else if (method == "HideTemplateInter")
    Hide(interstitial_);
  else if (method == "showVideoAd")
    StartVideo();
  else if (method == "doLogin")
    Show(login_);
  else if (method == "showAgreedmentView")
    Show(agreement_);
  else
    Log::Warning("simulated host: unknown method \"{}\"", method);
}

void SimulatedHostScreen::ShowInterstitial() {
  // The game says how long the close button waits and how large it is.
  HostBridge& bridge = World::Current().System<HostBridge>();
  std::optional<std::string> delay = bridge.Ask(options.gameObject, "GetDelayTime");
  std::optional<std::string> scale = bridge.Ask(options.gameObject, "GetScale");
  // The game answers in milliseconds: "1500" gives 1.5 s. No answer or a negative one gives no
  // wait.
  interCloseIn_ = delay ? std::max(0.0, std::stod(*delay) / 1000.0) : 0.0;
  float handed = scale ? std::stof(*scale) : 1.0f;
  // A scale of 0.2 becomes 0.5 and one of 3 becomes 2; without an answer it is 1.
  interCloseScale_ = std::clamp(handed, MIN_CLOSE_SCALE, MAX_CLOSE_SCALE);
  if (interCloseScale_ != handed)
    Log::Info("simulated host: close button scale {} taken as {} so it can be pressed", handed, interCloseScale_);
  interClose_->transform()->localScale = Vector3::one() * interCloseScale_;
  // Set on each showing, because the button is still visible from the last time its delay ran out.
  interClose_->gameObject()->SetActive(interCloseIn_ <= 0);
  Show(interstitial_);
}

void SimulatedHostScreen::StartVideo() {
  // The video cut short gets its failure message before the countdown is reset, so the game is not
  // left waiting for its result.
  if (video_->activeSelf()) {
    Log::Info("simulated host: a new video cuts the running one short");
    Send("VideoFailCallBack");
  }
  videoLeft_ = options.videoSeconds;
  // Done before the view appears, so the last video's texts do not flash up.
  UpdateVideoLabels();
  Show(video_);
}

void SimulatedHostScreen::CloseVideo() {
  // Keeps a second close from sending a second result.
  if (!video_->activeSelf()) return;
  // Hidden before the message goes out: if the game asks for another video while handling it,
  // StartVideo must not find this one still active, and a later Hide would close the new one.
  Hide(video_);
  Send(videoLeft_ <= 0 ? "VideoSuccessCallBack" : "VideoFailCallBack");
}

void SimulatedHostScreen::UpdateVideoLabels() {
  bool watched = videoLeft_ <= 0;
  // Rounded up, so 14.2 s left reads 15 and the countdown shows at least 1 until the tick replaces
  // it.
  videoCountdown_->text = watched ? "✓" : fmt::format("{}", static_cast<int>(std::ceil(videoLeft_)));
  videoHint_->text = watched ? "奖励已可领取" : "看完视频即可获得奖励，中途关闭没有奖励";
  videoCloseLabel_->text = watched ? "领取奖励" : "关闭广告";
  // The lower bound avoids dividing by zero: a video of 0 s counts as watched at once, with a full
  // bar. With 6 of 15 s left the bar stands at 0.6.
  double total = std::max(options.videoSeconds, 1e-6);
  videoProgress_->fillAmount = static_cast<float>(std::clamp(1.0 - videoLeft_ / total, 0.0, 1.0));
}

void SimulatedHostScreen::Update() {
  // Reads and clears the flag in one step, so one press closes one view.
  if (std::exchange(backKeyPressed_, false)) AnswerBackKey();
  // Unscaled, so ads and the SDK's start go on while the game is paused at time scale 0.
  double dt = Time::unscaledDeltaTime();
  sinceStart_ += dt;
  // The flag makes the message go out once, in the first Update at or past the set time.
  if (!adSdkReady_ && sinceStart_ >= options.adSdkStartSeconds) {
    adSdkReady_ = true;
    Send("AdInitCallBack");
  }
  if (TopModalView() == interstitial_ && interCloseIn_ > 0) {  // its delay runs while it is seen
    interCloseIn_ -= dt;
    if (interCloseIn_ <= 0) interClose_->gameObject()->SetActive(true);
  }
  // Unlike the interstitial's delay, this runs even beneath an open login dialog. Stopping at
  // exactly 0 gives the labels one last refresh to "watched"; the view then stays until it is
  // closed, which is when the reward message is sent.
  if (video_->activeSelf() && videoLeft_ > 0) {
    videoLeft_ = std::max(0.0, videoLeft_ - dt);
    UpdateVideoLabels();
  }
}

// RegisterEngineTypes calls this through its own declaration, not a header, so name and signature
// must match there.
void RegisterSimulatedHostTypes() { Register<SimulatedHostScreen>("SimulatedHostScreen"); }

}  // namespace engine
