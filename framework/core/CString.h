// The framework's string: UTF-16 text with value semantics. Format follows the framework's
// rules (%s takes a wide string, %S a narrow UTF-8 one, %c a wide character), with the arguments
// passed as a checked list, so a CString can be handed to %s directly.
#pragma once

#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/base/WinTypes.h"

class CString;

namespace zurerer {

// One argument of CString::Format. Integers keep their value sign-extended to 64 bits; the
// conversion decides how many bits it prints (32 unless the format says 64).
struct FormatArg {
  enum Kind { kNone, kInt, kUInt, kDouble, kWide, kNarrow, kPointer };
  Kind kind = kNone;
  std::int64_t i = 0;
  double d = 0;
  const char16_t* wide = nullptr;
  const char* narrow = nullptr;
  const void* pointer = nullptr;

  FormatArg() = default;
  template <class T>
    requires std::is_integral_v<T> || std::is_enum_v<T>
  FormatArg(T v) {  // NOLINT: implicit on purpose
    if constexpr (std::is_enum_v<T>) {
      kind = kInt;
      i = static_cast<std::int64_t>(v);
    } else if constexpr (std::is_signed_v<T>) {
      kind = kInt;
      i = static_cast<std::int64_t>(v);
    } else {
      kind = kUInt;
      i = static_cast<std::int64_t>(static_cast<std::uint64_t>(v));
    }
  }
  FormatArg(double v) : kind(kDouble), d(v) {}
  FormatArg(float v) : kind(kDouble), d(v) {}
  FormatArg(const char16_t* v) : kind(kWide), wide(v) {}
  FormatArg(char16_t* v) : kind(kWide), wide(v) {}
  FormatArg(const char* v) : kind(kNarrow), narrow(v) {}
  FormatArg(char* v) : kind(kNarrow), narrow(v) {}
  FormatArg(const CString& v);
  FormatArg(const std::u16string& v) : kind(kWide), wide(v.c_str()) {}
  FormatArg(std::nullptr_t) : kind(kPointer) {}
  template <class T>
    requires(!std::is_same_v<std::remove_cv_t<T>, char16_t> && !std::is_same_v<std::remove_cv_t<T>, char>)
  FormatArg(T* v) : kind(kPointer), pointer(v) {}
};

// The string-table lookup behind CString::LoadString and Format(UINT, ...): the program's linked
// string table unless a test installs its own; NULL restores the string table.
using LoadStringHook = BOOL (*)(UINT nID, std::u16string& text);
void SetLoadStringHook(LoadStringHook hook);

// Formats with the framework's rules. Missing arguments print as empty text or zero.
std::u16string FormatText(const char16_t* format, std::span<const FormatArg> args);

}  // namespace zurerer

class CString {
 public:
  CString() = default;
  CString(const CString&) = default;
  CString(CString&&) noexcept = default;
  CString(LPCWSTR psz);  // a MAKEINTRESOURCE id loads that string
  CString(LPCWSTR pch, int nLength);
  CString(WCHAR ch, int nRepeat = 1);
  CString(const char* pszUtf8);  // UTF-8 text
  CString(const char* pch, int nLength);
  CString(std::u16string_view text) : m_str(text) {}
  CString(const std::u16string& text) : m_str(text) {}
  CString(std::u16string&& text) : m_str(std::move(text)) {}

  CString& operator=(const CString&) = default;
  CString& operator=(CString&&) noexcept = default;
  CString& operator=(LPCWSTR psz);
  CString& operator=(WCHAR ch);
  CString& operator=(const char* pszUtf8);

  // Length and access.
  int GetLength() const { return static_cast<int>(m_str.size()); }
  BOOL IsEmpty() const { return m_str.empty(); }
  void Empty() { m_str.clear(); }
  WCHAR GetAt(int nIndex) const;
  void SetAt(int nIndex, WCHAR ch);
  template <std::integral I>
  WCHAR operator[](I nIndex) const {
    return GetAt(static_cast<int>(nIndex));
  }
  operator LPCWSTR() const { return m_str.c_str(); }
  LPCWSTR GetString() const { return m_str.c_str(); }
  const std::u16string& str() const { return m_str; }
  std::string ToUtf8() const;

  // Concatenation.
  CString& operator+=(const CString& s);
  CString& operator+=(LPCWSTR psz);
  CString& operator+=(WCHAR ch);
  CString& Append(LPCWSTR psz, int nLength);
  CString& AppendChar(WCHAR ch) { return *this += ch; }
  friend CString operator+(const CString& a, const CString& b);
  friend CString operator+(const CString& a, LPCWSTR b);
  friend CString operator+(LPCWSTR a, const CString& b);
  friend CString operator+(const CString& a, WCHAR b);
  friend CString operator+(WCHAR a, const CString& b);

  // Comparison: ==, Compare and Collate are case-sensitive; the NoCase forms fold case.
  int Compare(LPCWSTR psz) const;
  int CompareNoCase(LPCWSTR psz) const;
  int Collate(LPCWSTR psz) const { return Compare(psz); }
  int CollateNoCase(LPCWSTR psz) const { return CompareNoCase(psz); }
  friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
  friend bool operator==(const CString& a, LPCWSTR b) { return a.Compare(b) == 0; }
  friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
  friend bool operator!=(const CString& a, LPCWSTR b) { return !(a == b); }
  friend bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
  friend bool operator<(const CString& a, LPCWSTR b) { return a.Compare(b) < 0; }
  friend bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
  friend bool operator>(const CString& a, LPCWSTR b) { return a.Compare(b) > 0; }
  friend bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
  friend bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }

  // Pieces. Counts and indices out of range are clamped as the framework does.
  CString Left(int nCount) const;
  CString Right(int nCount) const;
  CString Mid(int nFirst) const;
  CString Mid(int nFirst, int nCount) const;

  // Search: the index found or -1.
  int Find(WCHAR ch, int iStart = 0) const;
  int Find(LPCWSTR pszSub, int iStart = 0) const;
  int ReverseFind(WCHAR ch) const;
  int FindOneOf(LPCWSTR pszCharSet) const;

  // Changes in place. Replace and Remove return the number of replacements/removals; Insert and
  // Delete return the new length.
  int Replace(WCHAR chOld, WCHAR chNew);
  int Replace(LPCWSTR pszOld, LPCWSTR pszNew);
  int Remove(WCHAR ch);
  int Insert(int nIndex, WCHAR ch);
  int Insert(int nIndex, LPCWSTR psz);
  int Delete(int nIndex, int nCount = 1);
  CString& MakeLower();
  CString& MakeUpper();
  CString& MakeReverse();
  CString& Trim();
  CString& Trim(WCHAR chTarget);
  CString& Trim(LPCWSTR pszTargets);
  CString& TrimLeft();
  CString& TrimLeft(WCHAR chTarget);
  CString& TrimLeft(LPCWSTR pszTargets);
  CString& TrimRight();
  CString& TrimRight(WCHAR chTarget);
  CString& TrimRight(LPCWSTR pszTargets);

  // Formatting.
  template <class... Args>
  void Format(LPCWSTR pszFormat, const Args&... args) {
    const zurerer::FormatArg list[] = {zurerer::FormatArg(), zurerer::FormatArg(args)...};
    FormatV(pszFormat, std::span<const zurerer::FormatArg>(list + 1, sizeof...(Args)));
  }
  // The format string comes from the string table; FALSE (and an empty string) when it has none.
  template <class... Args>
  BOOL Format(UINT nFormatID, const Args&... args) {
    CString format;
    if (!format.LoadString(nFormatID)) {
      Empty();
      return FALSE;
    }
    Format(format.GetString(), args...);
    return TRUE;
  }
  template <class... Args>
  void AppendFormat(LPCWSTR pszFormat, const Args&... args) {
    CString more;
    more.Format(pszFormat, args...);
    *this += more;
  }
  void FormatV(LPCWSTR pszFormat, std::span<const zurerer::FormatArg> args);
  BOOL LoadString(UINT nID);

  // Direct buffer access. GetBuffer gives room for at least nMinBufLength units plus the
  // terminator; ReleaseBuffer(-1) takes the length up to the first zero.
  LPWSTR GetBuffer();
  LPWSTR GetBuffer(int nMinBufLength);
  LPWSTR GetBufferSetLength(int nNewLength);
  void ReleaseBuffer(int nNewLength = -1);
  void ReleaseBufferSetLength(int nNewLength) { ReleaseBuffer(nNewLength); }
  void Preallocate(int nLength);
  void FreeExtra() { m_str.shrink_to_fit(); }

 private:
  std::u16string m_str;
};

inline zurerer::FormatArg::FormatArg(const CString& v) : kind(kWide), wide(v.GetString()) {}
