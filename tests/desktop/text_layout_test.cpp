// Line breaking of the desktop text layout: Chinese text wraps between characters, but closing
// punctuation never starts a line and opening punctuation never ends one, at any wrap width.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/sdl/gl_draw.h"
#include "engine/ui/text.h"

using namespace engine;

namespace {

// Decodes the UTF-8 character at the start of s, which must be non-empty and well formed. The lead
// byte's high bits give the number of continuation bytes, and each of those adds six bits. For "，"
// (EF BC 8C) extra is 2, the lead gives F, and the steps reach 3FC and then FF0C.
uint32_t FirstCodePoint(const std::string& s) {
  auto c = static_cast<unsigned char>(s[0]);
  if (c < 0x80) return c;
  int extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : 3;
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[k]) & 0x3F);
  return cp;
}

// Steps back over continuation bytes (10xxxxxx) to the last character's lead byte. An empty string
// would make the start index wrap around.
uint32_t LastCodePointOf(const std::string& s) {
  size_t start = s.size() - 1;
  while (start > 0 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
  return FirstCodePoint(s.substr(start));
}

TEST(TextLayout, ClosingPunctuationNeverStartsALineNorOpeningOneEndsIt) {
  TextRenderer text;
  if (!text.available()) GTEST_SKIP() << "no font";
  const std::string samples[] = {
      "启动时游戏会从配置服务读取一份开关文件，并查询所在地区是否需要减少广告；请求中只有应用代号和时间戳，不含任何个人"
      "信息。",
      "广告与登录由手机上的宿主应用提供（遵循其各自的隐私政策），如有疑问，请通过“应用商店”页面联系我们。",
      "Pocket Duo 尊重并保护你的隐私。使用魔术棒可以转化出更多同类货物！"};
  TextStyle style;
  style.pixelSize = 30;
  for (const std::string& sample : samples) {
    int wrapped = 0;
    // 121 widths, from twice the pixel size up, move the breaks across many positions in each
    // sample.
    for (int width = 60; width <= 900; width += 7) {
      style.wrapWidth = width;
      std::vector<std::string> lines = text.Lines(sample, style);
      wrapped += lines.size() > 1;
      std::string joined;
      for (size_t i = 0; i < lines.size(); ++i) {
        joined += lines[i];
        // Stops the test before the helpers below read a character from an empty line.
        ASSERT_FALSE(lines[i].empty()) << "width " << width << ", line " << i;
        // The first line is exempt, as no break precedes it; likewise the last line in the next
        // check.
        EXPECT_FALSE(i > 0 && IsClosingPunctuation(FirstCodePoint(lines[i])))
            << "width " << width << ": line " << i << " starts with closing punctuation: " << lines[i];
        EXPECT_FALSE(i + 1 < lines.size() && IsOpeningPunctuation(LastCodePointOf(lines[i])))
            << "width " << width << ": line " << i << " ends with opening punctuation: " << lines[i];
      }
      std::string unspaced = sample;
      std::erase(joined, ' ');  // a space where a line breaks is dropped
      std::erase(unspaced, ' ');
      EXPECT_EQ(joined, unspaced) << "width " << width << ": the lines lose or add text";
    }
    // Without enough wrapped layouts the punctuation checks would pass without testing a break.
    EXPECT_GT(wrapped, 50) << "the sample should wrap at most widths: " << sample;
  }
}

}  // namespace
