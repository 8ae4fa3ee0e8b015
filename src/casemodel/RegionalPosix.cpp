#include "casemodel/Regional.h"
#include "casemodel/TextFile.h"

#include <langinfo.h>
#include <locale.h>

namespace korvix {

namespace {

// A private locale object for one category; the C library's global locale is never touched.
class PrivateLocale {
public:
    PrivateLocale(int mask, const char* name) : m_locale(::newlocale(mask, name, static_cast<locale_t>(0))) {}
    ~PrivateLocale()
    {
        if (m_locale != static_cast<locale_t>(0)) ::freelocale(m_locale);
    }
    PrivateLocale(const PrivateLocale&) = delete;
    PrivateLocale& operator=(const PrivateLocale&) = delete;

    bool ok() const { return m_locale != static_cast<locale_t>(0); }
    // The value of item, in UTF-8 when the locale's code set is another one; "" when none.
    std::string Item(nl_item item) const
    {
        if (!ok()) return "";
        const char* value = ::nl_langinfo_l(item, m_locale);
        if (value == nullptr) return "";
        std::string text = value;
        const char* codeset = ::nl_langinfo_l(CODESET, m_locale);
        const std::string set = codeset ? codeset : "";
        // The 8-bit western code sets agree with Windows-1252 on their letters and blanks.
        if (set != "UTF-8" && set != "utf8") text = Cp1252ToUtf8(text);
        return text;
    }

private:
    locale_t m_locale;
};

std::string OrNone(const std::string& value) { return value.empty() ? "xx" : value; }

}  // namespace

Regional ReadRegional(const std::string& localeName)
{
    Regional regional;
    const char* name = localeName.c_str();
    const PrivateLocale numeric(LC_NUMERIC_MASK | LC_CTYPE_MASK, name);
    regional.DecimalSeparator = OrNone(numeric.Item(RADIXCHAR));
    regional.ThousandsSeparator = OrNone(numeric.Item(THOUSEP));

    const PrivateLocale time(LC_TIME_MASK | LC_CTYPE_MASK, name);
    if (time.ok()) {
        static constexpr nl_item Months[12] = {ABMON_1, ABMON_2, ABMON_3, ABMON_4,  ABMON_5,  ABMON_6,
                                               ABMON_7, ABMON_8, ABMON_9, ABMON_10, ABMON_11, ABMON_12};
        for (std::size_t m = 0; m < 12; ++m) {
            const std::string month = time.Item(Months[m]);
            if (!month.empty()) regional.MonthNames[m] = month;
        }
    }
    return regional;
}

Regional ReadRegional() { return ReadRegional(""); }

}  // namespace korvix
