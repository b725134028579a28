#include "engine/backend/sdl/gl_draw.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/ui/text.h"

namespace engine {

// ---- programs and textures ----------------------------------------------------------------

static GLuint CompileShader(GLenum kind, const char* source) {
  GLuint s = glCreateShader(kind);
  const char* parts[] = {kGlslHeader, source};
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  return s;
}

// Logs why the shader did not compile; false when it did.
static bool LogCompileError(GLuint s, GLenum kind, const char* name) {
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (ok) return false;
  char log[2048];
  glGetShaderInfoLog(s, sizeof log, nullptr, log);
  Log::Error("shader {} ({}) did not compile: {}", name, kind == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
  return true;
}

LazyProgram::LazyProgram(std::string vertexSource, std::string fragmentSource, const char* name,
                         std::function<void(GLuint)> located)
    : vertex_(std::move(vertexSource)),
      fragment_(std::move(fragmentSource)),
      name_(name),
      located_(std::move(located)) {}

LazyProgram::~LazyProgram() {
  if (id_) glDeleteProgram(id_);
}

GLuint LazyProgram::Use() {
  if (!tried_) {
    tried_ = true;
    id_ = CompileProgram(vertex_.c_str(), fragment_.c_str(), name_);
    if (id_ && located_) located_(id_);
    vertex_ = fragment_ = {};
  }
  glUseProgram(id_);
  return id_;
}

GLuint CompileProgram(const char* vertexSource, const char* fragmentSource, const char* name) {
  // Compiled and linked before anything is asked of them: each question waits for the driver (in
  // the browser, for the GPU process), so a program that links costs one wait, not three.
  GLuint vs = CompileShader(GL_VERTEX_SHADER, vertexSource);
  GLuint fs = CompileShader(GL_FRAGMENT_SHADER, fragmentSource);
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    bool compileFailed = LogCompileError(vs, GL_VERTEX_SHADER, name);
    compileFailed = LogCompileError(fs, GL_FRAGMENT_SHADER, name) || compileFailed;
    if (!compileFailed) {
      char log[2048];
      glGetProgramInfoLog(p, sizeof log, nullptr, log);
      Log::Error("shader program {} did not link: {}", name, log);
    }
  }
  // Detached, the shaders are freed now: an attached one keeps its compiled form (about half a
  // megabyte each on a software renderer) for as long as the program lives.
  glDetachShader(p, vs);
  glDetachShader(p, fs);
  glDeleteShader(vs);
  glDeleteShader(fs);
  if (!ok) {
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

GLuint UploadTexture(const uint8_t* rgba, int width, int height, bool smooth, GLuint into) {
  // Premultiplied, and flipped so that v = 0 is the picture's bottom row.
  std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = rgba + static_cast<size_t>(height - 1 - y) * width * 4;
    uint8_t* dst = px.data() + static_cast<size_t>(y) * width * 4;
    for (int x = 0; x < width; ++x, src += 4, dst += 4) {
      unsigned a = src[3];
      dst[0] = static_cast<uint8_t>((src[0] * a + 127) / 255);
      dst[1] = static_cast<uint8_t>((src[1] * a + 127) / 255);
      dst[2] = static_cast<uint8_t>((src[2] * a + 127) / 255);
      dst[3] = static_cast<uint8_t>(a);
    }
  }
  GLuint t = into;
  if (!t) glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  // The filters first: under the default (mipmapped) one the driver lays out a whole mipmap chain
  // for the picture, a third more memory that no draw uses.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  return t;
}

StreamBuffer::StreamBuffer() { glGenBuffers(1, &id_); }
StreamBuffer::~StreamBuffer() { glDeleteBuffers(1, &id_); }

// Replaces the buffer's contents from offset 0 and leaves it bound. New storage is requested when
// the data does not fit, with half as much again to spare: 10000 bytes reserve 15000. It is also
// requested on a second fill in one frame, so that draws already issued keep reading the old
// storage.
void StreamBuffer::Fill(const void* data, size_t bytes) {
  glBindBuffer(GL_ARRAY_BUFFER, id_);
  if (bytes > capacity_ || filledThisFrame_) {
    capacity_ = std::max({bytes + bytes / 2, capacity_, size_t{4096}});
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  }
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
  filledThisFrame_ = true;
}

TextureCache::~TextureCache() {
  for (auto& [id, e] : entries_) glDeleteTextures(1, &e.name);
}

// Uploads on first use or when the revision has changed, and otherwise only marks the entry as
// used. Returns 0 for an empty picture or one with too few pixels; the revision is not recorded
// then, so the next call tries again.
GLuint TextureCache::Get(const Texture& texture) {
  if (texture.width <= 0 || texture.height <= 0) return 0;
  auto it = entries_.find(texture.id());
  if (it == entries_.end() || it->second.revision != texture.revision) {
    const std::vector<uint8_t>& px = texture.pixels();
    if (px.size() < static_cast<size_t>(texture.width) * texture.height * 4) return 0;
    if (it == entries_.end()) it = entries_.emplace(texture.id(), Entry{}).first;
    Entry& e = it->second;
    // A new entry's name is 0, so UploadTexture creates a texture; a changed picture passes its
    // old name and is refilled in place. `px` refers to the picture's own pixels, so the upload
    // must come before ReleasePixels.
    e.name =
        UploadTexture(px.data(), texture.width, texture.height, texture.filterMode == FilterMode::Bilinear, e.name);
    e.revision = texture.revision;
    texture.ReleasePixels();  // the driver holds them now; a picture decodes again if it is needed
  }
  it->second.lastUsed = frame_;
  return it->second.name;
}

// Call once per frame, as ages are counted in frames. A texture last used in frame 10 is deleted
// when the counter reaches 611; if it is wanted later, Get uploads it again.
void TextureCache::EndFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > 600) {
      glDeleteTextures(1, &it->second.name);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

// ---- text ---------------------------------------------------------------------------------

namespace {

const char* const kFontCandidates[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};
const char* const kEmojiCandidates[] = {
    "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
    "/usr/share/fonts/noto/NotoColorEmoji.ttf",
};
constexpr size_t kTextCacheSize = 256;
constexpr int kEmojiBitmapSize = 109;  // the size of the colour emoji font's bitmaps

// The font named by the environment variable `chosen` if that file exists (the web page names the
// fonts it ships), else the first of `paths` that exists.
std::string FirstExisting(const char* chosen, const char* const* paths, size_t n) {
  if (const char* file = std::getenv(chosen); file && *file && std::filesystem::exists(file)) return file;
  for (size_t i = 0; i < n; ++i)
    if (std::filesystem::exists(paths[i])) return paths[i];
  return {};
}

// Next code point of UTF-8 text at `i` (advanced); U+FFFD for a broken sequence.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
  // Needs i < s.size(). At least one byte is consumed even when the text is broken, so loops over
  // a string end. A byte that fails as a continuation is not consumed and starts the next code
  // point.
  unsigned char c = static_cast<unsigned char>(s[i++]);
  // The lead byte's high bits give the number of bytes that follow: 0xE4 >> 4 is 14, so two. A
  // stray continuation byte such as 0x80 matches none and gives -1.
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  if (extra < 0) return 0xFFFD;
  // The mask keeps the lead byte's payload bits. For E4 B8 AD it leaves 4, and the loop then
  // builds 0x138 and 0x4E2D.
  uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) >> 6) != 2) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

uint32_t LastCodePoint(const std::string& s) {
  size_t start = s.size();
  while (start > 0 && (static_cast<unsigned char>(s[start - 1]) & 0xC0) == 0x80) --start;
  if (start > 0) --start;
  return NextCodePoint(s, start);
}

// Tests the range only; callers also ask the emoji font whether it has the glyph.
bool IsEmojiRange(uint32_t cp) {
  return (cp >= 0x1F000 && cp <= 0x1FAFF) || (cp >= 0x2600 && cp <= 0x27BF) || (cp >= 0x2B00 && cp <= 0x2BFF) ||
         (cp >= 0x2300 && cp <= 0x23FF) || cp == 0x00A9 || cp == 0x00AE || cp == 0x203C || cp == 0x2049;
}
// Joiners, variation selectors, skin tones, keycaps and tags stay with the emoji before them.
bool IsEmojiJoiner(uint32_t cp) {
  return cp == 0x200D || cp == 0xFE0F || cp == 0xFE0E || cp == 0x20E3 || (cp >= 0x1F3FB && cp <= 0x1F3FF) ||
         (cp >= 0xE0020 && cp <= 0xE007F);
}
bool IsWide(uint32_t cp) {  // characters a line may break before or after (CJK, full-width)
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x3000 && cp <= 0x303F);
}

}  // namespace

// Text broken into lines, and each line into runs drawn with one font. Widths are in pixels of the
// finished picture, so emoji widths are already scaled. No lines at all means that no font could
// be opened; empty text still has one empty line.
struct TextRenderer::Layout {
  struct Run {
    std::string text;
    bool emoji = false;
    int width = 0;
  };
  struct Line {
    std::vector<Run> runs;
    int width = 0;
  };
  std::vector<Line> lines;
  int width = 0, lineHeight = 0, fontHeight = 0;
  float emojiScale = 1;
};

// A font file mapped into memory for as long as its face is open.
struct TextRenderer::FontFile {
  void* data;
  size_t size;
  FontFile(void* mapped, size_t bytes) : data(mapped), size(bytes) {}
  FontFile(const FontFile&) = delete;
  FontFile& operator=(const FontFile&) = delete;
  ~FontFile() {
#ifndef __EMSCRIPTEN__
    munmap(data, size);
#endif
  }
  // Drops the pages read so far from this process (they stay in the file cache): the face keeps
  // copies of what it needs, and the kernel maps tens of kilobytes around every page touched.
  void Release() {
#ifndef __EMSCRIPTEN__
    madvise(data, size, MADV_DONTNEED);
#endif
  }
};

TTF_Font* TextRenderer::OpenFont(const std::string& path, int pixelSize, std::unique_ptr<FontFile>& file) {
#ifndef __EMSCRIPTEN__
  // Mapped: the CJK and emoji fonts are megabytes, and SDL_ttf reading them through a file seeks
  // (a system call) for every table and glyph; mapped, these are reads of only the pages touched.
  if (int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
    struct stat st {};
    void* data = MAP_FAILED;
    if (fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size <= INT32_MAX)
      data = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    if (data != MAP_FAILED) {
      file = std::make_unique<FontFile>(data, static_cast<size_t>(st.st_size));
      TTF_Font* font = TTF_OpenFontRW(SDL_RWFromConstMem(data, static_cast<int>(st.st_size)), 1, pixelSize);
      if (!font) file.reset();
      return font;
    }
  }
#endif
  return TTF_OpenFont(path.c_str(), pixelSize);
}

TextRenderer::TextRenderer() = default;

TextRenderer::~TextRenderer() {
  // The list owns the textures, while byKey_ only points into it. Text with nothing to draw has no
  // texture.
  for (Cached& c : lru_)
    if (c.image.texture) glDeleteTextures(1, &c.image.texture);
  if (font_) TTF_CloseFont(font_);
  if (emoji_) TTF_CloseFont(emoji_);
}

bool TextRenderer::available() {
  if (!initialised_) {
    initialised_ = true;
    if (!TTF_WasInit() && TTF_Init() != 0) Log::Error("SDL_ttf could not start: {}", TTF_GetError());
    fontPath_ = FirstExisting("POCKETDUO_FONT", kFontCandidates, std::size(kFontCandidates));
    emojiPath_ = FirstExisting("POCKETDUO_EMOJI_FONT", kEmojiCandidates, std::size(kEmojiCandidates));
    if (fontPath_.empty()) Log::Error("no font found for text (install fonts-wqy-microhei)");
    if (emojiPath_.empty()) Log::Warning("no colour emoji font found (install fonts-noto-color-emoji)");
  }
  return !fontPath_.empty() && TTF_WasInit();
}

TTF_Font* TextRenderer::Font(int pixelSize, bool bold) {
  if (!available()) return nullptr;
  // One face for every size and weight: each open face of a CJK font holds its tables (some
  // hundreds of kilobytes), and text is only rasterised when a label is new.
  if (!font_ && !triedFont_) {
    triedFont_ = true;
    font_ = OpenFont(fontPath_, pixelSize, fontFile_);
    if (!font_) Log::Error("font {} did not open: {}", fontPath_, TTF_GetError());
    fontSize_ = pixelSize;
  }
  if (!font_) return nullptr;
  if (fontSize_ != pixelSize && TTF_SetFontSize(font_, pixelSize) == 0) fontSize_ = pixelSize;
  const int style = bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
  if (TTF_GetFontStyle(font_) != style) TTF_SetFontStyle(font_, style);
  return font_;
}

TTF_Font* TextRenderer::Emoji() {
  if (!triedEmoji_ && available() && !emojiPath_.empty()) {
    triedEmoji_ = true;
    emoji_ = OpenFont(emojiPath_, kEmojiBitmapSize, emojiFile_);
    if (!emoji_) Log::Warning("emoji font {} did not open: {}", emojiPath_, TTF_GetError());
  }
  return emoji_;
}

TextRenderer::Layout TextRenderer::LayoutText(const std::string& text, const TextStyle& style) {
  Layout out;
  laidOut_ = true;
  TTF_Font* font = Font(std::clamp(style.pixelSize, 4, 512), style.bold);
  if (!font) return out;
  TTF_Font* emoji = Emoji();
  out.fontHeight = TTF_FontHeight(font);
  out.lineHeight = TTF_FontLineSkip(font);
  if (emoji) out.emojiScale = static_cast<float>(out.fontHeight) * 0.92f / std::max(1, TTF_FontHeight(emoji));

  auto measure = [&](const Layout::Run& r) {
    int w = 0, h = 0;
    if (r.emoji) {
      TTF_SizeUTF8(emoji, r.text.c_str(), &w, &h);
      return static_cast<int>(std::lround(w * out.emojiScale));
    }
    TTF_SizeUTF8(font, r.text.c_str(), &w, &h);
    return w;
  };

  // Tokens: a word, one space, one wide character or one emoji (with its joiners), or a break.
  struct Token {
    std::string text;
    bool emoji = false, space = false, newline = false;
    int width = 0;
  };
  std::vector<Token> tokens;
  for (size_t i = 0; i < text.size();) {
    size_t start = i;
    uint32_t cp = NextCodePoint(text, i);
    if (cp == '\r') continue;
    if (cp == '\n') {
      tokens.push_back({"", false, false, true, 0});
      continue;
    }
    bool isEmoji = emoji && (IsEmojiRange(cp) || !TTF_GlyphIsProvided32(font, cp)) && TTF_GlyphIsProvided32(emoji, cp);
    if (isEmoji) {
      while (i < text.size()) {
        size_t at = i;
        uint32_t next = NextCodePoint(text, at);
        bool afterJoiner = i >= 3 && text.compare(i - 3, 3, "\xE2\x80\x8D") == 0;
        bool joins = IsEmojiJoiner(next) || afterJoiner;
        if (!joins) break;
        i = at;
      }
    }
    Token t;
    t.text = text.substr(start, i - start);
    t.emoji = isEmoji;
    t.space = cp == ' ';
    bool glue = !isEmoji && !t.space && !IsWide(cp);  // letters of one word stay together
    if (!tokens.empty() && !isEmoji && !t.space) {
      // Closing punctuation stays with what is before it; opening punctuation with what follows.
      Token& last = tokens.back();
      if (!last.newline && !last.space && !last.emoji && !last.text.empty() &&
          (IsClosingPunctuation(cp) || IsOpeningPunctuation(LastCodePoint(last.text)))) {
        last.text += t.text;
        continue;
      }
    }
    if (glue && !tokens.empty()) {
      Token& last = tokens.back();
      if (!last.emoji && !last.space && !last.newline && !last.text.empty()) {
        size_t k = 0;
        uint32_t lastFirst = NextCodePoint(last.text, k);
        if (!IsWide(lastFirst)) {
          last.text += t.text;
          continue;
        }
      }
    }
    tokens.push_back(std::move(t));
  }
  for (Token& t : tokens) t.width = t.newline ? 0 : measure({t.text, t.emoji, 0});

  // Lines: greedy breaking at token edges; spaces at a break are dropped.
  std::vector<std::vector<const Token*>> lines(1);
  int lineWidth = 0;
  for (const Token& t : tokens) {
    if (t.newline) {
      lines.emplace_back();
      lineWidth = 0;
      continue;
    }
    if (style.wrapWidth > 0 && lineWidth + t.width > style.wrapWidth && !lines.back().empty()) {
      lines.emplace_back();
      lineWidth = 0;
      if (t.space) continue;
    }
    lines.back().push_back(&t);
    lineWidth += t.width;
  }
  for (auto& tl : lines) {
    while (!tl.empty() && tl.back()->space) tl.pop_back();
    Layout::Line line;
    for (const Token* t : tl) {
      if (line.runs.empty() || line.runs.back().emoji != t->emoji) line.runs.push_back({"", t->emoji, 0});
      line.runs.back().text += t->text;
    }
    for (Layout::Run& r : line.runs) {
      r.width = measure(r);
      line.width += r.width;
    }
    out.width = std::max(out.width, line.width);
    out.lines.push_back(std::move(line));
  }
  return out;
}

std::vector<std::string> TextRenderer::Lines(const std::string& text, const TextStyle& style) {
  std::vector<std::string> out;
  for (const Layout::Line& line : LayoutText(text, style).lines) {
    std::string joined;
    for (const Layout::Run& run : line.runs) joined += run.text;
    out.push_back(std::move(joined));
  }
  return out;
}

SDL_Surface* TextRenderer::Rasterise(const Layout& layout, const TextStyle& style) {
  int height = layout.lineHeight * static_cast<int>(layout.lines.size() - 1) + layout.fontHeight;
  if (layout.width <= 0 || height <= 0) return nullptr;
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, layout.width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!dst) return nullptr;
  SDL_FillRect(dst, nullptr, 0);
  TTF_Font* font = Font(std::clamp(style.pixelSize, 4, 512), style.bold);
  SDL_Color fg{static_cast<Uint8>(Mathf::Clamp01(style.color.r) * 255),
               static_cast<Uint8>(Mathf::Clamp01(style.color.g) * 255),
               static_cast<Uint8>(Mathf::Clamp01(style.color.b) * 255), 255};
  int y = 0;
  for (const Layout::Line& line : layout.lines) {
    int x = style.align == TextAlign::Left     ? 0
            : style.align == TextAlign::Center ? (layout.width - line.width) / 2
                                               : layout.width - line.width;
    for (const Layout::Run& run : line.runs) {
      SDL_Surface* s = TTF_RenderUTF8_Blended(run.emoji ? emoji_ : font, run.text.c_str(),
                                              run.emoji ? SDL_Color{255, 255, 255, 255} : fg);
      if (s) {
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (conv) {
          SDL_SetSurfaceBlendMode(conv, SDL_BLENDMODE_BLEND);
          if (run.emoji) {
            int h = static_cast<int>(std::lround(conv->h * layout.emojiScale));
            SDL_Rect to{x, y + (layout.fontHeight - h) / 2, run.width, h};
            SDL_Rect clipped = to;
            if (to.y >= 0 && to.y + to.h <= dst->h && to.x + to.w <= dst->w)
              SDL_SoftStretchLinear(conv, nullptr, dst, &clipped);
            else
              SDL_BlitScaled(conv, nullptr, dst, &to);
          } else {
            SDL_Rect to{x, y, conv->w, conv->h};
            SDL_BlitSurface(conv, nullptr, dst, &to);
          }
          SDL_FreeSurface(conv);
        }
      }
      x += run.width;
    }
    y += layout.lineHeight;
  }
  // Setting the size empties the emoji face's glyph cache: its colour bitmaps (some 60 kB each)
  // would otherwise stay for the face's life, though a label is rasterised only once.
  if (emoji_ && std::any_of(layout.lines.begin(), layout.lines.end(), [](const Layout::Line& l) {
        return std::any_of(l.runs.begin(), l.runs.end(), [](const Layout::Run& r) { return r.emoji; });
      }))
    TTF_SetFontSize(emoji_, kEmojiBitmapSize);
  return dst;
}

// Lays the text out afresh on each call, without the cache. Text with no width still reports one
// font height, or 0 if there is no font.
Vector2 TextRenderer::Measure(const std::string& text, const TextStyle& style) {
  Layout l = LayoutText(text, style);
  if (l.lines.empty() || l.width == 0) return {0, static_cast<float>(l.fontHeight)};
  return {static_cast<float>(l.width),
          static_cast<float>(l.lineHeight * static_cast<int>(l.lines.size() - 1) + l.fontHeight)};
}

// Colours become bytes just as in Rasterise, so equal keys mean equal pixels.
TextRenderer::StyleKey TextRenderer::KeyOf(const TextStyle& style) {
  auto byte = [](float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255); };
  return {style.pixelSize,     style.wrapWidth,    static_cast<uint8_t>(style.align), style.bold, byte(style.color.r),
          byte(style.color.g), byte(style.color.b)};
}

uint64_t TextRenderer::HashOf(const std::string& text, const StyleKey& k) {
  uint64_t h = std::hash<std::string_view>{}(text);
  // The casts through uint32_t stop a negative wrap width from spreading its sign bits over the
  // pixel size in the upper half.
  uint64_t s = static_cast<uint64_t>(static_cast<uint32_t>(k.pixelSize)) << 32 ^ static_cast<uint32_t>(k.wrapWidth);
  s ^= static_cast<uint64_t>(k.align) << 8 ^ static_cast<uint64_t>(k.bold) << 12 ^ static_cast<uint64_t>(k.r) << 16 ^
       static_cast<uint64_t>(k.g) << 24 ^ static_cast<uint64_t>(k.b) << 40;
  return h ^ (s * 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2));
}

// May answer false for an emoji outside the listed ranges; that costs only a separate texture for
// each colour.
bool TextRenderer::ColourFree(const std::string& text) {
  TTF_Font* emoji = Emoji();
  if (!emoji || text.empty()) return false;
  for (size_t i = 0; i < text.size();) {
    uint32_t cp = NextCodePoint(text, i);
    if (IsEmojiJoiner(cp)) continue;
    if (!IsEmojiRange(cp) || !TTF_GlyphIsProvided32(emoji, cp)) return false;
  }
  return true;
}

const TextImage& TextRenderer::Get(const std::string& text, const TextStyle& requested) {
  // Emoji keep their own colours, so text of emoji alone looks the same in every text colour:
  // one texture serves them all (a fading label is not rasterised again every frame).
  TextStyle style = requested;
  if (ColourFree(text)) style.color = Color::white();
  // A hit costs a hash and a comparison, no allocation: labels are looked up every frame.
  const StyleKey styleKey = KeyOf(style);
  const uint64_t hash = HashOf(text, styleKey);
  if (auto it = byKey_.find(hash); it != byKey_.end() && it->second->text == text && it->second->style == styleKey) {
    lru_.splice(lru_.begin(), lru_, it->second);
    return it->second->image;
  }
  Cached c;
  c.hash = hash;
  c.text = text;
  c.style = styleKey;
  Layout layout = LayoutText(text, style);
  c.image.lineCount = static_cast<int>(layout.lines.size());
  if (SDL_Surface* s = Rasterise(layout, style)) {
    SDL_LockSurface(s);
    std::vector<uint8_t> rows(static_cast<size_t>(s->w) * s->h * 4);
    for (int r = 0; r < s->h; ++r)
      std::memcpy(rows.data() + static_cast<size_t>(r) * s->w * 4,
                  static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(r) * s->pitch, static_cast<size_t>(s->w) * 4);
    SDL_UnlockSurface(s);
    c.image.texture = UploadTexture(rows.data(), s->w, s->h, true);
    c.image.width = s->w;
    c.image.height = s->h;
    SDL_FreeSurface(s);
  }
  // Each new label drops the font pages it read: a frame that makes many (a level's first) would
  // otherwise hold all of theirs at its end, the kernel mapping tens of kilobytes around each.
  ReleaseFontPages();
  lru_.push_front(std::move(c));
  byKey_[hash] = lru_.begin();  // a colliding older entry stays in the list until it ages out
  while (lru_.size() > kTextCacheSize) {
    auto old = std::prev(lru_.end());
    if (old->image.texture) glDeleteTextures(1, &old->image.texture);
    if (auto it = byKey_.find(old->hash); it != byKey_.end() && it->second == old) byKey_.erase(it);
    lru_.pop_back();
  }
  return lru_.front().image;
}

void TextRenderer::ReleaseFontPages() {
  if (!std::exchange(laidOut_, false)) return;
  for (FontFile* file : {fontFile_.get(), emojiFile_.get()})
    if (file) file->Release();
}

void TextRenderer::EndFrame() { ReleaseFontPages(); }  // what text was only measured read

// ---- screen quads -------------------------------------------------------------------------

namespace {
const char* kQuadVertex = R"(layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aLocal;
layout(location = 4) in float aRadius;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vLocal;
out float vRadius;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vRadius = aRadius;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";
const char* kQuadFragment = R"(in vec2 vUv;
in vec4 vColor;
in vec4 vLocal;
in float vRadius;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
  vec4 c = texture(uTex, vUv) * vColor;
  if (vRadius > 0.0) {
    vec2 q = abs(vLocal.xy) - vLocal.zw + vRadius;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vRadius;
    c *= clamp(0.5 - d, 0.0, 1.0);
  }
  fragColor = c;
}
)";
Color Premultiply(Color c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }
}  // namespace

QuadBatch::QuadBatch() {
  program_ = CompileProgram(kQuadVertex, kQuadFragment, "screen quads");
  screenLoc_ = glGetUniformLocation(program_, "uScreen");
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.id());
  const GLsizei stride = sizeof(QuadVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, r)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, lx)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, radius)));
  glBindVertexArray(0);
  // Bilinear and 3 x 3 (no power of two), as most labels are: a software renderer compiles a
  // variant of a program for each kind of texture drawn with it (filter, power-of-two sides), and
  // each variant holds about half a megabyte.
  const std::vector<uint8_t> white(3 * 3 * 4, 255);
  white_ = UploadTexture(white.data(), 3, 3, true);
}

QuadBatch::~QuadBatch() {
  glDeleteProgram(program_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteTextures(1, &white_);
}

void QuadBatch::Begin(int width, int height) {
  // At least 1, because the vertex shader divides by the screen size.
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  vertices_.clear();
  commands_.clear();
  clips_.clear();
  clip_ = -1;
}

// Extends the last command while texture and clip are unchanged, otherwise starts a new one.
// Textures A, A, B, A make three draw calls, as sorting them would change what covers what.
// Vertices must come in threes.
void QuadBatch::Add(GLuint texture, const QuadVertex* v, size_t n) {
  if (!texture) texture = white_;
  if (commands_.empty() || commands_.back().texture != texture || commands_.back().clip != clip_)
    commands_.push_back({texture, clip_, static_cast<GLint>(vertices_.size()), 0});
  vertices_.insert(vertices_.end(), v, v + n);
  commands_.back().count += static_cast<GLsizei>(n);
}

QuadVertex QuadBatch::Vertex(float x, float y, float u, float v, Color p) const {
  return {x, y, u, v, p.r, p.g, p.b, p.a, 0, 0, 0, 0, 0};
}

void QuadBatch::DrawTexture(GLuint texture, Rect r, Color tint, Rect uv, float cornerRadius) {
  if (r.width <= 0 || r.height <= 0 || tint.a <= 0) return;
  Color p = Premultiply(tint);
  float hx = r.width / 2, hy = r.height / 2;
  // The radius is capped at half the shorter side: 50 on a 100×30 button becomes 15, giving round
  // ends.
  float rad = std::min({cornerRadius, hx, hy});
  auto vert = [&](float fx, float fy) {
    QuadVertex q = Vertex(r.x + fx * r.width, r.y + fy * r.height, uv.x + fx * uv.width, uv.y + fy * uv.height, p);
    q.lx = (fx - 0.5f) * r.width;
    q.ly = (fy - 0.5f) * r.height;
    q.hx = hx;
    q.hy = hy;
    q.radius = rad;
    return q;
  };
  QuadVertex a = vert(0, 0), b = vert(1, 0), c = vert(1, 1), d = vert(0, 1);
  const QuadVertex tri[6] = {a, b, c, a, c, d};
  Add(texture, tri, 6);
}

void QuadBatch::DrawRect(Rect r, Color c, float cornerRadius) { DrawTexture(white_, r, c, {0, 0, 1, 1}, cornerRadius); }

void QuadBatch::DrawGradient(Rect r, Color bottom, Color top) {
  const Color b = Premultiply(bottom), t = Premultiply(top);
  const QuadVertex v0 = Vertex(r.x, r.y, 0, 0, b), v1 = Vertex(r.x + r.width, r.y, 1, 0, b),
                   v2 = Vertex(r.x + r.width, r.y + r.height, 1, 1, t), v3 = Vertex(r.x, r.y + r.height, 0, 1, t);
  const QuadVertex tri[6] = {v0, v1, v2, v0, v2, v3};
  Add(white_, tri, 6);
}

// Corners must follow the outline, since the quad is split along the line from corner 0 to corner
// 2.
void QuadBatch::DrawQuad(GLuint texture, const Vector2 corners[4], const Vector2 uvs[4], Color tint) {
  if (tint.a <= 0) return;
  Color p = Premultiply(tint);
  QuadVertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = Vertex(corners[i].x, corners[i].y, uvs[i].x, uvs[i].y, p);
  const QuadVertex tri[6] = {v[0], v[1], v[2], v[0], v[2], v[3]};
  Add(texture, tri, 6);
}

// Draws a fan of triangles from the centre to the rectangle's edge. The texture stays in place as
// `fill` grows, because each edge point takes its uv from its position in the rectangle.
void QuadBatch::DrawRadial(GLuint texture, Rect r, Rect uv, Color tint, float fill, float startDegrees,
                           bool clockwise) {
  fill = Mathf::Clamp01(fill);
  if (fill <= 0 || tint.a <= 0) return;
  Color p = Premultiply(tint);
  Vector2 c = r.center();
  auto point = [&](float deg) {
    // Where a ray from the centre at this angle (0 up, clockwise) leaves the rectangle.
    float a = deg * Mathf::Deg2Rad;
    float dx = std::sin(a), dy = std::cos(a);
    // A ray parallel to an axis never meets the sides across it; the huge value lets the other
    // axis decide. In a 100×40 rectangle, 90 degrees gives sx = 50 and ends at the middle of the
    // right side.
    float sx = std::fabs(dx) > 1e-6f ? (r.width / 2) / std::fabs(dx) : 1e9f;
    float sy = std::fabs(dy) > 1e-6f ? (r.height / 2) / std::fabs(dy) : 1e9f;
    float s = std::min(sx, sy);
    Vector2 q{c.x + dx * s, c.y + dy * s};
    float fx = (q.x - r.x) / r.width, fy = (q.y - r.y) / r.height;
    return Vertex(q.x, q.y, uv.x + fx * uv.width, uv.y + fy * uv.height, p);
  };
  QuadVertex centre = Vertex(c.x, c.y, uv.x + uv.width / 2, uv.y + uv.height / 2, p);
  // A full turn takes 64 slices and a quarter 16, with at least 4 for small fills.
  const int steps = std::max(4, static_cast<int>(std::ceil(fill * 64)));
  const float sweep = fill * 360 * (clockwise ? 1 : -1);
  for (int i = 0; i < steps; ++i) {
    const QuadVertex tri[3] = {centre, point(startDegrees + sweep * i / steps),
                               point(startDegrees + sweep * (i + 1) / steps)};
    Add(texture, tri, 3);
  }
}

// Vertices are used as given, so their colours must already be premultiplied.
void QuadBatch::DrawTriangles(GLuint texture, const std::vector<QuadVertex>& vertices) {
  if (!vertices.empty()) Add(texture, vertices.data(), vertices.size());
}

// Commands are drawn later, so each keeps an index into the list of clips. A new clip replaces the
// current one and is not intersected with it.
void QuadBatch::SetClip(Rect r) {
  clip_ = static_cast<int>(clips_.size());
  clips_.push_back(r);
}

void QuadBatch::ClearClip() { clip_ = -1; }

// Draws what has been gathered and can be called mid-frame: the clips are kept, so the current
// index stays valid. Viewport and blending are not set here; the caller's blend mode must suit
// premultiplied colour.
void QuadBatch::Flush() {
  if (!vertices_.empty() && program_) {
    glUseProgram(program_);
    glUniform2f(screenLoc_, static_cast<float>(width_), static_cast<float>(height_));
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    vertexBuffer_.Fill(vertices_.data(), vertices_.size() * sizeof(QuadVertex));
    for (const Command& c : commands_) {
      if (c.clip < 0) {
        glDisable(GL_SCISSOR_TEST);
      } else {
        const Rect& r = clips_[static_cast<size_t>(c.clip)];
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(std::floor(r.x)), static_cast<GLint>(std::floor(r.y)),
                  static_cast<GLsizei>(std::ceil(r.width)), static_cast<GLsizei>(std::ceil(r.height)));
      }
      glBindTexture(GL_TEXTURE_2D, c.texture);
      glDrawArrays(GL_TRIANGLES, c.first, c.count);
    }
    // Left on, the scissor would also cut later draws and clears outside this batch.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
  }
  // Emptied even when the program failed to build, so the lists do not carry over.
  vertices_.clear();
  commands_.clear();
}

void QuadBatch::End() { Flush(); }

}  // namespace engine
