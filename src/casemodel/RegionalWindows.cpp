#include "casemodel/Regional.h"
#include "casemodel/WideText.h"

#include <windows.h>

namespace korvix {

namespace {

// The value of a locale item (LOCALE_SDECIMAL ...) of the named locale; "" when none.
std::string Item(const wchar_t* locale, LCTYPE item)
{
    wchar_t value[128] = {};
    const int n = ::GetLocaleInfoEx(locale, item, value, 128);
    if (n <= 1) return "";
    return NarrowText(std::wstring(value, static_cast<std::size_t>(n - 1)));
}

std::string OrNone(const std::string& value) { return value.empty() ? "xx" : value; }

}  // namespace

// "" is the user's locale, "C" the plain one (a point, no thousands separator), any other name a
// Windows locale name ("de-DE").
Regional ReadRegional(const std::string& localeName)
{
    Regional regional;
    if (localeName == "C") {
        regional.DecimalSeparator = ".";
        regional.ThousandsSeparator = "xx";
        return regional;
    }
    const std::wstring name = WideText(localeName);
    const wchar_t* locale = localeName.empty() ? LOCALE_NAME_USER_DEFAULT : name.c_str();
    regional.DecimalSeparator = OrNone(Item(locale, LOCALE_SDECIMAL));
    regional.ThousandsSeparator = OrNone(Item(locale, LOCALE_STHOUSAND));
    static constexpr LCTYPE Months[12] = {
        LOCALE_SABBREVMONTHNAME1, LOCALE_SABBREVMONTHNAME2,  LOCALE_SABBREVMONTHNAME3,  LOCALE_SABBREVMONTHNAME4,
        LOCALE_SABBREVMONTHNAME5, LOCALE_SABBREVMONTHNAME6,  LOCALE_SABBREVMONTHNAME7,  LOCALE_SABBREVMONTHNAME8,
        LOCALE_SABBREVMONTHNAME9, LOCALE_SABBREVMONTHNAME10, LOCALE_SABBREVMONTHNAME11, LOCALE_SABBREVMONTHNAME12};
    for (std::size_t m = 0; m < 12; ++m) {
        const std::string month = Item(locale, Months[m]);
        if (!month.empty()) regional.MonthNames[m] = month;
    }
    return regional;
}

Regional ReadRegional() { return ReadRegional(""); }

}  // namespace korvix
