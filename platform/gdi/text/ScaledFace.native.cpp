// ScaledFace over fontconfig (which face) and FreeType (metrics, advances, one-bit glyphs).
#include "platform/gdi/text/ScaledFace.h"

#include "platform/gdi/text/FaceTable.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <numbers>
#include <unordered_map>

namespace zurerer::gdi::text {

namespace {

// Faces are never bigger than this many pixels per em, whatever a document asks for.
constexpr double kFaceMaxEm = 4096;
// The glyph cache of one face is emptied when it grows past this many images.
constexpr std::size_t kFaceMaxCachedGlyphs = 4096;

std::mutex& FaceLock() {
  static std::mutex lock;
  return lock;
}

// The FreeType library and fontconfig, started once; called with the lock held.
FT_Library FaceLibrary() {
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
    FcInit();
    return lib;
  }();
  return library;
}

}  // namespace

struct ScaledFace::Impl {
  FT_Face face = nullptr;
  // The face the glyph images come from when it is not `face` (see HintedOutlineFamily), drawn at
  // drawWidth times the em width.
  FT_Face drawFace = nullptr;
  double drawWidth = 1;
  FaceRequest request;
  std::string family;
  double emX = 1;
  double emY = 1;
  bool synthBold = false;
  bool synthItalic = false;
  int boldExtra = 0;
  FaceMetrics metrics;
  std::unordered_map<char32_t, int> advances;
  std::unordered_map<std::uint64_t, std::shared_ptr<const GlyphImage>> glyphs;

  ~Impl() {
    if (drawFace) FT_Done_Face(drawFace);
    if (face) FT_Done_Face(face);
  }
};

namespace {

// What fontconfig found for a request.
struct FaceFile {
  std::string path;
  int index = 0;
  int weight = FC_WEIGHT_REGULAR;
  int slant = FC_SLANT_ROMAN;
  std::string family;
};

// The best installed face for the request; false when fontconfig finds none. The lock is held.
bool FaceFind(const FaceRequest& request, FaceFile& found) {
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return false;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(request.family.c_str()));
  // When the family is not installed, the best match falls back to the plain sans face rather
  // than to whatever face happens to score first.
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans"));
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(std::clamp(request.weight, 1, 1000)));
  FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return false;
  FcChar8* file = nullptr;
  FcChar8* family = nullptr;
  bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
  if (ok) found.path = reinterpret_cast<const char*>(file);
  FcPatternGetInteger(match, FC_INDEX, 0, &found.index);
  FcPatternGetInteger(match, FC_WEIGHT, 0, &found.weight);
  FcPatternGetInteger(match, FC_SLANT, 0, &found.slant);
  // A face has several family names ("DejaVu Sans", "DejaVu Sans Condensed"): report the one
  // asked for when it is among them, else the first.
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
    const char* name = reinterpret_cast<const char*>(family);
    if (i == 0 || FcStrCmpIgnoreCase(family, reinterpret_cast<const FcChar8*>(request.family.c_str())) == 0)
      found.family = name;
  }
  FcPatternDestroy(match);
  return ok;
}

// Opens a scalable face from a file; null when FreeType cannot. The lock is held.
FT_Face FaceLoad(const FaceFile& file) {
  FT_Face face = nullptr;
  if (FT_New_Face(FaceLibrary(), file.path.c_str(), file.index, &face) != 0) return nullptr;
  if (!FT_IS_SCALABLE(face)) {
    FT_Done_Face(face);
    return nullptr;
  }
  return face;
}

// The average character width of a face in ems.
double FaceAverageEms(FT_Face face) {
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  double upem = face->units_per_EM > 0 ? face->units_per_EM : 2048;
  double avgUnits = os2 && os2->xAvgCharWidth > 0 ? os2->xAvgCharWidth : face->max_advance_width / 2.0;
  return avgUnits / upem;
}

// Finds and opens the face for the request, with the face its glyphs are drawn from when that is
// another; the lock is held.
std::unique_ptr<ScaledFace::Impl> FaceOpenMatch(const FaceRequest& request) {
  if (!FaceLibrary()) return nullptr;
  FaceFile file;
  if (!FaceFind(request, file)) return nullptr;
  auto impl = std::make_unique<ScaledFace::Impl>();
  impl->request = request;
  impl->family = file.family;
  impl->face = FaceLoad(file);
  if (!impl->face) return nullptr;
  impl->synthBold = request.weight >= 600 && FcWeightToOpenType(file.weight) < 600;
  impl->synthItalic = request.italic && file.slant == FC_SLANT_ROMAN;
  if (const char* outlines = HintedOutlineFamily(impl->family)) {
    FaceRequest drawRequest = request;
    drawRequest.family = outlines;
    FaceFile drawFile;
    // Only the very family, in the weight and slant of the face itself, may stand in for it.
    if (FaceFind(drawRequest, drawFile) && drawFile.family == outlines && drawFile.weight == file.weight &&
        drawFile.slant == file.slant) {
      impl->drawFace = FaceLoad(drawFile);
      if (impl->drawFace) impl->drawWidth = FaceAverageEms(impl->face) / FaceAverageEms(impl->drawFace);
    }
  }
  return impl;
}

// Sizes the face and derives its pixel metrics; the lock is held.
void FaceSetEm(ScaledFace::Impl& impl, double emX, double emY) {
  FT_Face face = impl.face;
  impl.emX = std::clamp(std::round(emX), 1.0, kFaceMaxEm);
  impl.emY = std::clamp(std::round(emY), 1.0, kFaceMaxEm);
  FT_Set_Char_Size(face, static_cast<FT_F26Dot6>(impl.emX * 64), static_cast<FT_F26Dot6>(impl.emY * 64), 72, 72);
  if (impl.drawFace)
    FT_Set_Char_Size(impl.drawFace, static_cast<FT_F26Dot6>(std::lround(impl.emX * impl.drawWidth * 64)),
                     static_cast<FT_F26Dot6>(impl.emY * 64), 72, 72);
  double upem = face->units_per_EM > 0 ? face->units_per_EM : 2048;
  double sy = impl.emY / upem;
  double sx = impl.emX / upem;
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
  double winAscent = os2 ? os2->usWinAscent : face->ascender;
  double winDescent = os2 ? os2->usWinDescent : -face->descender;
  double avgUnits = os2 && os2->xAvgCharWidth > 0 ? os2->xAvgCharWidth : face->max_advance_width / 2.0;
  FaceMetrics& m = impl.metrics;
  m.emHeight = static_cast<int>(impl.emY);
  m.ascent = static_cast<int>(std::lround(winAscent * sy));
  m.descent = static_cast<int>(std::lround(winDescent * sy));
  double gap = 0;
  if (hhea) gap = hhea->Line_Gap - ((winAscent + winDescent) - (hhea->Ascender - hhea->Descender));
  m.externalLeading = static_cast<int>(std::lround(std::max(0.0, gap) * sy));
  impl.boldExtra = impl.synthBold ? std::max(1, static_cast<int>(std::lround(impl.emY / 24))) : 0;
  m.avgCharWidth = static_cast<int>(std::lround(avgUnits * sx)) + impl.boldExtra;
  m.maxCharWidth = static_cast<int>(std::lround(face->max_advance_width * sx)) + impl.boldExtra;
  m.underlinePosition = static_cast<int>(std::lround(-face->underline_position * sy));
  m.underlineThickness = std::max(1, static_cast<int>(std::lround(face->underline_thickness * sy)));
  if (os2 && os2->yStrikeoutSize > 0) {
    m.strikeoutPosition = static_cast<int>(std::lround(os2->yStrikeoutPosition * sy));
    m.strikeoutThickness = std::max(1, static_cast<int>(std::lround(os2->yStrikeoutSize * sy)));
  } else {
    m.strikeoutPosition = static_cast<int>(std::lround(impl.emY * 0.3));
    m.strikeoutThickness = m.underlineThickness;
  }
  m.fixedPitch = FT_IS_FIXED_WIDTH(face);
  impl.advances.clear();
  impl.glyphs.clear();
}

std::int64_t FaceFixed(double v) { return static_cast<std::int64_t>(std::lround(v * 65536)); }

// The whole-pixel move (26.6) that centres a hinted glyph of the draw face on the ink of the face's
// own glyph, so that hints, which may widen a stem, do not shift it towards its neighbour. The
// lock is held.
FT_Pos FaceDrawShift(const ScaledFace::Impl& impl, char32_t c, const FT_Outline& hinted) {
  FT_Face own = impl.face;
  FT_Set_Transform(own, nullptr, nullptr);
  if (FT_Load_Glyph(own, FT_Get_Char_Index(own, c), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
      own->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
    return 0;
  FT_BBox mine, drawn;
  FT_Outline_Get_CBox(&own->glyph->outline, &mine);
  FT_Outline_Get_CBox(&hinted, &drawn);
  double centres = static_cast<double>(mine.xMin + mine.xMax - drawn.xMin - drawn.xMax) / 2;
  return static_cast<FT_Pos>(std::lround(centres / 64)) * 64;
}

}  // namespace

ScaledFace::ScaledFace(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

ScaledFace::~ScaledFace() {
  std::lock_guard<std::mutex> lock(FaceLock());
  impl_.reset();
}

std::shared_ptr<ScaledFace> ScaledFace::Open(const FaceRequest& request, int height, int width) {
  std::lock_guard<std::mutex> lock(FaceLock());
  auto impl = FaceOpenMatch(request);
  if (!impl) return nullptr;
  FT_Face face = impl->face;
  double upem = face->units_per_EM > 0 ? face->units_per_EM : 2048;
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  double cell = os2 ? os2->usWinAscent + os2->usWinDescent : face->ascender - face->descender;
  if (cell <= 0) cell = upem;
  double emY = height < 0 ? -static_cast<double>(height) : height * upem / cell;
  double avgUnits = os2 && os2->xAvgCharWidth > 0 ? os2->xAvgCharWidth : face->max_advance_width / 2.0;
  double emX = width == 0 || avgUnits <= 0 ? std::round(emY) : std::abs(width) * upem / avgUnits;
  FaceSetEm(*impl, emX, emY);
  return std::shared_ptr<ScaledFace>(new ScaledFace(std::move(impl)));
}

std::shared_ptr<ScaledFace> ScaledFace::Sibling(const std::string& family) const {
  std::lock_guard<std::mutex> lock(FaceLock());
  FaceRequest request = impl_->request;
  request.family = family;
  auto impl = FaceOpenMatch(request);
  if (!impl) return nullptr;
  FaceSetEm(*impl, impl_->emX, impl_->emY);
  return std::shared_ptr<ScaledFace>(new ScaledFace(std::move(impl)));
}

const FaceMetrics& ScaledFace::Metrics() const { return impl_->metrics; }

const std::string& ScaledFace::Family() const { return impl_->family; }

bool ScaledFace::HasGlyph(char32_t c) const {
  std::lock_guard<std::mutex> lock(FaceLock());
  return FT_Get_Char_Index(impl_->face, c) != 0;
}

int ScaledFace::Advance(char32_t c) const {
  std::lock_guard<std::mutex> lock(FaceLock());
  auto found = impl_->advances.find(c);
  if (found != impl_->advances.end()) return found->second;
  FT_Face face = impl_->face;
  int advance = 0;
  FT_Set_Transform(face, nullptr, nullptr);
  if (FT_Load_Glyph(face, FT_Get_Char_Index(face, c), FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP) == 0)
    advance = static_cast<int>((face->glyph->advance.x + 32) >> 6) + impl_->boldExtra;
  impl_->advances.emplace(c, advance);
  return advance;
}

std::shared_ptr<const GlyphImage> ScaledFace::Glyph(char32_t c, int escapement) const {
  std::lock_guard<std::mutex> lock(FaceLock());
  escapement = ((escapement % 3600) + 3600) % 3600;
  std::uint64_t key = (static_cast<std::uint64_t>(c) << 12) | static_cast<std::uint64_t>(escapement);
  auto found = impl_->glyphs.find(key);
  if (found != impl_->glyphs.end()) return found->second;
  if (impl_->glyphs.size() >= kFaceMaxCachedGlyphs) impl_->glyphs.clear();

  bool plain = escapement == 0 && !impl_->synthItalic;
  // Turned and slanted glyphs are not hinted, so the face's own outlines serve them as well.
  bool fromDrawFace = plain && impl_->drawFace && FT_Get_Char_Index(impl_->drawFace, c) != 0;
  FT_Face face = fromDrawFace ? impl_->drawFace : impl_->face;
  FT_Matrix matrix;
  if (!plain) {
    // Turn (counter-clockwise, y up) after slanting by a fifth of the height for a made-up italic.
    double a = escapement * std::numbers::pi / 1800;
    double shear = impl_->synthItalic ? 0.2 : 0;
    double cs = std::cos(a), sn = std::sin(a);
    matrix.xx = FaceFixed(cs);
    matrix.xy = FaceFixed(cs * shear - sn);
    matrix.yx = FaceFixed(sn);
    matrix.yy = FaceFixed(sn * shear + cs);
  }
  FT_Set_Transform(face, plain ? nullptr : &matrix, nullptr);
  FT_Int32 flags = FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP | (plain ? 0 : FT_LOAD_NO_HINTING);
  auto image = std::make_shared<GlyphImage>();
  FT_Error error = FT_Load_Glyph(face, FT_Get_Char_Index(face, c), flags);
  FT_Set_Transform(face, nullptr, nullptr);
  FT_GlyphSlot slot = face->glyph;
  if (error == 0 && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    if (fromDrawFace) FT_Outline_Translate(&slot->outline, FaceDrawShift(*impl_, c, slot->outline), 0);
    if (impl_->boldExtra > 0) FT_Outline_Embolden(&slot->outline, impl_->boldExtra * 64);
    error = FT_Render_Glyph(slot, FT_RENDER_MODE_MONO);
  }
  if (error == 0 && slot->bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
    const FT_Bitmap& bitmap = slot->bitmap;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
      const unsigned char* bits = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
      int y = static_cast<int>(row) - slot->bitmap_top;
      int start = -1;
      for (unsigned col = 0; col <= bitmap.width; ++col) {
        bool ink = col < bitmap.width && ((bits[col >> 3] >> (7 - (col & 7))) & 1);
        if (ink && start < 0) start = static_cast<int>(col);
        if (!ink && start >= 0) {
          image->push_back(GlyphRun{y, slot->bitmap_left + start, slot->bitmap_left + static_cast<int>(col)});
          start = -1;
        }
      }
    }
  }
  impl_->glyphs.emplace(key, image);
  return image;
}

}  // namespace zurerer::gdi::text
