#include "properties/PropertyCache.h"
#include "properties/HeatCapacity.h"
#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace korvix {
namespace {

bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

TEST(PropertyCache, GivesTheFunctionsOwnNumbersToTheLastBit)
{
    // A table that is not the built-in one, and more temperatures than the cache has slots,
    // visited twice in another order, so that values are kept, replaced and worked out again.
    ComponentTable Data;
    FillComponentTable(Data);
    Data[CompFuel].H0 = -51234.5;
    Data[CompFuel].C[2] = 0.37;
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> temperatures{TRef,   300.0,   350.0,  373.15, 500.0, 647.1, 700.0,
                                     1200.0, 1673.15, 2000.0, 0.0,    -5.0,  NaN};
    const std::size_t count = temperatures.size();
    for (std::size_t k = 0; k < count; ++k) temperatures.push_back(temperatures[(k * 5) % count]);

    PropertyCache cache(Data);
    for (const double T : temperatures) {
        for (int c = -1; c <= TableRows; ++c) {
            // Water at 0.5 bar is steam above 81 °C; at 50 bar it is liquid below 264 °C.
            for (const double P : {0.0, 0.5, 50.0, NaN})
                EXPECT_TRUE(SameBits(cache.Enthalpy(c, T, P), Enthalpy(Data, c, T, P)))
                    << c << " at " << T << ", " << P;
            EXPECT_TRUE(SameBits(cache.Cp(c, T), Cp(Data, c, T))) << c << " at " << T;
            for (const double other : {T, 1000.0, 0.0})
                EXPECT_TRUE(SameBits(cache.Cpmh(c, other, T), Cpmh(Data, c, other, T)))
                    << c << " " << other << ".." << T;
            EXPECT_TRUE(SameBits(cache.Cpms(c, 1000.0, T), Cpms(Data, c, 1000.0, T))) << c << " at " << T;
        }
        for (int r = 0; r <= 6; ++r) EXPECT_TRUE(SameBits(cache.Kp(r, T), Kp(Data, r, T))) << r << " at " << T;
    }
}

}  // namespace
}  // namespace korvix
