#include "streams/FuelCalculation.h"
#include "casemodel/Frontend.h"
#include "casemodel/NumberText.h"
#include "casemodel/Status.h"
#include "properties/FuelCorrelations.h"
#include "streams/StreamRoutines.h"
#include <cmath>
#include <string>

namespace korvix {

namespace {

// Proximate items and ultimate items by name.
constexpr int FixedCarbon = 1, VolatileMatter = 2, Moisture = 3, ProxAsh = 4;
constexpr int Carbon = 1, Oxygen = 2, Hydrogen = 3, Nitrogen = 4, Sulphur = 5, UltAsh = 6;

// A basis outside 1..4 (never chosen, or a damaged file) is treated as "none chosen".
int UsableBasis(int b) { return b >= BasisMAF && b <= BasisAR ? b : BasisEntered; }

// A divisor of zero, or one that is zero but for rounding (moisture 0.9 plus ash 0.1 leaves
// 1 − 0.9 − 0.1 = −2.8E-17), has no meaningful quotient.
bool IsZeroDivisor(double d) { return !(std::abs(d) > 1e-12); }

// The fractions miss 1 by more than the accepted 0.001 (also when a sum is not a number).
bool SumMissesOne(double sum) { return !(std::abs(sum - 1) <= 0.001); }

const char* const ErrorNoCombustibles =
    "Input error: no carbon, oxygen, hydrogen, nitrogen or sulphur in the MAF ultimate analysis";

// Everything the calculation puts into row 20 of the component table, gathered before any of
// it is written so that a failing step leaves the table as it was.
struct FuelRow {
    double HV = 0, H0 = 0, MW = 0;
    std::array<double, 6> n{};  // element amounts C, O, H, N, S per 100 mass units
    double A0 = 0, A1 = 0, A2 = 0;
    bool oil = false;
};

using ProximateColumns = decltype(FuelProperties::proximate);
using UltimateColumns = decltype(FuelProperties::ultimate);

// The proximate analysis: the entered values into the column of their basis (Bp), then the
// other bases.
Status ConvertProximate(ProximateColumns& P, int Bp)
{
    if (SumMissesOne(P[FixedCarbon][0] + P[VolatileMatter][0] + P[Moisture][0] + P[ProxAsh][0]))
        return Status::Failed("Proximate analysis error: sum of mass fractions = " + ShortNumber(P[0][0]) + " <> 1.0");
    for (int i = 1; i <= 4; ++i) P[i][Bp] = P[i][0];

    switch (Bp) {
    case BasisAR: {
        const double M = P[Moisture][BasisAR], A = P[ProxAsh][BasisAR];
        const double dMAF = 1 - M - A, dAF = 1 - A, dMF = 1 - M;
        if (IsZeroDivisor(dMAF)) return Status::Failed("Input error: Moisture plus ash in AR analysis equal to 1");
        if (IsZeroDivisor(dAF)) return Status::Failed("Input error: Ash in AR analysis equal to 1");
        if (IsZeroDivisor(dMF)) return Status::Failed("Input error: Moisture in AR analysis equal to 1");
        for (int i : {FixedCarbon, VolatileMatter}) P[i][BasisMAF] = P[i][BasisAR] / dMAF;
        P[Moisture][BasisMAF] = 0;
        P[ProxAsh][BasisMAF] = 0;
        for (int i : {FixedCarbon, VolatileMatter, Moisture}) P[i][BasisAF] = P[i][BasisAR] / dAF;
        P[ProxAsh][BasisAF] = 0;
        for (int i : {FixedCarbon, VolatileMatter, ProxAsh}) P[i][BasisMF] = P[i][BasisAR] / dMF;
        P[Moisture][BasisMF] = 0;
        break;
    }
    case BasisMF: {
        if (P[Moisture][BasisMF] != 0) return Status::Failed("Input error: Moisture in MF analysis not zero");
        const double d = 1 - P[ProxAsh][BasisMF];
        if (IsZeroDivisor(d)) return Status::Failed("Input error: Ash in MF analysis equal to 1");
        for (int i : {FixedCarbon, VolatileMatter}) P[i][BasisMAF] = P[i][BasisMF] / d;
        break;
    }
    case BasisAF: {
        if (P[ProxAsh][BasisAF] != 0) return Status::Failed("Input error: Ash in AF analysis not zero");
        const double d = 1 - P[Moisture][BasisAF];
        if (IsZeroDivisor(d)) return Status::Failed("Input error: Moisture in AF analysis equal to 1");
        for (int i : {FixedCarbon, VolatileMatter}) P[i][BasisMAF] = P[i][BasisAF] / d;
        break;
    }
    case BasisMAF:
        if (P[Moisture][BasisMAF] != 0 || P[ProxAsh][BasisMAF] != 0)
            return Status::Failed("Input error: Moisture or ash in MAF analysis not zero");
        break;
    default: break;
    }
    return {};
}

// The ultimate analysis into the column of its basis (Bu), then MAF (and for AR also AF and
// MF). An analysis that includes the fuel moisture counts its oxygen and hydrogen in O and H:
// the two corrections take them out again.
Status ConvertUltimate(UltimateColumns& U, const ProximateColumns& P, int Bp, int Bu, const ComponentTable& Data)
{
    if (SumMissesOne(U[1][0] + U[2][0] + U[3][0] + U[4][0] + U[5][0] + U[6][0]))
        return Status::Failed("Ultimate analysis: sum of mass fractions = " + ShortNumber(U[0][0]) + " <> 1.0");
    for (int i = 1; i <= 6; ++i) U[i][Bu] = U[i][0];

    const double MWH2O = Data[CompH2O].MW;
    auto oxygenTerm = [&](double m) { return m * (0.5 * Data[CompO2].MW / MWH2O) / (1 - m); };
    auto hydrogenTerm = [&](double m) { return m * (Data[CompH2].MW / MWH2O) / (1 - m); };

    switch (Bu) {
    case BasisMAF:
        if (U[UltAsh][BasisMAF] != 0) return Status::Failed("Input error: Moisture or ash in MAF analysis not zero");
        break;
    case BasisAF: {
        if (Bp != BasisAF && Bp != BasisAR) return Status::Failed("Proximate MF or MAF not allowed with  Ultimate AF");
        const double m = P[Moisture][BasisAF];
        if (IsZeroDivisor(1 - m)) return Status::Failed("Input error: Moisture in AF analysis equal to 1");
        for (int k = 1; k <= 6; ++k) U[k][BasisMAF] = U[k][BasisAF] / (1 - m);
        U[Oxygen][BasisMAF] -= oxygenTerm(m);
        U[Hydrogen][BasisMAF] -= hydrogenTerm(m);
        break;
    }
    case BasisMF: {
        const double d = 1 - U[UltAsh][BasisMF];
        if (IsZeroDivisor(d)) return Status::Failed("Input error: Ash in MF ultimate analysis equal to 1");
        for (int k = 1; k <= 5; ++k) U[k][BasisMAF] = U[k][BasisMF] / d;
        U[UltAsh][BasisMAF] = 0;
        break;
    }
    case BasisAR: {
        if (Bp != BasisAR) return Status::Failed("Only Proximate AR allowed with Ultimate AR");
        const double M = P[Moisture][BasisAR], A = P[ProxAsh][BasisAR];
        if (IsZeroDivisor(1 - A)) return Status::Failed("Input error: Ash in AR analysis equal to 1");
        if (IsZeroDivisor(1 - M)) return Status::Failed("Input error: Moisture in AR analysis equal to 1");
        // All three columns are formed first, so that a failing divisor leaves none half written.
        std::array<double, 7> af{}, mf{}, maf{};
        for (int k = 1; k <= 5; ++k) af[k] = U[k][BasisAR] / (1 - A);
        for (int k = 1; k <= 6; ++k) mf[k] = U[k][BasisAR] / (1 - M);
        mf[Oxygen] -= oxygenTerm(M);
        mf[Hydrogen] -= hydrogenTerm(M);
        const double dAsh = 1 - mf[UltAsh];
        if (IsZeroDivisor(dAsh)) return Status::Failed("Input error: Ash in MF ultimate analysis equal to 1");
        double sum = 0;
        for (int k = 1; k <= 5; ++k) {
            maf[k] = mf[k] / dAsh;
            sum += maf[k];
        }
        if (IsZeroDivisor(sum)) return Status::Failed(ErrorNoCombustibles);
        for (int k = 1; k <= 5; ++k) maf[k] = maf[k] / sum;
        for (int k = 1; k <= 6; ++k) {
            U[k][BasisAF] = af[k];
            U[k][BasisMF] = mf[k];
            U[k][BasisMAF] = maf[k];
        }
        break;
    }
    default: break;
    }

    for (int k = 1; k <= 5; ++k)
        if (U[k][BasisMAF] < 0)
            return Status::Failed("Input data leads to negative MAF weight fractions.  Is AR actually MF?");
    return {};
}

// Element amounts per 100 mass units of MAF fuel; M, the pseudo-component's molar mass, is
// their weighted sum (100 up to rounding).
struct ElementAmounts {
    double nC = 0, nO = 0, nH = 0, nN = 0, nS = 0, M = 0;
};

Status AmountsOfElements(const UltimateColumns& U, const ComponentTable& Data, ElementAmounts& a)
{
    const double MWC = Data[CompC].MW, halfO2 = 0.5 * Data[CompO2].MW, halfH2 = 0.5 * Data[CompH2].MW,
                 halfN2 = 0.5 * Data[CompN2].MW, halfS2 = 0.5 * Data[CompS2].MW;
    double& nC = a.nC;
    double& nO = a.nO;
    double& nH = a.nH;
    double& nN = a.nN;
    double& nS = a.nS;
    nC = U[Carbon][BasisMAF] / MWC;
    nO = U[Oxygen][BasisMAF] / halfO2;
    nH = U[Hydrogen][BasisMAF] / halfH2;
    nN = U[Nitrogen][BasisMAF] / halfN2;
    nS = U[Sulphur][BasisMAF] / halfS2;
    const double W = MWC * nC + halfO2 * nO + halfH2 * nH + halfN2 * nN + halfS2 * nS;
    if (IsZeroDivisor(W)) return Status::Failed(ErrorNoCombustibles);
    nC = 100 * nC / W;
    nO = 100 * nO / W;
    nH = 100 * nH / W;
    nN = 100 * nN / W;
    nS = 100 * nS / W;
    a.M = MWC * nC + halfO2 * nO + halfH2 * nH + halfN2 * nN + halfS2 * nS;
    return {};
}

// Checks and converts the analyses, fills the heating values of the fuel record and the row
// values; the message of the first fault found when one is.
Status CalculateFuel(SimulationCase& sim, FuelRow& row)
{
    FuelProperties& fuel = sim.fuel;
    auto& P = fuel.proximate;
    auto& U = fuel.ultimate;
    const ComponentTable& Data = sim.Data;
    const int Bp = UsableBasis(sim.proximateBasis);
    const int Bu = UsableBasis(sim.ultimateBasis);

    ElementAmounts a;
    Status step = ConvertProximate(P, Bp);
    if (step.ok) step = ConvertUltimate(U, P, Bp, Bu, Data);
    if (step.ok) step = AmountsOfElements(U, Data, a);
    if (!step.ok) return step;
    const double nC = a.nC, nO = a.nO, nH = a.nH, nN = a.nN, nS = a.nS, M = a.M;

    // Heat capacity per kg: a coal's from its MAF volatile matter, an oil's fixed.
    row.oil = FuelTypeOf(fuel.fuelType) == FuelType::Oil;
    if (row.oil) CpOilCoeff(row.A0, row.A1, row.A2);
    else CpCoalCoeff(P[VolatileMatter][BasisMAF], row.A0, row.A1, row.A2);

    // Correlation 2 from the atom ratios.
    if (IsZeroDivisor(nC))
        return Status::Failed("Input error: no carbon in the MAF ultimate analysis, so no O/C ratio");
    const double OC = nO / nC;
    const double OH = nH == 0 ? 0 : nO / nH;
    fuel.lhvCorrelation2 = HvCoal1(OC, OH);

    // Correlation 1 from the moisture-free analysis, less the condensation heat of the water
    // its hydrogen forms. Only AR and MF input give that analysis in this calculation; for the
    // other bases the MF column would be left over from earlier input, so the MAF analysis
    // (ash 0) is used, which gives the MAF heating value directly.
    const int b1 = (Bu == BasisMF || Bu == BasisAR) ? BasisMF : BasisMAF;
    const double ash1 = b1 == BasisMF ? U[UltAsh][BasisMF] : 0.0;
    if (IsZeroDivisor(1 - ash1)) return Status::Failed("Input error: Ash in MF ultimate analysis equal to 1");
    fuel.lhvCorrelation1 = HvCoal2(U[Carbon][b1], U[Oxygen][b1], U[Hydrogen][b1], U[Nitrogen][b1], U[Sulphur][b1],
                                   ash1) /
                               (1 - ash1) -
                           (U[Hydrogen][b1] / Data[CompH2].MW) * (Data[CompH2O].H0 - Data[CompH2OLiquid].H0);

    // The heating value used: a coal's entered value only when it lies within 25 % of
    // correlation 2; an oil's entered value always.
    double hv = fuel.lhvEntered;
    if (!row.oil) {
        const double corr2 = fuel.lhvCorrelation2;
        if (IsZeroDivisor(corr2))
            return Status::Failed(
                "Heating value correlation 2 gives 0: the entered heating value cannot be checked against it");
        if (std::abs(fuel.lhvEntered - corr2) / corr2 >= 0.25) hv = corr2;
    }

    row.HV = hv * M;
    row.n = {0, nC, nO, nH, nN, nS};
    row.MW = M;
    row.H0 = row.HV + nC * Data[CompCO2].H0 + 0.5 * nH * Data[CompH2O].H0 + nS * Data[CompSO2].H0;

    for (double v : {row.HV, row.H0, row.MW, M * row.A0, M * row.A1, M * row.A2, nC, nO, nH, nN, nS})
        if (!std::isfinite(v))
            return Status::Failed("Fuel calculation error: the analyses give a value that is not a finite number");
    return {};
}

}  // namespace

void UpdateSums(SimulationCase& sim)
{
    auto& P = sim.fuel.proximate;
    auto& U = sim.fuel.ultimate;
    for (int b = 0; b <= 4; ++b) {
        double p = 0, u = 0;
        for (int i = 1; i <= 4; ++i) p += P[i][b];
        for (int i = 1; i <= 6; ++i) u += U[i][b];
        P[0][b] = p;
        U[0][b] = u;
    }
}

bool CoalProperties(SimulationCase& sim, int /*s: the one fuel of the case belongs to Feed 1*/, Frontend& frontend)
{
    // The sums in the messages are those of the analysis as it stands now.
    UpdateSums(sim);
    FuelRow row;
    const Status calculated = CalculateFuel(sim, row);
    UpdateSums(sim);
    if (!calculated.ok) {
        sim.fuelCalculated = false;
        frontend.message(calculated.message);
        return false;
    }

    ComponentData& fuelRow = sim.Data[CompFuel];
    fuelRow.HV = row.HV;
    for (int e = 1; e <= ElementTypes; ++e) fuelRow.ElementCount[e] = row.n[e];
    fuelRow.MW = row.MW;
    fuelRow.C[1] = row.MW * row.A0;
    fuelRow.C[2] = row.MW * row.A1;
    fuelRow.C[3] = row.MW * row.A2;
    for (int k = 4; k <= 8; ++k) fuelRow.C[k] = 0;
    fuelRow.H0 = row.H0;
    // A coal keeps whatever formula the row has; resetting the fuel data restores "Coal".
    if (row.oil) sim.Data.SetFormula(CompFuel, "Oil");
    sim.fuelCalculated = true;
    return true;
}

void TransferCoal(SimulationCase& sim, int s, Frontend& frontend)
{
    // The fuel goes into the stream also after a reported error; the user has seen the message.
    CoalProperties(sim, s, frontend);
    if (s < 1 || s > StreamCount) return;

    // The proximate analysis on the basis it was entered on.
    const int Bp = UsableBasis(sim.proximateBasis);
    const auto& P = sim.fuel.proximate;
    Stream& st = sim.stream[s];
    st.w.fill(0);
    st.w[CompH2O] = P[Moisture][Bp];
    st.w[CompAsh] = P[ProxAsh][Bp];
    st.w[CompFuel] = P[VolatileMatter][Bp] + P[FixedCarbon][Bp];
    MassToMoleFractions(sim, s);
}

}  // namespace korvix
