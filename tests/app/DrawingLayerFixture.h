// The drawing layer on the virtual desktop as the program makes it: the lecture document template
// with the full-screen frame and a drawing view whose protected state the tests may read and set,
// a new lecture (desktop layer 1000 current, boards 1001 and 1002), default options and a screen of
// 1024 x 768 showing a known wallpaper.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/CExtDataManager.h"
#include "app/CExtDataModel.h"
#include "app/CMainFrame.h"
#include "app/CZurererDoc.h"
#include "app/CZurererView.h"
#include "canvas/shapes/CFODrawShape.h"
#include "platform/window/WindowTesting.h"

namespace drawtest {

namespace wt = zurerer::window::testing;

constexpr int kScreenW = 1024, kScreenH = 768;

// The drawing view with its tool state open to the tests.
class TestDrawingView : public CZurererView {
  DECLARE_DYNCREATE(TestDrawingView)

 public:
  using CZurererView::m_bConstrain;
  using CZurererView::m_nActionState;
  using CZurererView::m_nCreateShapeType;
  using CZurererView::m_penFeedback;
};

class DrawingLayerTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The lecture closes with its frame and view.
  static void TearDownTestSuite();

  TestDrawingView* View() const;
  CMainFrame* Frame() const;
  CZurererDoc* Doc() const;
  CExtDataManager* Boards() const { return Doc()->m_pDataManager; }
  CExtDataModel* Board(int id) const { return static_cast<CExtDataModel*>(Boards()->FindPageById(id)); }
  // Makes the board current and shown in the view.
  void ShowBoard(int id);
  // A solid rectangle of one colour without a border on the shown board.
  CFODrawShape* AddSolidRect(const CRect& rect, COLORREF colour);
  // A wallpaper whose every pixel differs from its neighbours' (0x00RRGGBB).
  static std::uint32_t PatternPixel(int x, int y) {
    return static_cast<std::uint32_t>(((x * 7) & 0xFF) << 16 | ((y * 5) & 0xFF) << 8 | ((x + y) & 0xFF));
  }
  static void SetPatternWallpaper();
  static void SetUniformWallpaper(std::uint32_t rgb);
  // Keys as the user types them to the focus window.
  static void Type(const std::vector<int>& held, int key);
};

}  // namespace drawtest
