// The tab title of an options page: the language file's title for the page's dialog, else the
// dialog's own caption, so a tab is never blank.
#pragma once

#include "framework/core/CString.h"

class CPropertyPage;

namespace zurerer {

// `storage` keeps the text for as long as the page shows it.
void SetOptionPageTitle(CPropertyPage& page, UINT nDialogId, CString& storage);

}  // namespace zurerer
