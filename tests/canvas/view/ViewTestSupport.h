// A canvas view on the virtual desktop: a popup parent holding an 800x600 view bound to a board of
// 800x600 units, shapes made for it, the client pixels read back through a 32-bit DIB, and the same
// board painted straight into a memory DC for comparison.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <vector>

#include "canvas/boards/CFODataModel.h"
#include "canvas/boards/CFOFormProperties.h"
#include "canvas/boards/FOShapeAccess.h"
#include "canvas/shapes/CFOCompList.h"
#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFORectShape.h"
#include "canvas/shapes/FOPtr.h"
#include "canvas/view/CFODrawView.h"
#include "canvas/view/CanvasViewClasses.h"
#include "framework/ui/CBrush.h"
#include "framework/ui/CClientDC.h"
#include "framework/ui/CCmdUI.h"
#include "framework/ui/CDC.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/WindowTesting.h"

inline std::ostream& operator<<(std::ostream& os, const CRect& r) {
  return os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

namespace view_test {

namespace wt = zurerer::window::testing;

// A 32-bit top-down DIB behind a memory DC; pixels as 0x00RRGGBB.
class Pixels {
 public:
  Pixels(int width, int height) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    dc_.Attach(::CreateCompatibleDC(nullptr));
    void* raw = nullptr;
    bitmap_ = ::CreateDIBSection(dc_.m_hDC, &info, DIB_RGB_COLORS, &raw, nullptr, 0);
    bits_ = static_cast<std::uint32_t*>(raw);
    old_ = ::SelectObject(dc_.m_hDC, bitmap_);
  }
  ~Pixels() {
    ::SelectObject(dc_.m_hDC, old_);
    ::DeleteObject(bitmap_);
    ::DeleteDC(dc_.Detach());
  }
  Pixels(const Pixels&) = delete;
  Pixels& operator=(const Pixels&) = delete;

  CDC* dc() { return &dc_; }
  std::vector<std::uint32_t> Snapshot() const {
    std::vector<std::uint32_t> pixels(bits_, bits_ + static_cast<std::size_t>(width_) * height_);
    for (std::uint32_t& p : pixels) p &= 0x00FFFFFF;
    return pixels;
  }

 private:
  int width_, height_;
  CDC dc_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  std::uint32_t* bits_ = nullptr;
};

// The number of pixels that differ, and the first one.
inline testing::AssertionResult SamePixels(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b,
                                           int width) {
  if (a.size() != b.size()) return testing::AssertionFailure() << "sizes " << a.size() << " and " << b.size();
  int differ = 0, first = -1;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) {
      if (first < 0) first = static_cast<int>(i);
      ++differ;
    }
  }
  if (differ == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << differ << " pixels differ, first at (" << first % width << ","
                                     << first / width << "): " << std::hex << a[first] << " vs " << b[first];
}

class ViewTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterCanvasViewClasses(); }

  void SetUp() override {
    model_ = new CFODataModel;
    model_->SetCanvasRect(CRect(0, 0, 800, 600));
    ASSERT_TRUE(parent_.CreateEx(0, nullptr, u"board", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 740, nullptr, nullptr));
  }

  void TearDown() override {
    if (parent_.m_hWnd != nullptr) parent_.DestroyWindow();
    delete model_;
  }

  // The view, its window made with the given client size, bound to the board and shown.
  CFODrawView* MakeView(int width = 800, int height = 600, bool buffered = true) {
    view_ = new CFODrawView;
    view_->SetBuffered(buffered);
    EXPECT_TRUE(view_->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, width, height), &parent_, 1));
    view_->SetCurrentModel(model_);
    view_->OnInitialUpdate();
    wt::PumpMessages();
    return view_;
  }

  CFODrawShape* AddRect(const CRect& rect, COLORREF fill = RGB(255, 0, 0)) {
    FOPtr<CFORectShape> shape(new CFORectShape);
    shape->Create(rect, CString());
    CFOPropertyValue value;
    value.m_nType = CFOPropertyValue::TypeColor;
    value.m_crValue = fill;
    shape->SetPropValue(P_ID_FILL_COLOR, value);
    FOShapeSetInt(shape.Get(), P_ID_FILL_TYPE, 1);  // solid
    model_->InsertShape(shape.Get());
    return shape.Get();
  }

  // What the view's client area shows now.
  std::vector<std::uint32_t> ClientPixels() {
    CRect client;
    view_->GetClientRect(&client);
    Pixels pixels(client.Width(), client.Height());
    CDC* dc = view_->GetDC();
    pixels.dc()->BitBlt(0, 0, client.Width(), client.Height(), dc, 0, 0, SRCCOPY);
    view_->ReleaseDC(dc);
    return pixels.Snapshot();
  }

  // The board painted straight into a memory DC of the client's size, mapped as the view maps it.
  std::vector<std::uint32_t> DirectPixels() {
    CRect client;
    view_->GetClientRect(&client);
    Pixels pixels(client.Width(), client.Height());
    CDC* dc = pixels.dc();
    view_->OnPrepareDC(dc);
    CRect area = client;
    dc->DPtoLP(reinterpret_cast<POINT*>(&area), 2);
    area.NormalizeRect();
    CBrush white(model_->GetFormProperties()->GetBackColor());
    dc->FillRect(&area, &white);
    model_->m_bPageFocus = view_->GetSelection()->IsEmpty();
    model_->DrawBack(dc, area);
    model_->DrawShapes(dc, area);
    return pixels.Snapshot();
  }

  // The window's update rectangle, empty when there is none.
  CRect UpdateRect() {
    CRect rect(0, 0, 0, 0);
    if (!view_->GetUpdateRect(&rect, FALSE)) rect.SetRectEmpty();
    return rect;
  }

  std::vector<CFODrawShape*> Selection() {
    std::vector<CFODrawShape*> shapes;
    CFOCompList* list = view_->GetSelection();
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) shapes.push_back(FOAsDrawShape(list->GetNext(pos)));
    return shapes;
  }

  void Select(std::initializer_list<CFODrawShape*> shapes) {
    view_->GetSelection()->RemoveAll();
    for (CFODrawShape* shape : shapes) view_->AddToSelection(shape);
    view_->NormalizePrimary();
  }

  CWnd parent_;
  CFODataModel* model_ = nullptr;
  CFODrawView* view_ = nullptr;
};

inline void FillList(CFOCompList& list, std::initializer_list<CFODrawShape*> shapes) {
  for (CFODrawShape* shape : shapes) list.AddTail(shape);
}

// The state an update handler gives a command.
class RecordedState : public CCmdUI {
 public:
  void Enable(BOOL on) override { enabled = on; }
  BOOL enabled = -1;
};

}  // namespace view_test
