/*
 * Maps the locale environment to LANGIDs and derives a short date picture from the C library's
 * date format. LangIdFromLocaleName strips the codeset and modifier, tries the full name, then the
 * first table row of the same language. DatePictureFromFormat turns strftime-style conversions
 * into picture fields and quotes literal text. UserShortDatePicture loads the LC_TIME locale named
 * in the environment and passes its D_FMT through that translation.
 */
#include "platform/base/Locale.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct LocaleLangId {
  const char* name;
  LANGID id;
};

// Language and country as the locale writes them; the first entry of a language is its default.
const LocaleLangId kLocaleLangIds[] = {
    {"en_US", 1033}, {"en_GB", 2057}, {"en_AU", 3081}, {"en_CA", 4105}, {"en_NZ", 5129}, {"en_IE", 6153},
    {"zh_CN", 2052}, {"zh_TW", 1028}, {"zh_HK", 3076}, {"zh_SG", 4100}, {"zh_MO", 5124},
    {"ja_JP", 1041}, {"ko_KR", 1042}, {"de_DE", 1031}, {"de_CH", 2055}, {"de_AT", 3079},
    {"fr_FR", 1036}, {"fr_BE", 2060}, {"fr_CA", 3084}, {"fr_CH", 4108}, {"es_ES", 3082}, {"es_MX", 2058},
    {"it_IT", 1040}, {"pt_BR", 1046}, {"pt_PT", 2070}, {"ru_RU", 1049}, {"uk_UA", 1058}, {"pl_PL", 1045},
    {"cs_CZ", 1029}, {"sk_SK", 1051}, {"hu_HU", 1038}, {"ro_RO", 1048}, {"bg_BG", 1026}, {"hr_HR", 1050},
    {"sl_SI", 1060}, {"nl_NL", 1043}, {"nl_BE", 2067}, {"sv_SE", 1053}, {"da_DK", 1030}, {"nb_NO", 1044},
    {"fi_FI", 1035}, {"el_GR", 1032}, {"tr_TR", 1055}, {"he_IL", 1037}, {"ar_SA", 1025}, {"th_TH", 1054},
    {"vi_VN", 1066}, {"id_ID", 1057}, {"ms_MY", 1086}, {"hi_IN", 1081},
};

constexpr LANGID kLocaleDefaultLangId = 1033;

// An empty variable counts as unset, so an empty LC_ALL falls through to LC_MESSAGES.
const char* LocaleFromEnvironment() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return nullptr;
}

}  // namespace

namespace zurerer {

LANGID LangIdFromLocaleName(const char* locale) {
  if (!locale) return kLocaleDefaultLangId;
  // "zh_CN.UTF-8@euro" becomes "zh_CN", and its language below becomes "zh".
  std::string name(locale, std::strcspn(locale, ".@"));
  std::string language = name.substr(0, name.find('_'));
  for (const LocaleLangId& entry : kLocaleLangIds)
    if (name == entry.name) return entry.id;
  // The '_' check keeps "e" from matching "en_US". "zh_XX" falls back to 2052, and a name starting
  // with '_' gives an empty language and skips this loop.
  for (const LocaleLangId& entry : kLocaleLangIds)
    if (!language.empty() && std::strncmp(entry.name, language.c_str(), language.size()) == 0 &&
        entry.name[language.size()] == '_')
      return entry.id;
  return kLocaleDefaultLangId;
}

std::u16string DatePictureFromFormat(const char* format) {
  if (!format) return {};
  std::u16string out, literal;
  // Literal text goes out as written, or quoted when it holds letters (which would read as
  // fields) or an apostrophe (doubled inside the quotes).
  auto flush = [&] {
    bool quote = false;
    for (char16_t c : literal) quote = quote || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'\'';
    if (!quote) {
      out += literal;
    } else {
      out += u'\'';
      for (char16_t c : literal) out += c == u'\'' ? std::u16string(u"''") : std::u16string(1, c);
      out += u'\'';
    }
    literal.clear();
  };
  for (const char* c = format; *c; ++c) {
    if (*c != '%') {
      unsigned char byte = static_cast<unsigned char>(*c);
      if (byte < 0x80) {
        literal += static_cast<char16_t>(byte);
        continue;
      }
      // UTF-8 text such as the CJK year, month and day marks.
      int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : -1;
      if (extra < 0) return {};
      // Example: E5 B9 B4 takes 0x05 from the lead byte, then 0x39 and 0x34, giving 0x5E74.
      char32_t code = byte & (0x3F >> extra);
      for (int k = 0; k < extra; ++k) {
        unsigned char next = static_cast<unsigned char>(*++c);
        // A string cut off mid-sequence reaches its terminator here, which fails this test, so the
        // loop never reads past the end.
        if ((next & 0xC0) != 0x80) return {};
        code = (code << 6) | (next & 0x3F);
      }
      if (code >= 0x10000) return {};  // no date mark needs a surrogate pair
      literal += static_cast<char16_t>(code);
      continue;
    }
    // The flag changes only d and m; "%-Y" is still "yyyy". A '%' or "%-" at the end reads the
    // terminator and takes the default case.
    bool noPad = c[1] == '-';
    if (noPad) ++c;
    const char16_t* field = nullptr;
    switch (*++c) {
      case 'd': field = noPad ? u"d" : u"dd"; break;
      case 'e': field = u"d"; break;
      case 'm': field = noPad ? u"M" : u"MM"; break;
      case 'Y': field = u"yyyy"; break;
      case 'y': field = u"yy"; break;
      case 'D': field = u"MM/dd/yy"; break;
      case 'F': field = u"yyyy-MM-dd"; break;
      case '%': literal += u'%'; continue;
      default: return {};  // names, eras, times, a lone '%' at the end
    }
    // Trace of "%d.%m.%Y": "dd" goes out, then "." is flushed unquoted before "MM", and again
    // before "yyyy", giving "dd.MM.yyyy".
    flush();
    out += field;
  }
  flush();
  return out;
}

std::u16string UserShortDatePicture() {
  const char* name = nullptr;
  // This lookup uses LC_TIME where the LANGID lookup uses LC_MESSAGES.
  for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) {
      name = value;
      break;
    }
  }
  if (!name || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0 || std::strncmp(name, "C.", 2) == 0)
    return kIsoDatePicture;
  locale_t time = newlocale(LC_TIME_MASK, name, static_cast<locale_t>(0));
  if (time == static_cast<locale_t>(0)) return kIsoDatePicture;
  // The format string belongs to the locale, so it is translated before freelocale.
  std::u16string picture = DatePictureFromFormat(nl_langinfo_l(D_FMT, time));
  freelocale(time);
  return picture.empty() ? kIsoDatePicture : picture;
}

}  // namespace zurerer

// All three report the same value, taken from the environment.
LANGID GetUserDefaultLangID() { return zurerer::LangIdFromLocaleName(LocaleFromEnvironment()); }
LANGID GetUserDefaultUILanguage() { return GetUserDefaultLangID(); }
LANGID GetSystemDefaultLangID() { return GetUserDefaultLangID(); }
