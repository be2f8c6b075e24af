/*
 * Implements CString over a std::u16string, so copies are independent values. Wide text, UTF-8
 * text or a MAKEINTRESOURCE id can build or assign a string; an id is looked up through a
 * replaceable string-table hook. The piece, insert and delete methods clamp out-of-range indices
 * and counts to the current length instead of rejecting them, while GetAt and SetAt assert them.
 * Format hands its argument list to FormatText. The buffer methods expose the u16string's own
 * storage, so after writing through it a caller must call ReleaseBuffer before GetLength reflects
 * the text.
 */
#include "framework/core/CString.h"

#include <algorithm>

#include "platform/base/Diagnostics.h"
#include "platform/base/WideString.h"
#include "platform/resource/Resources.h"

namespace {

// The program's own string table, read in place.
BOOL CStringLoadFromResources(UINT nID, std::u16string& text) {
  // A buffer size of 0 makes LoadStringW store a read-only pointer to the resource text in found
  // instead of copying it. That text is not zero-terminated, so the returned length bounds the
  // copy.
  LPCWSTR found = nullptr;
  int length = LoadStringW(nullptr, nID, reinterpret_cast<LPWSTR>(&found), 0);
  // A missing string returns length 0; both that and a null pointer count as not found.
  if (length <= 0 || !found) return FALSE;
  text.assign(found, static_cast<std::size_t>(length));
  return TRUE;
}

// The slot is a function-local static, so it is initialised on first use whatever the static
// initialisation order. The returned reference lets SetLoadStringHook replace the hook in place.
zurerer::LoadStringHook& LoadStringHookSlot() {
  static zurerer::LoadStringHook hook = CStringLoadFromResources;
  return hook;
}

// A null set matches nothing, so FindOneOf returns -1 and the Trim forms that take a set remove
// nothing.
bool CStringInSet(WCHAR ch, LPCWSTR set) {
  if (!set) return false;
  for (; *set; ++set)
    if (*set == ch) return true;
  return false;
}

}  // namespace

namespace zurerer {
// Null puts the default back, so this function never leaves a null hook in the slot.
void SetLoadStringHook(LoadStringHook hook) { LoadStringHookSlot() = hook ? hook : CStringLoadFromResources; }
}  // namespace zurerer

CString::CString(LPCWSTR psz) {
  // IS_INTRESOURCE is true for a pointer whose value fits in 16 bits, as MAKEINTRESOURCE builds.
  // That value is a string id, not an address. A null pointer leaves the string empty.
  if (psz && IS_INTRESOURCE(psz)) {
    LoadString(static_cast<UINT>(reinterpret_cast<UINT_PTR>(psz)));
  } else if (psz) {
    m_str = psz;
  }
}

CString::CString(LPCWSTR pch, int nLength) {
  // Copies exactly nLength units, embedded zeros included; a null pointer or nLength <= 0 gives an
  // empty string.
  if (pch && nLength > 0) m_str.assign(pch, static_cast<std::size_t>(nLength));
}

CString::CString(WCHAR ch, int nRepeat) {
  if (nRepeat > 0) m_str.assign(static_cast<std::size_t>(nRepeat), ch);
}

CString::CString(const char* pszUtf8) {
  if (pszUtf8) m_str = zurerer::FromUtf8(pszUtf8);
}

CString::CString(const char* pch, int nLength) {
  if (pch && nLength > 0) m_str = zurerer::FromUtf8(std::string_view(pch, static_cast<std::size_t>(nLength)));
}

// Unlike the constructor, which just stays empty, a null psz here clears any existing text.
CString& CString::operator=(LPCWSTR psz) {
  if (psz && IS_INTRESOURCE(psz)) {
    LoadString(static_cast<UINT>(reinterpret_cast<UINT_PTR>(psz)));
  } else if (psz) {
    m_str = psz;  // assign copies first, so psz may point into this string
  } else {
    m_str.clear();
  }
  return *this;
}

CString& CString::operator=(WCHAR ch) {
  m_str.assign(1, ch);
  return *this;
}

CString& CString::operator=(const char* pszUtf8) {
  m_str = pszUtf8 ? zurerer::FromUtf8(pszUtf8) : std::u16string();
  return *this;
}

WCHAR CString::GetAt(int nIndex) const {
  ZASSERT(nIndex >= 0 && nIndex < GetLength());
  return m_str[static_cast<std::size_t>(nIndex)];
}

void CString::SetAt(int nIndex, WCHAR ch) {
  ZASSERT(nIndex >= 0 && nIndex < GetLength());
  m_str[static_cast<std::size_t>(nIndex)] = ch;
}

std::string CString::ToUtf8() const { return zurerer::ToUtf8(std::u16string_view(m_str)); }

CString& CString::operator+=(const CString& s) {
  m_str += s.m_str;
  return *this;
}

CString& CString::operator+=(LPCWSTR psz) {
  if (psz) m_str += std::u16string(psz);
  return *this;
}

CString& CString::operator+=(WCHAR ch) {
  m_str += ch;
  return *this;
}

CString& CString::Append(LPCWSTR psz, int nLength) {
  if (psz && nLength > 0) m_str += std::u16string(psz, static_cast<std::size_t>(nLength));
  return *this;
}

CString operator+(const CString& a, const CString& b) { return CString(a.m_str + b.m_str); }
CString operator+(const CString& a, LPCWSTR b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(LPCWSTR a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(const CString& a, WCHAR b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(WCHAR a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}

int CString::Compare(LPCWSTR psz) const { return _tcscmp(m_str.c_str(), psz); }

int CString::CompareNoCase(LPCWSTR psz) const { return _tcsicmp(m_str.c_str(), psz); }

// Example: on "abc", Left(5) gives "abc" and Left(-1) gives an empty string.
CString CString::Left(int nCount) const {
  nCount = std::clamp(nCount, 0, GetLength());
  return CString(m_str.substr(0, static_cast<std::size_t>(nCount)));
}

CString CString::Right(int nCount) const {
  // Right(2) on "abcde" starts at 5 - 2 = 3 and gives "de".
  nCount = std::clamp(nCount, 0, GetLength());
  return CString(m_str.substr(static_cast<std::size_t>(GetLength() - nCount)));
}

CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength()); }

CString CString::Mid(int nFirst, int nCount) const {
  // nFirst is clamped first, so the upper bound for nCount, GetLength() - nFirst, is never
  // negative. On "abcde", Mid(4, 10) gives "e" and Mid(-2, 2) gives "ab".
  nFirst = std::clamp(nFirst, 0, GetLength());
  nCount = std::clamp(nCount, 0, GetLength() - nFirst);
  return CString(m_str.substr(static_cast<std::size_t>(nFirst), static_cast<std::size_t>(nCount)));
}

int CString::Find(WCHAR ch, int iStart) const {
  // Unlike the substring form, a start equal to the length returns -1 without searching.
  if (iStart < 0 || iStart >= GetLength()) return -1;
  std::size_t at = m_str.find(ch, static_cast<std::size_t>(iStart));
  return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(LPCWSTR pszSub, int iStart) const {
  // A start equal to the length is accepted, so an empty pszSub there returns the length.
  if (!pszSub || iStart < 0 || iStart > GetLength()) return -1;
  std::size_t at = m_str.find(pszSub, static_cast<std::size_t>(iStart));
  return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(WCHAR ch) const {
  std::size_t at = m_str.rfind(ch);
  return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(LPCWSTR pszCharSet) const {
  for (int i = 0; i < GetLength(); ++i)
    if (CStringInSet(m_str[static_cast<std::size_t>(i)], pszCharSet)) return i;
  return -1;
}

int CString::Replace(WCHAR chOld, WCHAR chNew) {
  int n = 0;
  for (WCHAR& c : m_str) {
    if (c == chOld) {
      c = chNew;
      ++n;
    }
  }
  return n;
}

// Builds the result in a separate string, resuming each search just past the previous match. A
// replacement that contains pszOld is therefore not matched again, and overlapping matches count
// once: replacing "aa" with "b" in "aaa" gives "ba" and returns 1.
int CString::Replace(LPCWSTR pszOld, LPCWSTR pszNew) {
  std::size_t nOld = pszOld ? _tcslen(pszOld) : 0;
  // An empty or null pszOld would match at every position, so nothing is replaced.
  if (nOld == 0) return 0;
  std::u16string from(pszOld);
  // A null pszNew deletes each match.
  std::u16string to(pszNew ? pszNew : u"");
  std::u16string out;
  int n = 0;
  std::size_t pos = 0;
  for (std::size_t at; (at = m_str.find(from, pos)) != std::u16string::npos; pos = at + nOld) {
    out.append(m_str, pos, at - pos);
    out += to;
    ++n;
  }
  // When nothing matched, m_str is left untouched.
  if (n) {
    out.append(m_str, pos, std::u16string::npos);
    m_str = std::move(out);
  }
  return n;
}

int CString::Remove(WCHAR ch) {
  std::size_t before = m_str.size();
  m_str.erase(std::remove(m_str.begin(), m_str.end(), ch), m_str.end());
  return static_cast<int>(before - m_str.size());
}

int CString::Insert(int nIndex, WCHAR ch) {
  // An index past either end inserts at that end: Insert(-3, ch) prepends and Insert(99, ch)
  // appends.
  nIndex = std::clamp(nIndex, 0, GetLength());
  m_str.insert(static_cast<std::size_t>(nIndex), 1, ch);
  return GetLength();
}

int CString::Insert(int nIndex, LPCWSTR psz) {
  nIndex = std::clamp(nIndex, 0, GetLength());
  if (psz) m_str.insert(static_cast<std::size_t>(nIndex), std::u16string(psz));
  return GetLength();
}

int CString::Delete(int nIndex, int nCount) {
  // A negative index is raised to 0, but an index at or past the end deletes nothing. nCount is
  // cut to what remains, so Delete(3, 10) on "abcde" leaves "abc".
  nIndex = std::max(nIndex, 0);
  if (nCount > 0 && nIndex < GetLength()) {
    nCount = std::min(nCount, GetLength() - nIndex);
    m_str.erase(static_cast<std::size_t>(nIndex), static_cast<std::size_t>(nCount));
  }
  return GetLength();
}

CString& CString::MakeLower() {
  for (WCHAR& c : m_str) c = WideToLower(c);
  return *this;
}

CString& CString::MakeUpper() {
  for (WCHAR& c : m_str) c = WideToUpper(c);
  return *this;
}

CString& CString::MakeReverse() {
  std::reverse(m_str.begin(), m_str.end());
  return *this;
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(WCHAR chTarget) { return TrimRight(chTarget).TrimLeft(chTarget); }
CString& CString::Trim(LPCWSTR pszTargets) { return TrimRight(pszTargets).TrimLeft(pszTargets); }

CString& CString::TrimLeft() {
  std::size_t n = 0;
  while (n < m_str.size() && WideIsSpace(m_str[n])) ++n;
  m_str.erase(0, n);
  return *this;
}

CString& CString::TrimLeft(WCHAR chTarget) {
  std::size_t n = 0;
  while (n < m_str.size() && m_str[n] == chTarget) ++n;
  m_str.erase(0, n);
  return *this;
}

CString& CString::TrimLeft(LPCWSTR pszTargets) {
  std::size_t n = 0;
  while (n < m_str.size() && CStringInSet(m_str[n], pszTargets)) ++n;
  m_str.erase(0, n);
  return *this;
}

CString& CString::TrimRight() {
  while (!m_str.empty() && WideIsSpace(m_str.back())) m_str.pop_back();
  return *this;
}

CString& CString::TrimRight(WCHAR chTarget) {
  while (!m_str.empty() && m_str.back() == chTarget) m_str.pop_back();
  return *this;
}

CString& CString::TrimRight(LPCWSTR pszTargets) {
  while (!m_str.empty() && CStringInSet(m_str.back(), pszTargets)) m_str.pop_back();
  return *this;
}

void CString::FormatV(LPCWSTR pszFormat, std::span<const zurerer::FormatArg> args) {
  m_str = zurerer::FormatText(pszFormat, args);
}

BOOL CString::LoadString(UINT nID) {
  zurerer::LoadStringHook hook = LoadStringHookSlot();
  std::u16string text;
  // Any failure, including a null hook, empties the string instead of leaving the old text.
  if (!hook || !hook(nID, text)) {
    m_str.clear();
    return FALSE;
  }
  m_str = std::move(text);
  return TRUE;
}

LPWSTR CString::GetBuffer() { return m_str.data(); }

LPWSTR CString::GetBuffer(int nMinBufLength) {
  // The buffer only grows: a request at or below the current length returns the storage unchanged.
  // Growth fills with zeros and raises GetLength, so "abc" after GetBuffer(10) has length 10 until
  // ReleaseBuffer() cuts it back to 3.
  if (nMinBufLength > GetLength()) m_str.resize(static_cast<std::size_t>(nMinBufLength));
  return m_str.data();
}

LPWSTR CString::GetBufferSetLength(int nNewLength) {
  // A negative length empties the string.
  m_str.resize(static_cast<std::size_t>(std::max(nNewLength, 0)));
  return m_str.data();
}

void CString::ReleaseBuffer(int nNewLength) {
  // With -1 the first zero sets the length; when there is none, npos is not below the size and the
  // length stays. A nNewLength beyond the current size is ignored instead of growing the string.
  std::size_t n = nNewLength < 0 ? m_str.find(u'\0') : static_cast<std::size_t>(nNewLength);
  if (n < m_str.size()) m_str.resize(n);
}

void CString::Preallocate(int nLength) {
  // This only reserves capacity; the length and text stay as they are.
  if (nLength > 0) m_str.reserve(static_cast<std::size_t>(nLength));
}
