/*
 * Gives a property page its tab title from the language file whenever that file has a text for the
 * page's dialog.
 */
#include "app/OptionPageTitle.h"

#include "framework/ui/CPropertyPage.h"
#include "support/Localisation.h"

namespace zurerer {

void SetOptionPageTitle(CPropertyPage& page, UINT nDialogId, CString& storage) {
  storage = LangGetItemText(nDialogId, 0);
  if (storage.IsEmpty()) return;  // the template's caption
  // PSP_USETITLE makes the page show pszTitle in place of its dialog template's caption.
  page.m_psp.dwFlags |= PSP_USETITLE;
  page.m_psp.pszTitle = storage;
}

}  // namespace zurerer
