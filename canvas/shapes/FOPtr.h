// Holds one reference on a reference-counted canvas object for as long as it lives, so the
// AddRef/Release pairs of code that builds a shape and hands it on cannot be forgotten. The counting
// rules stay those of FOIUnknown: a new object starts at 0, and this holder's reference is one of many.
#pragma once

#include <utility>

template <class T>
class FOPtr {
 public:
  FOPtr() = default;
  explicit FOPtr(T* object) : m_object(object) {
    if (m_object != nullptr) m_object->AddRef();
  }
  FOPtr(const FOPtr& other) : FOPtr(other.m_object) {}
  FOPtr(FOPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
  FOPtr& operator=(FOPtr other) noexcept {
    std::swap(m_object, other.m_object);
    return *this;
  }
  ~FOPtr() { Reset(); }

  // Gives the reference back (which deletes the object when it was the last one).
  void Reset() {
    if (T* object = std::exchange(m_object, nullptr)) object->Release();
  }

  T* Get() const { return m_object; }
  T* operator->() const { return m_object; }
  T& operator*() const { return *m_object; }
  explicit operator bool() const { return m_object != nullptr; }

 private:
  T* m_object = nullptr;
};
