// The formatter behind CString::Format, with the framework's conversions: %s and %ls take a wide
// string, %S and %hs a narrow (UTF-8) one, %c a wide character; an integer prints as 32 bits unless
// the size says 64 (ll, I64, I, z, j, t). Arguments arrive as a typed list, so a missing or
// mismatched argument prints as empty text or zero instead of reading stray memory.
#include <algorithm>
#include <cstdio>
#include <string>

#include "framework/core/CString.h"
#include "platform/base/WideString.h"

namespace {

// Widths and precisions beyond this are clamped: a format from a language file must not be able
// to ask for gigabytes of padding.
constexpr int kFormatMaxWidth = 4096;

// The parsed flags, width, precision and size of one conversion. A fresh one is made for each %,
// so nothing carries over between conversions. A precision of -1 means none was given, and width
// is already clamped to kFormatMaxWidth.
struct FormatSpec {
  bool left = false;
  bool plus = false;
  bool space = false;
  bool alt = false;
  bool zero = false;
  int width = 0;
  int precision = -1;
  int bits = 32;          // integer size
  bool narrowStr = false; // h or S: a narrow string or char
  bool wideStr = false;   // l or w: a wide string or char
};

// Hands out arguments in order, one for each * and each conversion. After the last one it returns
// a default kNone argument, which FormatArgAsInt reads as 0 and FormatString prints as empty text.
class FormatArgReader {
 public:
  explicit FormatArgReader(std::span<const zurerer::FormatArg> args) : m_args(args) {}
  const zurerer::FormatArg& Next() {
    static const zurerer::FormatArg kMissing;
    return m_next < m_args.size() ? m_args[m_next++] : kMissing;
  }

 private:
  std::span<const zurerer::FormatArg> m_args;
  std::size_t m_next = 0;
};

// Reads any argument kind as an integer, so a mismatched argument still prints something. A double
// is truncated, a string or pointer gives its address, and kNone gives 0.
std::int64_t FormatArgAsInt(const zurerer::FormatArg& a) {
  switch (a.kind) {
    case zurerer::FormatArg::kInt:
    case zurerer::FormatArg::kUInt: return a.i;
    case zurerer::FormatArg::kDouble: return static_cast<std::int64_t>(a.d);
    case zurerer::FormatArg::kWide: return static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(a.wide));
    case zurerer::FormatArg::kNarrow: return static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(a.narrow));
    case zurerer::FormatArg::kPointer: return static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(a.pointer));
    default: return 0;
  }
}

// Pads with spaces to spec.width on the side away from the alignment. A body already as wide or
// wider is written whole and never cut.
void FormatPad(std::u16string& out, const std::u16string& body, const FormatSpec& spec) {
  std::size_t width = static_cast<std::size_t>(spec.width);
  if (body.size() >= width) {
    out += body;
  } else if (spec.left) {
    out += body;
    out.append(width - body.size(), u' ');
  } else {
    out.append(width - body.size(), u' ');
    out += body;
  }
}

void FormatInteger(std::u16string& out, const zurerer::FormatArg& arg, char conv, const FormatSpec& spec) {
  // Works on the raw 64-bit pattern: it masks to the requested size and sign-extends back only for
  // d and i. Example: -1 passed to %u is kInt with i = -1; masking to 32 bits gives 0xFFFFFFFF,
  // which prints as 4294967295, while %d sign-extends it back and prints -1.
  std::uint64_t bits = static_cast<std::uint64_t>(FormatArgAsInt(arg));
  if (spec.bits == 8) bits &= 0xFF;
  if (spec.bits == 16) bits &= 0xFFFF;
  if (spec.bits == 32) bits &= 0xFFFFFFFFu;
  bool negative = false;
  std::uint64_t magnitude = bits;
  if (conv == 'd' || conv == 'i') {
    std::int64_t v;
    if (spec.bits == 8) v = static_cast<std::int8_t>(bits);
    else if (spec.bits == 16) v = static_cast<std::int16_t>(bits);
    else if (spec.bits == 32) v = static_cast<std::int32_t>(bits);
    else v = static_cast<std::int64_t>(bits);
    negative = v < 0;
    // The negation is done in unsigned arithmetic, so the most negative 64-bit value still has a
    // magnitude, 2^63, that fits.
    magnitude = negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  }
  unsigned base = (conv == 'x' || conv == 'X' || conv == 'p') ? 16 : conv == 'o' ? 8 : 10;
  // Only x uses lowercase digits; X and p use uppercase.
  const char* digitsOf = conv == 'x' ? "0123456789abcdef" : "0123456789ABCDEF";
  std::u16string digits;
  // Zero produces no digits here; the default precision of 1 below supplies the single 0, and an
  // explicit precision of 0 leaves zero as empty text.
  for (std::uint64_t m = magnitude; m; m /= base) digits.insert(digits.begin(), static_cast<char16_t>(digitsOf[m % base]));
  int precision = spec.precision;
  // A pointer always prints as 16 uppercase hex digits with no prefix, because the alternate
  // prefix is added only for x and X.
  if (conv == 'p') precision = 16;
  if (precision < 0) precision = 1;
  if (digits.size() < static_cast<std::size_t>(precision)) digits.insert(0, precision - digits.size(), u'0');
  std::u16string prefix;
  if (negative) prefix = u"-";
  else if ((conv == 'd' || conv == 'i') && spec.plus) prefix = u"+";
  else if ((conv == 'd' || conv == 'i') && spec.space) prefix = u" ";
  if (spec.alt && magnitude != 0 && conv == 'x') prefix += u"0x";
  if (spec.alt && magnitude != 0 && conv == 'X') prefix += u"0X";
  // For %#o a leading 0 is added only when the digits do not already start with one, so 0 stays
  // "0" and 8 becomes "010".
  if (spec.alt && conv == 'o' && (digits.empty() || digits[0] != u'0')) digits.insert(0, 1, u'0');
  // The 0 flag pads between the prefix and the digits so the sign stays in front: %05d of -42
  // gives "-0042". It is ignored with - or an explicit precision, leaving FormatPad's spaces.
  if (spec.zero && !spec.left && spec.precision < 0) {
    std::size_t body = prefix.size() + digits.size();
    if (body < static_cast<std::size_t>(spec.width)) digits.insert(0, spec.width - body, u'0');
  }
  FormatPad(out, prefix + digits, spec);
}

// Rebuilds the flags into a narrow printf format and passes width and precision through *, so the
// C library applies them. A non-double argument is converted through FormatArgAsInt first. Size
// letters are not passed on, and precision defaults to 6.
void FormatFloat(std::u16string& out, const zurerer::FormatArg& arg, char conv, const FormatSpec& spec) {
  double v = arg.kind == zurerer::FormatArg::kDouble ? arg.d : static_cast<double>(FormatArgAsInt(arg));
  std::string fmt = "%";
  if (spec.left) fmt += '-';
  if (spec.plus) fmt += '+';
  if (spec.space) fmt += ' ';
  if (spec.alt) fmt += '#';
  if (spec.zero) fmt += '0';
  fmt += "*.*";
  fmt += conv;
  int precision = spec.precision < 0 ? 6 : spec.precision;
  // The first call only measures. The buffer gets one extra byte for the terminator snprintf
  // writes, and resize then drops it; a failed measurement appends nothing.
  int n = std::snprintf(nullptr, 0, fmt.c_str(), spec.width, precision, v);
  if (n <= 0) return;
  std::string text(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(text.data(), text.size(), fmt.c_str(), spec.width, precision, v);
  text.resize(static_cast<std::size_t>(n));
  out += zurerer::FromLatin1(text);
}

// Picks wide or narrow text from the argument's own kind, not from s, S or a size letter. A null
// string or null pointer prints "(null)", and numbers or missing arguments print as empty text.
// Precision counts UTF-16 units of the decoded text.
void FormatString(std::u16string& out, const zurerer::FormatArg& arg, const FormatSpec& spec) {
  std::u16string body;
  if (arg.kind == zurerer::FormatArg::kWide) {
    body = arg.wide ? std::u16string(arg.wide) : std::u16string(u"(null)");
  } else if (arg.kind == zurerer::FormatArg::kNarrow) {
    body = arg.narrow ? zurerer::FromUtf8(arg.narrow) : std::u16string(u"(null)");
  } else if (arg.kind == zurerer::FormatArg::kPointer && !arg.pointer) {
    body = u"(null)";
  }
  if (spec.precision >= 0 && body.size() > static_cast<std::size_t>(spec.precision)) body.resize(spec.precision);
  FormatPad(out, body, spec);
}

// Reads digits at p and leaves p on the first non-digit. The running value saturates at
// kFormatMaxWidth so it cannot overflow: "99999" yields 4096, and a '.' with no digits gives
// precision 0.
int FormatReadNumber(const char16_t*& p) {
  int n = 0;
  while (*p >= u'0' && *p <= u'9') {
    n = std::min(n * 10 + (*p - u'0'), kFormatMaxWidth);
    ++p;
  }
  return n;
}

}  // namespace

namespace zurerer {

// Walks the format once, copying plain text and expanding each % in the order flags, width,
// precision, size and conversion. Arguments are pulled from the reader as * and conversions need
// them. A null format gives empty text.
std::u16string FormatText(const char16_t* format, std::span<const FormatArg> args) {
  std::u16string out;
  if (!format) return out;
  FormatArgReader reader(args);
  for (const char16_t* p = format; *p;) {
    if (*p != u'%') {
      out += *p++;
      continue;
    }
    // start marks the %, so an unknown conversion or a format that ends mid-specification can be
    // copied out literally.
    const char16_t* start = p++;
    if (*p == u'%') {
      out += u'%';
      ++p;
      continue;
    }
    FormatSpec spec;
    for (;; ++p) {
      if (*p == u'-') spec.left = true;
      else if (*p == u'+') spec.plus = true;
      else if (*p == u' ') spec.space = true;
      else if (*p == u'#') spec.alt = true;
      else if (*p == u'0') spec.zero = true;
      else break;
    }
    if (*p == u'*') {
      ++p;
      std::int64_t w = FormatArgAsInt(reader.Next());
      // A negative * width means left alignment at its magnitude; the result is then clamped.
      if (w < 0) {
        spec.left = true;
        w = -w;
      }
      spec.width = static_cast<int>(std::min<std::int64_t>(w, kFormatMaxWidth));
    } else {
      spec.width = FormatReadNumber(p);
    }
    if (*p == u'.') {
      ++p;
      if (*p == u'*') {
        ++p;
        std::int64_t prec = FormatArgAsInt(reader.Next());
        // A negative * precision counts as none given.
        spec.precision = prec < 0 ? -1 : static_cast<int>(std::min<std::int64_t>(prec, kFormatMaxWidth));
      } else {
        spec.precision = FormatReadNumber(p);
      }
    }
    // Size.
    if (p[0] == u'I' && p[1] == u'6' && p[2] == u'4') {
      spec.bits = 64;
      p += 3;
    } else if (p[0] == u'I' && p[1] == u'3' && p[2] == u'2') {
      spec.bits = 32;
      p += 3;
    } else if (*p == u'I' || *p == u'z' || *p == u'j' || *p == u't') {
      spec.bits = 64;
      ++p;
    } else if (p[0] == u'l' && p[1] == u'l') {
      spec.bits = 64;
      p += 2;
    } else if (p[0] == u'h' && p[1] == u'h') {
      spec.bits = 8;
      p += 2;
    } else if (*p == u'h') {
      spec.bits = 16;
      spec.narrowStr = true;
      ++p;
    } else if (*p == u'l' || *p == u'w') {
      spec.wideStr = true;
      ++p;
    } else if (*p == u'L') {
      ++p;
    }
    char16_t conv = *p;
    // A format ending inside a specification is copied verbatim from its %, and formatting stops.
    if (!conv) {
      out.append(start, p);
      break;
    }
    ++p;
    switch (conv) {
      case u'd':
      case u'i':
      case u'u':
      case u'o':
      case u'x':
      case u'X':
        FormatInteger(out, reader.Next(), static_cast<char>(conv), spec);
        break;
      case u'p':
        // %p ignores any size letter and always uses the full 64 bits.
        spec.bits = 64;
        FormatInteger(out, reader.Next(), 'p', spec);
        break;
      case u'f':
      case u'F':
      case u'e':
      case u'E':
      case u'g':
      case u'G':
      case u'a':
      case u'A':
        FormatFloat(out, reader.Next(), static_cast<char>(conv), spec);
        break;
      case u'c':
      case u'C': {
        // %c is a wide character; %C and %hc a narrow one (one byte, shown as Latin-1).
        std::uint64_t v = static_cast<std::uint64_t>(FormatArgAsInt(reader.Next()));
        // Example: 0x1E9 passed to %C or %hc keeps only 0xE9, while %c and %lC keep all 16 bits.
        bool narrow = (conv == u'C' && !spec.wideStr) || spec.narrowStr;
        char16_t ch = narrow ? static_cast<char16_t>(v & 0xFF) : static_cast<char16_t>(v & 0xFFFF);
        FormatPad(out, std::u16string(1, ch), spec);
        break;
      }
      case u's':
      case u'S':
        FormatString(out, reader.Next(), spec);
        break;
      case u'n':
        // Writing through an argument is never honoured.
        reader.Next();
        break;
      // An unknown conversion letter prints the whole specification as written, but any * before
      // it has already taken an argument.
      default:
        out.append(start, p);
        break;
    }
  }
  return out;
}

}  // namespace zurerer
