/*
 * Supplies wide-string C functions over 16-bit WCHAR text: lengths, copies, comparisons, searches,
 * case mapping for Latin, Greek, Cyrillic and fullwidth letters, number parsing and path
 * splitting, plus UTF-8 and Latin-1 conversion. Most functions read a null source as empty through
 * OrEmpty. The integer parsers share WideParseInteger and clamp to their type, setting errno to
 * ERANGE. FromUtf8 maps each undecodable byte to U+DC00 plus the byte, and ToUtf8 turns those
 * back, so arbitrary bytes round-trip.
 */
#include "platform/base/WideString.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>

namespace {
const WCHAR kEmpty[1] = {0};
inline LPCWSTR OrEmpty(LPCWSTR s) { return s ? s : kEmpty; }
}  // namespace

std::size_t _tcslen(LPCWSTR s) {
  if (!s) return 0;
  std::size_t n = 0;
  while (s[n]) ++n;
  return n;
}

LPWSTR _tcscpy(LPWSTR dst, LPCWSTR src) {
  src = OrEmpty(src);
  std::size_t i = 0;
  // The do-while copies the terminating zero too.
  do {
    dst[i] = src[i];
  } while (src[i++]);
  return dst;
}

LPWSTR _tcsncpy(LPWSTR dst, LPCWSTR src, std::size_t n) {
  src = OrEmpty(src);
  std::size_t i = 0;
  for (; i < n && src[i]; ++i) dst[i] = src[i];
  // The rest of dst up to n is zero-filled; when src has n or more characters no zero is written.
  for (; i < n; ++i) dst[i] = 0;
  return dst;
}

LPWSTR _tcscat(LPWSTR dst, LPCWSTR src) {
  _tcscpy(dst + _tcslen(dst), src);
  return dst;
}

int lstrlenW(LPCWSTR s) { return static_cast<int>(_tcslen(s)); }
LPWSTR lstrcpyW(LPWSTR dst, LPCWSTR src) { return _tcscpy(dst, src); }
LPWSTR lstrcatW(LPWSTR dst, LPCWSTR src) { return _tcscat(dst, src); }

LPWSTR lstrcpynW(LPWSTR dst, LPCWSTR src, int n) {
  if (!dst || n <= 0) return dst;
  src = OrEmpty(src);
  int i = 0;
  // At most n-1 characters are copied and the zero always written: n = 4 with "hello" gives "hel".
  for (; i < n - 1 && src[i]; ++i) dst[i] = src[i];
  dst[i] = 0;
  return dst;
}

int _tcsncmp(LPCWSTR a, LPCWSTR b, std::size_t n) {
  a = OrEmpty(a);
  b = OrEmpty(b);
  for (std::size_t i = 0; i < n; ++i) {
    // Code units compare as unsigned 16-bit values; the result is only -1, 0 or 1.
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    // Equal so far and both end here.
    if (!a[i]) return 0;
  }
  return 0;
}

// The largest size_t as limit means only a difference or the shared zero stops the loop.
int _tcscmp(LPCWSTR a, LPCWSTR b) { return _tcsncmp(a, b, static_cast<std::size_t>(-1)); }

int _tcsnicmp(LPCWSTR a, LPCWSTR b, std::size_t n) {
  a = OrEmpty(a);
  b = OrEmpty(b);
  for (std::size_t i = 0; i < n; ++i) {
    WCHAR ca = WideToLower(a[i]);
    WCHAR cb = WideToLower(b[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
    if (!ca) return 0;
  }
  return 0;
}

int _tcsicmp(LPCWSTR a, LPCWSTR b) { return _tcsnicmp(a, b, static_cast<std::size_t>(-1)); }
int lstrcmpW(LPCWSTR a, LPCWSTR b) { return _tcscmp(a, b); }
int lstrcmpiW(LPCWSTR a, LPCWSTR b) { return _tcsicmp(a, b); }

LPWSTR _tcschr(LPCWSTR s, WCHAR c) {
  if (!s) return nullptr;
  for (;; ++s) {
    // Tested before the end check, so searching for 0 returns the terminator.
    if (*s == c) return const_cast<LPWSTR>(s);
    if (!*s) return nullptr;
  }
}

LPWSTR _tcsrchr(LPCWSTR s, WCHAR c) {
  if (!s) return nullptr;
  LPCWSTR found = nullptr;
  for (;; ++s) {
    if (*s == c) found = s;
    if (!*s) break;
  }
  return const_cast<LPWSTR>(found);
}

LPWSTR _tcsstr(LPCWSTR s, LPCWSTR sub) {
  if (!s) return nullptr;
  sub = OrEmpty(sub);
  std::size_t n = _tcslen(sub);
  for (; *s; ++s)
    if (_tcsncmp(s, sub, n) == 0) return const_cast<LPWSTR>(s);
  // An empty sub matches at the first position, or at the terminator of an empty s.
  return n == 0 ? const_cast<LPWSTR>(s) : nullptr;
}

WCHAR WideToLower(WCHAR c) {
  if (c < 0x80) return (c >= u'A' && c <= u'Z') ? static_cast<WCHAR>(c + 32) : c;
  // Latin-1 capitals U+00C0..U+00DE, except U+00D7, sit 32 below their small letters.
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<WCHAR>(c + 32);
  if (c >= 0x100 && c <= 0x17F) {
    // Latin Extended-A pairs upper/lower on even/odd, with a shifted run from U+0139 to U+0148
    // and from U+0179 to U+017E.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
      return (c & 1) ? static_cast<WCHAR>(c + 1) : c;
    // These code points are returned unchanged.
    if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
    // Elsewhere in the block the capital is even: U+0100 becomes U+0101.
    return (c & 1) ? c : static_cast<WCHAR>(c + 1);
  }
  // U+03A2 is skipped because it is unassigned.
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return static_cast<WCHAR>(c + 32);
  if (c >= 0x410 && c <= 0x42F) return static_cast<WCHAR>(c + 32);
  // U+0400..U+040F map 80 up, to U+0450..U+045F.
  if (c >= 0x400 && c <= 0x40F) return static_cast<WCHAR>(c + 80);
  if (c >= 0xFF21 && c <= 0xFF3A) return static_cast<WCHAR>(c + 32);
  return c;
}

WCHAR WideToUpper(WCHAR c) {
  if (c < 0x80) return (c >= u'a' && c <= u'z') ? static_cast<WCHAR>(c - 32) : c;
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return static_cast<WCHAR>(c - 32);
  if (c >= 0x100 && c <= 0x17F) {
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
      return (c & 1) ? c : static_cast<WCHAR>(c - 1);
    if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
    return (c & 1) ? static_cast<WCHAR>(c - 1) : c;
  }
  // U+03C2 is excluded so it never maps to the unassigned U+03A2.
  if (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) return static_cast<WCHAR>(c - 32);
  if (c >= 0x430 && c <= 0x44F) return static_cast<WCHAR>(c - 32);
  if (c >= 0x450 && c <= 0x45F) return static_cast<WCHAR>(c - 80);
  if (c >= 0xFF41 && c <= 0xFF5A) return static_cast<WCHAR>(c - 32);
  return c;
}

LPWSTR _tcslwr(LPWSTR s) {
  for (LPWSTR p = s; p && *p; ++p) *p = WideToLower(*p);
  return s;
}

LPWSTR _tcsupr(LPWSTR s) {
  for (LPWSTR p = s; p && *p; ++p) *p = WideToUpper(*p);
  return s;
}

bool WideIsSpace(WCHAR c) {
  return c == u' ' || (c >= 0x09 && c <= 0x0D) || c == 0xA0 || c == 0x3000 || c == 0xFEFF;
}
bool WideIsDigit(WCHAR c) { return c >= u'0' && c <= u'9'; }
// A character counts as a letter when case mapping changes it, or in U+4E00..U+9FFF.
bool WideIsAlpha(WCHAR c) { return WideToLower(c) != WideToUpper(c) || (c >= 0x4E00 && c <= 0x9FFF); }

namespace {

int WideDigitValue(WCHAR c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'z') return c - u'a' + 10;
  if (c >= u'A' && c <= u'Z') return c - u'A' + 10;
  // 99 exceeds every base up to 36, so any other character ends the digit loop.
  return 99;
}

// Reads an optionally signed integer; the magnitude saturates at ULLONG_MAX. Returns the position
// after the number, or `s` when there is none.
LPCWSTR WideParseInteger(LPCWSTR s, int base, bool* negative, unsigned long long* magnitude) {
  LPCWSTR p = s;
  *negative = false;
  *magnitude = 0;
  while (WideIsSpace(*p)) ++p;
  if (*p == u'-' || *p == u'+') *negative = *p++ == u'-';
  // A 0x prefix is taken only when a hex digit follows, so "0x" alone parses as 0 and stops at the
  // x.
  if ((base == 0 || base == 16) && p[0] == u'0' && (p[1] == u'x' || p[1] == u'X') && WideDigitValue(p[2]) < 16) {
    p += 2;
    base = 16;
  } else if (base == 0) {
    // Base 0 picks octal for a leading 0, so "017" is 15.
    base = p[0] == u'0' ? 8 : 10;
  }
  // An out-of-range base parses nothing and returns s.
  if (base < 2 || base > 36) return s;
  LPCWSTR digits = p;
  unsigned long long value = 0;
  bool saturated = false;
  for (int d; (d = WideDigitValue(*p)) < base; ++p) {
    // Overflow is tested before multiplying; once saturated, later digits are still consumed so
    // the end lands after the whole number.
    if (value > (ULLONG_MAX - static_cast<unsigned>(d)) / static_cast<unsigned>(base)) saturated = true;
    if (!saturated) value = value * static_cast<unsigned>(base) + static_cast<unsigned>(d);
  }
  // No digits after a sign or prefix means no number, so the end is s, not p.
  if (p == digits) return s;
  *magnitude = saturated ? ULLONG_MAX : value;
  return p;
}

LONG WideClampToLong(bool negative, unsigned long long magnitude) {
  if (negative) {
    // 2147483648 negated still fits as INT32_MIN; anything larger clamps there with ERANGE.
    if (magnitude > 0x80000000ull) {
      errno = ERANGE;
      return INT32_MIN;
    }
    return static_cast<LONG>(-static_cast<long long>(magnitude));
  }
  if (magnitude > 0x7FFFFFFFull) {
    errno = ERANGE;
    return INT32_MAX;
  }
  return static_cast<LONG>(magnitude);
}

void WideCopyPart(std::u16string_view part, LPWSTR out, std::size_t size) {
  if (!out || size == 0) return;
  std::size_t n = part.size() < size - 1 ? part.size() : size - 1;
  std::memcpy(out, part.data(), n * sizeof(WCHAR));
  out[n] = 0;
}

}  // namespace

int _wtoi(LPCWSTR s) { return _tcstol(s, nullptr, 10); }
LONG _wtol(LPCWSTR s) { return _tcstol(s, nullptr, 10); }

LONG _tcstol(LPCWSTR s, LPWSTR* end, int base) {
  s = OrEmpty(s);
  bool negative;
  unsigned long long magnitude;
  LPCWSTR stop = WideParseInteger(s, base, &negative, &magnitude);
  if (end) *end = const_cast<LPWSTR>(stop);
  return WideClampToLong(negative, magnitude);
}

ULONG _tcstoul(LPCWSTR s, LPWSTR* end, int base) {
  s = OrEmpty(s);
  bool negative;
  unsigned long long magnitude;
  LPCWSTR stop = WideParseInteger(s, base, &negative, &magnitude);
  if (end) *end = const_cast<LPWSTR>(stop);
  if (magnitude > 0xFFFFFFFFull) {
    errno = ERANGE;
    return 0xFFFFFFFFu;
  }
  ULONG value = static_cast<ULONG>(magnitude);
  // A negative value wraps modulo 2^32, so "-1" gives 0xFFFFFFFF.
  return negative ? static_cast<ULONG>(0u - value) : value;
}

double _tcstod(LPCWSTR s, LPWSTR* end) {
  s = OrEmpty(s);
  LPCWSTR p = s;
  while (WideIsSpace(*p)) ++p;
  bool negative = false;
  if (*p == u'-' || *p == u'+') negative = *p++ == u'-';
  // The candidate characters of a decimal number, narrowed for from_chars ("C" locale: '.' only).
  std::string ascii;
  // Collects ASCII letters, digits, '.', '+' and '-' so from_chars sees exponents and inf or nan;
  // the end pointer follows from where from_chars stops.
  for (LPCWSTR q = p; *q < 0x80 && *q && (WideDigitValue(*q) < 36 || *q == u'.' || *q == u'+' || *q == u'-'); ++q)
    ascii.push_back(static_cast<char>(*q));
  // A second sign after the one consumed is refused, so "--1" is no number.
  if (!ascii.empty() && (ascii[0] == '+' || ascii[0] == '-')) ascii.clear();
  double value = 0;
  auto [ptr, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  // Nothing parsed: the end goes back to s, before any spaces or sign.
  if (ptr == ascii.data()) {
    if (end) *end = const_cast<LPWSTR>(s);
    return 0;
  }
  if (ec == std::errc::result_out_of_range) errno = ERANGE;
  if (end) *end = const_cast<LPWSTR>(p + (ptr - ascii.data()));
  return negative ? -value : value;
}

int _wsplitpath_s(LPCWSTR path, LPWSTR drive, std::size_t driveSize, LPWSTR dir, std::size_t dirSize,
                  LPWSTR fname, std::size_t fnameSize, LPWSTR ext, std::size_t extSize) {
  // A null buffer with a non-zero size is invalid; a null buffer with size 0 means that part is
  // not wanted.
  if (!path || (!drive && driveSize) || (!dir && dirSize) || (!fname && fnameSize) || (!ext && extSize))
    return EINVAL;
  zurerer::PathParts parts = zurerer::SplitPath(std::u16string_view(path, _tcslen(path)));
  // Each part needs room for its zero; if any wanted part does not fit, every wanted output is
  // emptied and ERANGE returned.
  if ((drive && parts.drive.size() >= driveSize) || (dir && parts.dir.size() >= dirSize) ||
      (fname && parts.fname.size() >= fnameSize) || (ext && parts.ext.size() >= extSize)) {
    WideCopyPart(u"", drive, driveSize);
    WideCopyPart(u"", dir, dirSize);
    WideCopyPart(u"", fname, fnameSize);
    WideCopyPart(u"", ext, extSize);
    return ERANGE;
  }
  WideCopyPart(parts.drive, drive, driveSize);
  WideCopyPart(parts.dir, dir, dirSize);
  WideCopyPart(parts.fname, fname, fnameSize);
  WideCopyPart(parts.ext, ext, extSize);
  return 0;
}

void _wsplitpath(LPCWSTR path, LPWSTR drive, LPWSTR dir, LPWSTR fname, LPWSTR ext) {
  zurerer::PathParts parts = zurerer::SplitPath(std::u16string_view(OrEmpty(path), _tcslen(path)));
  // Buffers are assumed to have the _MAX_* sizes; longer parts are cut to fit.
  WideCopyPart(parts.drive, drive, _MAX_DRIVE);
  WideCopyPart(parts.dir, dir, _MAX_DIR);
  WideCopyPart(parts.fname, fname, _MAX_FNAME);
  WideCopyPart(parts.ext, ext, _MAX_EXT);
}

namespace zurerer {

PathParts SplitPath(std::u16string_view path) {
  PathParts parts;
  // Any character followed by ':' in second place counts as a drive.
  if (path.size() >= 2 && path[1] == u':') {
    parts.drive = path.substr(0, 2);
    path.remove_prefix(2);
  }
  std::size_t slash = path.find_last_of(u"/\\");
  std::size_t nameStart = slash == std::u16string_view::npos ? 0 : slash + 1;
  parts.dir = path.substr(0, nameStart);
  std::u16string_view name = path.substr(nameStart);
  // The extension starts at the last dot and keeps it: "a.tar.gz" gives "a.tar" and ".gz",
  // ".profile" gives an empty name; no dot gives an empty extension.
  std::size_t dot = name.rfind(u'.');
  if (dot == std::u16string_view::npos) dot = name.size();
  parts.fname = name.substr(0, dot);
  parts.ext = name.substr(dot);
  return parts;
}

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // Joins a surrogate pair: D83D DE00 gives 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xDC80 && c <= 0xDCFF) {
      out.push_back(static_cast<char>(c - 0xDC00));  // an escaped raw byte
      continue;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      // Any other lone surrogate becomes U+FFFD.
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

std::string ToUtf8(LPCWSTR text) { return ToUtf8(std::u16string_view(OrEmpty(text), _tcslen(text))); }

std::u16string FromUtf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    unsigned char b = s[i];
    // The lead byte gives the count of continuation bytes; a stray continuation byte or 0xF8 and
    // above gives -1.
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    // The whole sequence must lie inside the text.
    bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < n;
    for (int k = 1; ok && k <= extra; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) ok = false;
      else c = (c << 6) | (s[i + k] & 0x3F);
    }
    // Refuse overlong forms, surrogates and values past U+10FFFF so they round-trip as bytes.
    if (ok && ((extra == 1 && c < 0x80) || (extra == 2 && c < 0x800) || (extra == 3 && c < 0x10000) ||
               (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF))
      ok = false;
    if (!ok) {
      // Only the lead byte is escaped and skipped; the bytes after it are decoded again. ASCII
      // never fails, so escapes stay in U+DC80..U+DCFF.
      out.push_back(static_cast<char16_t>(0xDC00 + b));
      ++i;
      continue;
    }
    if (c >= 0x10000) {
      c -= 0x10000;
      // Code points past U+FFFF become a surrogate pair.
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

std::u16string FromLatin1(std::string_view text) {
  std::u16string out(text.size(), u'\0');
  // Each byte is its own code point, so 0xE9 becomes U+00E9.
  for (std::size_t i = 0; i < text.size(); ++i) out[i] = static_cast<unsigned char>(text[i]);
  return out;
}

}  // namespace zurerer
