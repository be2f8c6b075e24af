// A connector between two ports. This system draws no connectors; boards and actions only need to
// recognise one and to attach or detach its two ends.
#pragma once

#include "canvas/shapes/CFODrawShape.h"

class CFOPortShape;

class CFOLinkShape : public CFODrawShape {
  DECLARE_DYNAMIC(CFOLinkShape)

 public:
  CFOLinkShape() = default;

  // The ports the two ends are attached to (plain pointers: a port holds its links, not the reverse).
  virtual void SetFromPort(CFOPortShape* pPort) { m_pFromPort = pPort; }
  virtual CFOPortShape* GetFromPort() const { return m_pFromPort; }
  virtual void SetToPort(CFOPortShape* pPort) { m_pToPort = pPort; }
  virtual CFOPortShape* GetToPort() const { return m_pToPort; }

 protected:
  ~CFOLinkShape() override = default;

 private:
  CFOPortShape* m_pFromPort = nullptr;
  CFOPortShape* m_pToPort = nullptr;
};
