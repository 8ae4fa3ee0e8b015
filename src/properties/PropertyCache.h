// Property values that depend only on the component table and a temperature, kept while a
// solve evaluates its residuals again and again: the central differences of one Jacobian
// evaluate the same relation tens of times at the same temperatures, and from one iteration to
// the next only the unknown temperatures move.
//
// Every value is computed by the same function, from the same arguments, as without the cache
// (the heat capacity and enthalpy of HeatCapacity.h, Kp of EquilibriumConstants.h), and kept
// under the exact bits of its temperature, so a result from the cache is the same number to the
// last bit. The cache reads the component table it was made for and is valid only while that
// table stays unchanged.
#pragma once
#include "casemodel/ComponentTable.h"
#include "properties/EquilibriumConstants.h"
#include "properties/HeatCapacity.h"
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace korvix {

class PropertyCache {
public:
    explicit PropertyCache(const ComponentTable& Data) : m_data(Data) {}
    PropertyCache(const PropertyCache&) = delete;
    PropertyCache& operator=(const PropertyCache&) = delete;

    // The properties at one temperature. The slot used longest ago is the one At reuses, so a
    // reference stays valid for the next seven calls of At.
    class AtTemperature {
    public:
        // Enthalpy(Data, Comp, T, P) at this slot's temperature.
        double Enthalpy(int Comp, double P)
        {
            // The checks of Enthalpy itself, before a row is chosen.
            if (Comp < 0 || Comp >= TableRows || std::isnan(P)) return std::numeric_limits<double>::quiet_NaN();
            const int row = EnthalpyRow(Comp, m_T, P);
            return Has(m_hasEnthalpy, row) ? m_enthalpy[static_cast<std::size_t>(row)] : NewEnthalpy(row);
        }
        // Cp(Data, Comp, T).
        double Cp(int Comp)
        {
            if (Comp < 0 || Comp >= TableRows) return korvix::Cp(m_owner->m_data, Comp, m_T);
            return Has(m_hasCp, Comp) ? m_cp[static_cast<std::size_t>(Comp)] : NewCp(Comp);
        }
        // Kp(Data, ReacNr, T).
        double Kp(int ReacNr);
        // CpdT(Data, Comp, T) and CpdivTdT(Data, Comp, T).
        double CpdT(int Comp)
        {
            if (Comp < 0 || Comp >= TableRows) return korvix::CpdT(m_owner->m_data, Comp, m_T);
            return Has(m_hasCpdT, Comp) ? m_cpdT[static_cast<std::size_t>(Comp)] : NewCpdT(Comp);
        }
        double CpdivTdT(int Comp)
        {
            if (Comp < 0 || Comp >= TableRows) return korvix::CpdivTdT(m_owner->m_data, Comp, m_T);
            return Has(m_hasCpdivTdT, Comp) ? m_cpdivTdT[static_cast<std::size_t>(Comp)] : NewCpdivTdT(Comp);
        }

    private:
        friend class PropertyCache;
        PropertyCache* m_owner = nullptr;
        std::uint64_t m_key = 0;      // bits of T
        std::uint64_t m_lastUse = 0;  // for replacing the slot used longest ago
        double m_T = 0;
        // Bit r: the value of row (or reaction) r is kept.
        std::uint32_t m_hasEnthalpy = 0, m_hasCp = 0, m_hasKp = 0, m_hasCpdT = 0, m_hasCpdivTdT = 0;
        std::array<double, TableRows> m_enthalpy;  // by table row (gas or liquid water)
        std::array<double, TableRows> m_cp;        // by component, as the rest
        std::array<double, TableRows> m_cpdT;
        std::array<double, TableRows> m_cpdivTdT;
        std::array<double, 6> m_kp;  // by reaction 1..5

        static bool Has(std::uint32_t mask, int i) { return (mask >> i) & 1u; }
        double NewEnthalpy(int row);
        double NewCp(int Comp);
        double NewCpdT(int Comp);
        double NewCpdivTdT(int Comp);
    };

    AtTemperature& At(double T);

    // Shortcuts for a single value.
    double Enthalpy(int Comp, double T, double P) { return At(T).Enthalpy(Comp, P); }
    double Cp(int Comp, double T) { return At(T).Cp(Comp); }
    double Kp(int ReacNr, double T) { return At(T).Kp(ReacNr); }
    // Cpmh(Data, Comp, T1, T2) and Cpms(Data, Comp, T1, T2).
    double Cpmh(int Comp, double T1, double T2)
    {
        return MeanCpForEnthalpy(Comp, T1, T2, [&](double T) { return At(T).CpdT(Comp); });
    }
    double Cpms(int Comp, double T1, double T2)
    {
        return MeanCpForEntropy(Comp, T1, T2, [&](double T) { return At(T).CpdivTdT(Comp); });
    }

private:
    // A solve meets the temperatures of the streams in use, a changing unknown temperature and
    // the two sides of its central difference: eight slots hold them all.
    static constexpr int SlotCount = 8;

    const ComponentTable& m_data;
    std::array<AtTemperature, SlotCount> m_slots;
    int m_used = 0;
    std::array<AtTemperature*, 2> m_recent{};  // the slots the last calls of At returned, latest first
    std::uint64_t m_clock = 0;
    std::array<std::optional<double>, TableRows> m_cpdTRef;       // CpdT(row, 298.15)
    std::array<std::optional<ReactionConstants>, 6> m_reactions;  // by reaction 1..5

    AtTemperature& Remember(AtTemperature& slot);
    double CpdTRef(int row);
    const ReactionConstants& Reaction(int ReacNr);
};

}  // namespace korvix
