/*
 * Maps the face name of a LOGFONT to the family to open. A fixed table, compared without regard to
 * ASCII case, sends known names to the condensed, plain, serif, monospace or CJK family; any other
 * name passes through as UTF-8. It also names the family whose outlines draw the condensed face,
 * and decides which characters DrawTextW's layout may break lines around.
 */
#include "platform/gdi/text/FaceTable.h"

#include "platform/base/WideString.h"

namespace zurerer::gdi::text {

namespace {

struct FaceTableEntry {
  const char16_t* face;
  const char* family;
};

constexpr const char* kFaceCondensed = "DejaVu Sans Condensed";

// The first matching entry wins, and each name appears only once.
constexpr FaceTableEntry kFaceTable[] = {
    {u"Tahoma", kFaceCondensed},
    {u"MS Shell Dlg", kFaceCondensed},
    {u"MS Shell Dlg 2", kFaceCondensed},
    {u"MS Sans Serif", kFaceCondensed},
    {u"Microsoft Sans Serif", kFaceCondensed},
    {u"Segoe UI", kFaceCondensed},
    {u"System", kFaceCondensed},
    {u"Arial", "DejaVu Sans"},
    {u"Times New Roman", "DejaVu Serif"},
    {u"Courier New", "DejaVu Sans Mono"},
    {u"Courier", "DejaVu Sans Mono"},
    {u"Fixedsys", "DejaVu Sans Mono"},
    {u"Terminal", "DejaVu Sans Mono"},
    {u"SimSun", kCjkFamily},
    {u"NSimSun", kCjkFamily},
    {u"SimHei", kCjkFamily},
    {u"Microsoft YaHei", kCjkFamily},
    {u"\u5b8b\u4f53", kCjkFamily},          // SimSun
    {u"\u65b0\u5b8b\u4f53", kCjkFamily},    // NSimSun
    {u"\u9ed1\u4f53", kCjkFamily},          // SimHei
    {u"\u5fae\u8f6f\u96c5\u9ed1", kCjkFamily},  // Microsoft YaHei
};

}  // namespace

std::string MappedFamily(std::u16string_view face) {
  if (face.empty()) return "DejaVu Sans";
  // The view is copied so the comparison gets a NUL-terminated string.
  std::u16string name(face);
  for (const FaceTableEntry& entry : kFaceTable)
    if (_tcsicmp(name.c_str(), entry.face) == 0) return entry.family;
  return ToUtf8(face);
}

const char* HintedOutlineFamily(std::string_view family) {
  // Only the condensed family draws its glyphs from another family's outlines.
  return family == kFaceCondensed ? "DejaVu Sans" : nullptr;
}

// Supplementary code points match only when the caller has already combined a surrogate pair into
// one character.
bool IsIdeograph(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) ||    // radicals, CJK punctuation, kana, ideographs
         (c >= 0xAC00 && c <= 0xD7AF) ||    // hangul syllables
         (c >= 0xF900 && c <= 0xFAFF) ||    // compatibility ideographs
         (c >= 0xFF00 && c <= 0xFFEF) ||    // full-width forms
         (c >= 0x20000 && c <= 0x3FFFF);    // supplementary ideographs
}

}  // namespace zurerer::gdi::text
