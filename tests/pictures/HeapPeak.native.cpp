/*
 * Counts heap bytes through AddressSanitizer's malloc and free hooks when the build has them;
 * otherwise MeasureHeap just runs the code and returns zeros. The hooks are installed once, on
 * first use, and count only while MeasureHeap holds g_counting set, keeping a running total of
 * live bytes and its highest value.
 */
#include "tests/pictures/HeapPeak.h"

#include <atomic>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZURERER_HEAP_HOOKS 1
#endif
#endif

#ifdef ZURERER_HEAP_HOOKS
#include <sanitizer/allocator_interface.h>

namespace {

std::atomic<bool> g_counting{false};
std::atomic<std::int64_t> g_live{0};
std::atomic<std::int64_t> g_peak{0};

void HeapPeakOnMalloc(const volatile void*, std::size_t size) {
  if (!g_counting.load()) return;
  const std::int64_t live = g_live.fetch_add(static_cast<std::int64_t>(size)) + static_cast<std::int64_t>(size);
  std::int64_t peak = g_peak.load();
  // Retries until the stored peak is at least this total; a failed exchange reloads peak, so a
  // higher peak from another thread is kept.
  while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
  }
}

void HeapPeakOnFree(const volatile void* p) {
  if (!g_counting.load() || p == nullptr) return;
  // The hook gets no size, so it asks the allocator for the freed block's size.
  g_live.fetch_sub(static_cast<std::int64_t>(__sanitizer_get_allocated_size(const_cast<const void*>(p))));
}

bool InstallHeapPeakHooks() { return __sanitizer_install_malloc_and_free_hooks(HeapPeakOnMalloc, HeapPeakOnFree) != 0; }

}  // namespace

bool HeapPeakAvailable() {
  static const bool installed = InstallHeapPeakHooks();
  return installed;
}

HeapUse MeasureHeap(const std::function<void()>& code) {
  HeapPeakAvailable();
  g_live = 0;
  g_peak = 0;
  g_counting = true;
  code();
  g_counting = false;
  return HeapUse{g_peak.load(), g_live.load()};
}

#else

bool HeapPeakAvailable() { return false; }

HeapUse MeasureHeap(const std::function<void()>& code) {
  code();
  return HeapUse{};
}

#endif
