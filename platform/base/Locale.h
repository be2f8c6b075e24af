// The user's language as a LANGID, taken from the locale environment (LC_ALL, then LC_MESSAGES, then
// LANG): "zh_CN.UTF-8" gives 2052, "en_US" 1033, "zh_TW" 1028. A language without a known country
// takes its first country in our table; "C", "POSIX", an unset or unknown locale give 1033.
#pragma once

#include <string>

#include "platform/base/WinTypes.h"

LANGID GetUserDefaultLangID();
LANGID GetUserDefaultUILanguage();
LANGID GetSystemDefaultLangID();

namespace zurerer {

// The LANGID of a locale name such as "zh_CN.UTF-8@euro".
LANGID LangIdFromLocaleName(const char* locale);

// The ISO date picture, shown under the C and POSIX locales.
inline constexpr char16_t kIsoDatePicture[] = u"yyyy-MM-dd";

// The date picture ("dd.MM.yyyy") of a C date format such as a locale's D_FMT ("%d.%m.%Y"):
// %d and %e become "dd" and "d", %m "MM", %Y "yyyy", %y "yy", %D and %F their parts; a "-" flag
// drops the leading zero ("%-d" is "d"); literal text with letters is quoted ("%d de %m" gives
// "dd' de 'MM"). Empty when the format holds anything a date picture cannot show (names of months
// or days, other eras, times, bytes that are not UTF-8).
std::u16string DatePictureFromFormat(const char* format);

// The user's short date picture: the date format of the locale that LC_ALL, then LC_TIME, then
// LANG names; the ISO picture under the C or POSIX locale, one that is not installed, or one whose
// format a picture cannot show.
std::u16string UserShortDatePicture();

}  // namespace zurerer
