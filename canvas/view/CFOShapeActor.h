// One shape's drag outline: the actor holds a reference on the shape and draws the shape's
// tracking copy in inverting ink, so drawing it twice leaves the screen as it was.
#pragma once

#include "framework/core/CObject.h"

class CDC;
class CFODrawShape;

class CFOShapeActor : public CObject {
  DECLARE_SERIAL(CFOShapeActor)

 public:
  CFOShapeActor();
  explicit CFOShapeActor(CFODrawShape* shape);
  CFOShapeActor(const CFOShapeActor&) = delete;
  CFOShapeActor& operator=(const CFOShapeActor&) = delete;
  ~CFOShapeActor() override;

  void Serialize(CArchive& ar) override;
  // The shape's tracking copy, through the shape's own inverting track pen.
  virtual void Draw(CDC* dc);

  CFODrawShape* GetShape() const { return m_pShape; }
  // References the new shape and releases the old one.
  void SetShape(CFODrawShape* shape);

 private:
  CFODrawShape* m_pShape = nullptr;
};
