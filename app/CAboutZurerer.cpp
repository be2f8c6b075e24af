/*
 * Fills the About box when it opens. DoDataExchange binds the web and mail link buttons to their
 * controls. OnInitDialog then translates the dialog and gives each link a target that has passed
 * SafeLinkTarget, and writes the version line. The web target comes from the ProductUrl
 * installation setting and the mail target from a language string. Either one falls back to its
 * built-in address when CBCGPURLLinkButton::IsOpenableURL rejects it.
 */
#include "app/CAboutZurerer.h"

#include "app/InstallationSetting.h"
#include "framework/ui/CDataExchange.h"
#include "res/resource.h"
#include "support/CStringUtil.h"
#include "support/CatchProtocol.h"
#include "support/Localisation.h"
#include "support/SystemHelpers.h"

namespace {

constexpr char16_t kBuiltInWebAddress[] = u"https://zurerer.example/";
constexpr char16_t kBuiltInMailAddress[] = u"mailto:service@zurerer.example";

}  // namespace

CAboutZurerer::CAboutZurerer(CWnd* pParent) : CDialog(IDD_ABOUT, pParent) {}

void CAboutZurerer::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ABOUT_MAIL, m_btnMail);
  DDX_Control(pDX, IDC_ABOUT_WEB, m_btnWeb);
}

CString CAboutZurerer::GetVersionLine(const CString& productVersion) {
  CStringArray parts;
  // A version of "1, 5, 25, 0" splits into four parts, and the loop joins the first three with
  // dots into "1.5.25". If the split yields no parts, the number stays empty and the line reads
  // "Zurerer V".
  CStringUtil().vSplit(productVersion, u", ", parts);
  CString number;
  for (int i = 0; i < parts.GetSize() && i < 3; ++i) {
    if (i > 0) number += u".";
    number += parts[i];
  }
  CString line;
  line.Format(u"%s V%s", u"Zurerer", static_cast<LPCWSTR>(number));
  return line;
}

CString CAboutZurerer::SafeLinkTarget(const CString& candidate, LPCWSTR builtIn) {
  return CBCGPURLLinkButton::IsOpenableURL(candidate) ? candidate : CString(builtIn);
}

CString CAboutZurerer::GetWebAddress() {
  return SafeLinkTarget(InstallationSetting(u"ProductUrl"), kBuiltInWebAddress);
}

BOOL CAboutZurerer::OnInitDialog() {
  CDialog::OnInitDialog();
  zurerer::RunGuarded(u"CAboutZurerer", u"OnInitDialog", [&] {
    LangTranslateDialog(m_hWnd, MAKEINTRESOURCEW(IDD_ABOUT));
    const CString web = GetWebAddress();
    // One checked address serves as the target, the tooltip and the visible text, so what the user
    // sees is what opens. SizeToContent comes after the text so the button fits it.
    m_btnWeb.SetURL(web);
    m_btnWeb.SetTooltip(web);
    m_btnWeb.SetWindowText(web);
    m_btnWeb.SizeToContent();
    const CString mail = SafeLinkTarget(LangLoadString(IDS_ABOUT_MAIL), kBuiltInMailAddress);
    m_btnMail.SetURL(mail);
    m_btnMail.SetTooltip(mail);
    m_btnMail.SetWindowText(mail);
    m_btnMail.SizeToContent();
    CString name, internalName, version;
    // If the version strings cannot be read, the version control keeps the text from the dialog
    // template.
    if (bGetVersionStrings(nullptr, nullptr, name, internalName, version))
      SetDlgItemText(IDC_ABOUT_VERSION, GetVersionLine(version));
  });
  return TRUE;
}
