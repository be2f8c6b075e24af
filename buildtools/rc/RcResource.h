// One compiled resource: its type, name and language, and its bytes in the platform's standard
// binary form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zurerer::rc {

// A resource type or name: an integer id, or a string.
struct RcName {
  bool isId = true;
  std::uint16_t id = 0;
  std::u16string text;

  static RcName Id(std::uint16_t id) { return RcName{true, id, {}}; }
  static RcName Text(std::u16string text) { return RcName{false, 0, std::move(text)}; }
  // Ids sort before strings; strings compare without ASCII case.
  int Compare(const RcName& other) const;
  std::string Describe() const;
};

// The standard resource types.
namespace rt {
constexpr std::uint16_t kCursor = 1;
constexpr std::uint16_t kBitmap = 2;
constexpr std::uint16_t kIcon = 3;
constexpr std::uint16_t kMenu = 4;
constexpr std::uint16_t kDialog = 5;
constexpr std::uint16_t kString = 6;
constexpr std::uint16_t kAccelerator = 9;
constexpr std::uint16_t kRcData = 10;
constexpr std::uint16_t kGroupCursor = 12;
constexpr std::uint16_t kGroupIcon = 14;
constexpr std::uint16_t kVersion = 16;
constexpr std::uint16_t kHtml = 23;
constexpr std::uint16_t kDialogInit = 240;
constexpr std::uint16_t kToolbar = 241;
}  // namespace rt

struct RcResource {
  RcName type;
  RcName name;
  std::uint16_t language = 0;
  std::vector<std::uint8_t> data;
};

}  // namespace zurerer::rc
