// The user's language as a LANGID, taken from the locale environment (LC_ALL, then LC_MESSAGES, then
// LANG): "zh_CN.UTF-8" gives 2052, "en_US" 1033, "zh_TW" 1028. A language without a known country
// takes its first country in our table; "C", "POSIX", an unset or unknown locale give 1033.
#pragma once

#include "platform/base/WinTypes.h"

LANGID GetUserDefaultLangID();
LANGID GetUserDefaultUILanguage();
LANGID GetSystemDefaultLangID();

namespace zurerer {

// The LANGID of a locale name such as "zh_CN.UTF-8@euro".
LANGID LangIdFromLocaleName(const char* locale);

}  // namespace zurerer
