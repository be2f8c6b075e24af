/*
 * Wraps GDI handles in objects that own and delete them, and lends temporary wrappers for handles
 * the caller does not own. FromHandle keeps one temporary wrapper per handle in a map, of the
 * class that matches the handle's kind, until DeleteTempMap frees the wrappers without deleting
 * their handles.
 */
#include "framework/ui/CGdiObject.h"

#include <memory>
#include <unordered_map>

#include "framework/ui/CBitmap.h"
#include "framework/ui/CBrush.h"
#include "framework/ui/CFont.h"
#include "framework/ui/CPalette.h"
#include "framework/ui/CPen.h"
#include "framework/ui/CRgn.h"

IMPLEMENT_DYNCREATE(CGdiObject, CObject)

namespace {

std::unordered_map<HGDIOBJ, std::unique_ptr<CGdiObject>>& GdiTempObjects() {
  // Built on first use and shared by every FromHandle call.
  static std::unordered_map<HGDIOBJ, std::unique_ptr<CGdiObject>> temps;
  return temps;
}

// A temporary wrapper of the class of the handle's kind, so the typed FromHandle casts hold.
std::unique_ptr<CGdiObject> GdiMakeWrapper(HGDIOBJ hObject) {
  // A kind not listed gets a plain CGdiObject.
  switch (::GetObjectType(hObject)) {
    case OBJ_PEN:
    case OBJ_EXTPEN: return std::make_unique<CPen>();
    case OBJ_BRUSH: return std::make_unique<CBrush>();
    case OBJ_FONT: return std::make_unique<CFont>();
    case OBJ_BITMAP: return std::make_unique<CBitmap>();
    case OBJ_REGION: return std::make_unique<CRgn>();
    case OBJ_PAL: return std::make_unique<CPalette>();
    default: return std::make_unique<CGdiObject>();
  }
}

}  // namespace

// Destroying a wrapper deletes the handle it still holds; call Detach first to keep the handle.
CGdiObject::~CGdiObject() { DeleteObject(); }

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject) {
  if (!hObject) return nullptr;
  auto& temps = GdiTempObjects();
  auto it = temps.find(hObject);
  // The same handle yields the same wrapper until DeleteTempMap runs.
  if (it != temps.end()) return it->second.get();
  std::unique_ptr<CGdiObject> wrapper = GdiMakeWrapper(hObject);
  wrapper->m_hObject = hObject;
  CGdiObject* result = wrapper.get();
  temps.emplace(hObject, std::move(wrapper));
  return result;
}

void CGdiObject::DeleteTempMap() {
  auto& temps = GdiTempObjects();
  for (auto& [h, obj] : temps) obj->m_hObject = nullptr;  // borrowed handles are not deleted
  temps.clear();
}

BOOL CGdiObject::Attach(HGDIOBJ hObject) {
  // Refuses a null handle, and refuses an object that already holds one, so a held handle is never
  // replaced.
  if (!hObject || m_hObject) return FALSE;
  m_hObject = hObject;
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ h = m_hObject;
  m_hObject = nullptr;
  return h;
}

BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  // Detach empties the wrapper before the handle is deleted; the result is FALSE when there was no
  // handle.
  return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const { return ::GetObjectW(m_hObject, nCount, lpObject); }

UINT CGdiObject::GetObjectType() const { return static_cast<UINT>(::GetObjectType(m_hObject)); }

// Fails when the object already holds a handle.
BOOL CGdiObject::CreateStockObject(int nIndex) { return Attach(::GetStockObject(nIndex)); }
