// Helpers of the text-shape tests: a text shape with a caption, a memory DC with the shape's font,
// and the records of a metafile the shape drew into.
#pragma once

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFOStaticShape.h"
#include "canvas/shapes/FOPtr.h"
#include "framework/ui/CDC.h"
#include "platform/base/WideString.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/emf/EnhMetaFile.h"
#include "platform/gdi/text/Text.h"

// Readable CString values in test failures.
inline void PrintTo(const CString& text, std::ostream* out) { *out << '"' << zurerer::ToUtf8(static_cast<LPCWSTR>(text)) << '"'; }

namespace text_test {

using TextShapePtr = FOPtr<CFOStaticShape>;

inline void SetProp(CFODrawShape* shape, int id, int number, int type = CFOPropertyValue::TypeInt) {
  CFOPropertyValue value;
  value.m_nValue = number;
  value.m_bValue = number;
  value.m_crValue = static_cast<COLORREF>(number);
  value.m_nType = type;
  shape->SetPropValue(id, value);
}

inline void SetCaption(CFODrawShape* shape, const CString& text) {
  CFOPropertyValue value;
  value.m_strValue = text;
  value.m_nType = CFOPropertyValue::TypeString;
  shape->SetPropValue(P_ID_CAPTION, value);
}

inline TextShapePtr MakeText(const RECT& r, const CString& caption) {
  TextShapePtr shape(new CFOStaticShape);
  shape->Create(CRect(r), caption);
  return shape;
}

// A memory DC compatible with the screen with the shape's font selected.
class FontDC {
 public:
  explicit FontDC(CFOStaticShape* shape) {
    dc_.Attach(CreateCompatibleDC(nullptr));
    old_ = SelectObject(dc_.GetSafeHdc(), shape->GetCompProperties()->GetFont(dc_.GetSafeHdc()));
  }
  ~FontDC() {
    SelectObject(dc_.GetSafeHdc(), old_);
    dc_.DeleteDC();
  }
  CDC* operator->() { return &dc_; }
  CDC* get() { return &dc_; }
  HDC hdc() const { return dc_.GetSafeHdc(); }
  int Extent(const std::u16string& text) const {
    SIZE size{0, 0};
    GetTextExtentPoint32W(dc_.GetSafeHdc(), text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
  }
  TEXTMETRICW Metrics() const {
    TEXTMETRICW tm{};
    GetTextMetricsW(dc_.GetSafeHdc(), &tm);
    return tm;
  }

 private:
  CDC dc_;
  HGDIOBJ old_ = nullptr;
};

struct Record {
  DWORD type;
  std::vector<BYTE> bytes;  // the whole record
  LONG Long(std::size_t offset) const {
    LONG v;
    std::memcpy(&v, bytes.data() + offset, 4);
    return v;
  }
};

// Records of a metafile, in order.
inline std::vector<Record> Records(HENHMETAFILE metafile) {
  std::vector<BYTE> bits(GetEnhMetaFileBits(metafile, 0, nullptr));
  GetEnhMetaFileBits(metafile, static_cast<UINT>(bits.size()), bits.data());
  std::vector<Record> records;
  for (std::size_t at = 0; at + 8 <= bits.size();) {
    DWORD type, size;
    std::memcpy(&type, bits.data() + at, 4);
    std::memcpy(&size, bits.data() + at + 4, 4);
    if (size < 8 || at + size > bits.size()) break;
    records.push_back(Record{type, std::vector<BYTE>(bits.begin() + at, bits.begin() + at + size)});
    at += size;
  }
  return records;
}

constexpr DWORD kEmrEllipse = 42, kEmrExtCreateFont = 82, kEmrExtTextOut = 84;

}  // namespace text_test
