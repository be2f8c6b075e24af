// Handles are typed indices with a generation count. A handle value packs
//   bits 0..7   the kind (never 0, so no handle is NULL),
//   bits 8..31  the slot index,
//   bits 32..62 the slot's generation.
// Freeing a slot bumps its generation, so a stale handle is refused instead of reaching freed
// memory, and a handle of one kind is refused by a table of another. Every table counts its live
// handles so a test can assert that nothing leaked.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace zurerer {

enum class HandleKind : std::uint8_t {
  Window = 1,
  DC,
  Pen,
  Brush,
  Font,
  Bitmap,
  Region,
  Palette,
  Menu,
  Icon,
  Global,
  RegistryKey,
  EnhMetaFile,
  Accelerator,
  Resource,
  ImageList,
  Drop,
  Thread,
  Event,
  Mutex,
  FileMapping,
  File,
  Module,
  Hook,
  FindFile,
  Internet,
  Count
};

inline HandleKind HandleKindOf(const void* handle) {
  return static_cast<HandleKind>(reinterpret_cast<std::uintptr_t>(handle) & 0xFF);
}

// Live handles of one kind, across every table of that kind.
std::size_t LiveHandleCount(HandleKind kind);
void AdjustLiveHandleCount(HandleKind kind, long delta);

template <class T>
class HandleTable {
 public:
  explicit HandleTable(HandleKind kind) : kind_(kind) {}
  HandleTable(const HandleTable&) = delete;
  HandleTable& operator=(const HandleTable&) = delete;

  // Takes ownership of the object and returns its new handle value.
  void* Add(std::unique_ptr<T> object) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<std::uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.object = std::move(object);
    AdjustLiveHandleCount(kind_, 1);
    return Encode(index, slot.generation);
  }

  // The object behind a live handle of this table's kind, or nullptr.
  T* Get(const void* handle) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const Slot* slot = Find(handle);
    return slot ? slot->object.get() : nullptr;
  }

  // Removes the handle and hands the object back; nullptr for a stale or foreign handle.
  std::unique_ptr<T> Remove(const void* handle) {
    std::lock_guard<std::mutex> lock(mutex_);
    Slot* slot = const_cast<Slot*>(Find(handle));
    if (!slot) return nullptr;
    std::unique_ptr<T> object = std::move(slot->object);
    slot->generation = (slot->generation + 1) & 0x7FFFFFFF;
    free_.push_back(IndexOf(handle));
    AdjustLiveHandleCount(kind_, -1);
    return object;
  }

  bool Contains(const void* handle) const { return Get(handle) != nullptr; }

  // Calls fn(handle, object) for every live handle, in slot order. The table is not locked
  // while fn runs, so fn may add or remove handles.
  template <class Fn>
  void ForEach(Fn fn) const {
    std::vector<std::pair<void*, T*>> live;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (std::uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].object) live.emplace_back(Encode(i, slots_[i].generation), slots_[i].object.get());
    }
    for (auto& [h, obj] : live)
      if (Get(h) == obj) fn(h, obj);
  }

 private:
  struct Slot {
    std::uint32_t generation = 1;
    std::unique_ptr<T> object;
  };

  void* Encode(std::uint32_t index, std::uint32_t generation) const {
    std::uintptr_t v = (static_cast<std::uintptr_t>(generation) << 32) |
                       (static_cast<std::uintptr_t>(index) << 8) | static_cast<std::uint8_t>(kind_);
    return reinterpret_cast<void*>(v);
  }
  static std::uint32_t IndexOf(const void* handle) {
    return static_cast<std::uint32_t>((reinterpret_cast<std::uintptr_t>(handle) >> 8) & 0xFFFFFF);
  }
  const Slot* Find(const void* handle) const {
    std::uintptr_t v = reinterpret_cast<std::uintptr_t>(handle);
    if (HandleKindOf(handle) != kind_) return nullptr;
    std::uint32_t index = IndexOf(handle);
    std::uint32_t generation = static_cast<std::uint32_t>(v >> 32);
    if (index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[index];
    if (!slot.object || slot.generation != generation) return nullptr;
    return &slot;
  }

  HandleKind kind_;
  mutable std::mutex mutex_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

}  // namespace zurerer
