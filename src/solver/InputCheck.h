//! @file InputCheck.h
// The check before every run: the system must be square and well posed, Product 1 must have a
// usable temperature and pressure, the fractions must agree and the fuel data must add up. It
// builds ListC and the component counts, gives zero unknowns a start value and sorts the lists.
#pragma once
#include "casemodel/Session.h"
#include <array>
#include <string>

namespace korvix {

// CheckResult codes; 0 means the check passed.
enum CheckCode {
    CheckPassed = 0,
    CheckMoreVariables = 1,   // nV > nE
    CheckFewerVariables = 2,  // nV < nE
    CheckListEntry = 3,       // a zero or repeated entry in ListV or ListE
    CheckListCount = 4,       // nV = nE outside 0..46 (a damaged file)
    CheckTemperature = 5,     // Product 1 temperature outside (0, 4000] K
    CheckPressure = 6,        // Product 1 pressure outside (0, 1000] bar
    CheckFractions = 7,       // mole and mass fractions of a stream disagree
    CheckCompressionUnknown = 8,
    CheckCompressionStreams = 9,
    CheckNothingTicked = 10,
    CheckFractionSum = 11,  // a stream that carries flow has mole fractions that do not add up to 1
    CheckProximate = 12,
    CheckUltimate = 13,
    CheckNoFuelFeed = 14,
    CheckListQuantity = 15,     // a ListV entry that is no quantity of a stream, or a ListE entry outside 1..46
    CheckImpossibleValue = 16,  // a given value of a stream that carries flow no stream can have
};

// Largest deviation from 1 of the mole fractions of a stream with a given composition (the
// tolerance of the fuel analyses).
inline constexpr double FractionSumTolerance = 0.001;

// Start value of an unknown whose value is exactly 0.
inline constexpr double UnknownStartValue = 0.1;

// The captions of the checking steps 1..8; steps 9..11 show the sorted lists.
inline const std::array<std::string, 9> CheckingStepCaptions{
    "",
    "Check for number of variables & equations...",
    "Check for multiple or zero entries...",
    "Check on sum of molefractions...",
    "Fill in component List vector...",
    "Check Feed specifications...",
    "Check mass & mole fractions...",
    "Check compression/expansion specification...",
    "Sorting List vectors...",
};

inline const std::string CheckPassedMessage = "Checking of input complete, no errors found...";

// Runs the check, reports the first fault through the frontend (message, then the page where it
// can be mended for codes 1..10, then the checking frame hidden) and returns the CheckResult,
// which is also stored in the case. Its lasting effects stay also when a later step fails. Without
// captions the steps that show the sorted lists (9..11) are left out, for a run whose display
// nobody sees.
int CheckInput(Session& session, bool captions = true);

// Step 5 of the check: a component is present in a stream when its mole fraction is an unknown
// (ListV[1..nV]) or positive. Counts the components of every stream and appends those not yet
// in ListC[1..nC].
void BuildComponentList(SimulationCase& sim);

// The message of a CheckResult code and the page brought forward after it (0: none). For the
// codes that name a stream or a list entry (11, 15, 16) the message without the name.
std::string CheckMessage(int code);
int CheckPage(int code);
// The message the check shows for code on the case as it left the check: for codes 11, 15 and 16
// with the stream and its sum, the list entry, or the stream, quantity and value; otherwise
// CheckMessage(code).
std::string CheckMessage(const SimulationCase& sim, const Regional& regional, int code);

// A stream that carries flow (a non-zero or unknown ratio) and has no mole-fraction unknown,
// whose mole fractions miss 1 by more than FractionSumTolerance. Streams are looked at in order.
struct FractionSumFault {
    int stream = 0;  // 0: every such stream adds up
    double sum = 0;
};
FractionSumFault FindFractionSumFault(const SimulationCase& sim);

// The first entry of ListV[1..nV] that is no quantity of a stream (stream 1..7, item 1..25), or of
// ListE[1..nE] outside 1..46.
struct ListQuantityFault {
    bool found = false;
    bool variable = false;  // the entry is one of ListV, else one of ListE
    int entry = 0;
};
ListQuantityFault FindListQuantityFault(const SimulationCase& sim);

// The first given (not unknown) value that no stream carrying flow (a non-zero or unknown ratio,
// and a component or a fraction unknown) can have: a temperature at or below 0 K, a pressure at or below 0, a ratio below 0, a mole
// fraction outside 0..1, or any of them not a number. Streams are looked at in order, and within
// a stream temperature, pressure, ratio, then the fractions.
struct ImpossibleValueFault {
    int stream = 0;  // 0: none found
    int item = 0;    // 1..21 a mole fraction, ItemTemperature, ItemPressure or ItemRatio
    double value = 0;
};
ImpossibleValueFault FindImpossibleValue(const SimulationCase& sim);

}  // namespace korvix
