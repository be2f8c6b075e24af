/*
 * Turns the LOGFONT selected into a DC into a shared RealizedFont at the DC's device size.
 * RealizeFont normalizes the record and scales its height and width by the mapping. It then looks
 * the result up in a process-wide cache under a mutex before opening a face through the face
 * table's family mapping. A realized font decodes UTF-16 units into characters and measures them,
 * choosing for each character between the primary face and a CJK fallback that is opened on first
 * need. The scale helpers convert text lengths between device pixels and logical units.
 */
#include "platform/gdi/text/RealizedFont.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "platform/gdi/text/FaceTable.h"

namespace zurerer::gdi::text {

namespace {

// The cache of realized fonts is emptied when it grows past this many fonts.
constexpr std::size_t kRealizedMaxFonts = 64;
// The cell height of a font whose LOGFONT height is 0.
constexpr int kRealizedDefaultCell = 16;

std::u16string RealizedFaceName(const LOGFONTW& lf) {
  std::size_t n = 0;
  while (n < LF_FACESIZE && lf.lfFaceName[n]) ++n;
  return std::u16string(lf.lfFaceName, n);
}

int RealizedClamp(double v) {
  // Rounded device sizes are clamped to plus or minus kMaxFontPixels.
  return static_cast<int>(std::clamp(std::lround(v), -static_cast<long>(kMaxFontPixels),
                                     static_cast<long>(kMaxFontPixels)));
}

}  // namespace

RealizedFont::RealizedFont(const LOGFONTW& logFont, std::shared_ptr<ScaledFace> primary)
    : logFont_(logFont), primary_(std::move(primary)) {
  // The escapement is brought into 0..3599 for negative values too: -900 gives 2700.
  escapement_ = ((logFont.lfEscapement % 3600) + 3600) % 3600;
}

const ScaledFace& RealizedFont::FaceFor(char32_t c) const {
  // The common case checks the primary face without taking the lock.
  if (primary_->HasGlyph(c)) return *primary_;
  std::lock_guard<std::mutex> lock(fallbackLock_);
  // The fallback is looked up once per font, even when it can't be opened, and never for a font
  // whose primary face is already the CJK family.
  if (!fallbackTried_) {
    fallbackTried_ = true;
    if (primary_->Family() != kCjkFamily) fallback_ = primary_->Sibling(kCjkFamily);
  }
  if (fallback_ && fallback_->HasGlyph(c)) return *fallback_;
  return *primary_;
}

std::vector<char32_t> RealizedFont::UnitChars(const char16_t* text, int count) {
  std::vector<char32_t> chars(static_cast<std::size_t>(std::max(count, 0)), 0);
  for (int i = 0; i < count; ++i) {
    char16_t u = text[i];
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < count && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      // A pair is decoded at its first unit and the second unit keeps 0; a high unit 0xD800
      // followed by a low unit 0xDC00 gives 0x10000.
      chars[i] = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else {
      chars[i] = u;
    }
  }
  return chars;
}

std::vector<int> RealizedFont::UnitAdvances(const char16_t* text, int count) const {
  std::vector<char32_t> chars = UnitChars(text, count);
  std::vector<int> advances(chars.size(), 0);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    // The second unit of a pair keeps advance 0, so sums over a pair count its width once.
    bool secondHalf = i > 0 && chars[i] == 0 && chars[i - 1] >= 0x10000;
    if (!secondHalf) advances[i] = FaceFor(chars[i]).Advance(chars[i]);
  }
  return advances;
}

double TextScaleX(const DcState& s) {
  // In MM_TEXT, or with a zero window extent, logical and device units are equal. Otherwise the
  // ratio's magnitude is used, so a flipped axis still scales by a positive factor: a viewport of
  // 200 over a window of 100 gives 2.
  if (s.mapMode == MM_TEXT || s.windowExt.cx == 0) return 1;
  double scale = std::fabs(static_cast<double>(s.viewportExt.cx) / s.windowExt.cx);
  return scale > 0 ? scale : 1;
}

double TextScaleY(const DcState& s) {
  if (s.mapMode == MM_TEXT || s.windowExt.cy == 0) return 1;
  double scale = std::fabs(static_cast<double>(s.viewportExt.cy) / s.windowExt.cy);
  return scale > 0 ? scale : 1;
}

// Rounds to the nearest unit: 15 device pixels at scale 2 give 8.
int TextToLogical(double device, double scale) { return static_cast<int>(std::lround(device / scale)); }

std::shared_ptr<RealizedFont> RealizeFont(const DeviceContext& dc) {
  if (!dc.state.fontData) return nullptr;
  LOGFONTW lf;
  std::memset(&lf, 0, sizeof lf);
  const LOGFONTW& given = dc.state.fontData->logFont;
  // Only the fields before the face name are copied and the rest is zeroed, so bytes past the
  // name's NUL never vary and equal LOGFONTs give equal cache keys.
  std::memcpy(&lf, &given, offsetof(LOGFONTW, lfFaceName));
  std::u16string face = RealizedFaceName(given);
  std::copy(face.begin(), face.end(), lf.lfFaceName);

  // Height 0 takes the default cell. Otherwise the logical height is scaled and clamped, keeping
  // its sign, and a nonzero height that rounds to 0 becomes -1 rather than 0.
  int height = given.lfHeight == 0 ? kRealizedDefaultCell : RealizedClamp(given.lfHeight * TextScaleY(dc.state));
  if (height == 0) height = -1;
  int width = RealizedClamp(given.lfWidth * TextScaleX(dc.state));

  // The key is the normalized record's bytes followed by the device height and width.
  std::string key(reinterpret_cast<const char*>(&lf), sizeof lf);
  key.append(reinterpret_cast<const char*>(&height), sizeof height);
  key.append(reinterpret_cast<const char*>(&width), sizeof width);

  static std::mutex lock;
  static std::map<std::string, std::shared_ptr<RealizedFont>> cache;
  std::lock_guard<std::mutex> guard(lock);
  auto found = cache.find(key);
  if (found != cache.end()) return found->second;

  FaceRequest request;
  request.family = MappedFamily(face);
  request.weight = lf.lfWeight <= 0 ? FW_NORMAL : std::min<LONG>(lf.lfWeight, 1000);
  request.italic = lf.lfItalic != 0;
  auto primary = ScaledFace::Open(request, height, width);
  // A face that can't be opened is not cached, so a later call tries again.
  if (!primary) return nullptr;
  // When 64 fonts are cached, the whole cache is emptied before adding; fonts already handed out
  // stay alive through their shared pointers.
  if (cache.size() >= kRealizedMaxFonts) cache.clear();
  auto font = std::make_shared<RealizedFont>(lf, std::move(primary));
  cache.emplace(std::move(key), font);
  return font;
}

}  // namespace zurerer::gdi::text
