// Text made of its parts by appending, left to right. Used where "literal" + std::string would
// be natural: g++ 12 at -O3 warns falsely (-Wrestrict) on such temporaries, and warnings are errors.
#pragma once
#include <string>

namespace korvix {

template <class... Parts>
std::string Concat(const Parts&... parts)
{
    std::string text;
    ((text += parts), ...);
    return text;
}

}  // namespace korvix
