// The text shape (type 6301) that the text tool places: the canvas's text box, drawing its caption
// as lines of its own layout (cut at line ends and Esc characters), not clipped to its frame.
#pragma once

#include "app/OShapeTextLayout.h"
#include "canvas/shapes/CFOStaticShape.h"

class OTextShape : public CFOStaticShape {
  DECLARE_SERIAL(OTextShape)

 public:
  static constexpr UINT kType = 6301;

  OTextShape();
  OTextShape(const OTextShape& source);

  CFODrawShape* Copy() const override;
  void Scale(double sx, double sy, double x, double y) override;
  void OffsetShape(int dx, int dy) override;
  // While the text is edited in place the editor is laid out instead.
  void OnDrawText(CDC* dc) override;
  virtual void DrawTextNew(CDC* dc);

  const OShapeTextLayout& GetTextLayout() const { return m_layout; }

 protected:
  ~OTextShape() override = default;

 private:
  OShapeTextLayout m_layout;
};
