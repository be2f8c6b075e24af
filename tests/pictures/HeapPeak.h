// The heap a piece of code needs: the most bytes it held at once and the bytes it still holds when
// it returns, counted by the sanitizer allocator's hooks (the tests are built with AddressSanitizer).
#pragma once

#include <cstdint>
#include <functional>

struct HeapUse {
  std::int64_t peak = 0;      // most bytes allocated and not yet freed at one time, from the start
  std::int64_t retained = 0;  // bytes allocated and not yet freed at the end
};

// False when this build has no allocator hooks to count with.
bool HeapPeakAvailable();
HeapUse MeasureHeap(const std::function<void()>& code);
