#include "files/SimulationFile.h"
#include "files/FileFields.h"
#include "files/FuelReport.h"
#include "files/SimulationReport.h"
#include "files/SolverReport.h"
#include "streams/FuelCalculation.h"

namespace korvix {

namespace {

const std::string FileTag = "KORVIX.kos";
const std::string FuelMarker = "[Fuel Properties]";

bool IsSolidOrLiquidFuel(const std::string& type) { return type == "Oil" || type == "Coal"; }

// File lines 5, 6 and 7: the count in columns 13..16 and entry i in columns 4·i + 17 to 4·i + 19.
// A count outside 0..46 ends the reading before the list is touched.
bool ReadList(FileFields& fields, int line, int& count, std::array<int, MaxListEntries + 1>& list)
{
    int n = 0;
    if (!fields.Whole(line, 13, 16, n)) return false;
    if (n < 0 || n > MaxListEntries) return fields.Stop(line);
    count = n;
    for (int i = 1; i <= n; ++i) {
        int entry = 0;
        if (!fields.Whole(line, 4 * i + 17, 4 * i + 19, entry)) return false;
        list[static_cast<std::size_t>(i)] = entry;
    }
    return true;
}

// The value of stream j on a stream or fraction line: columns 14 + 8·(j − 1) to 21 + 8·(j − 1).
bool StreamField(FileFields& fields, int line, int j, double& out)
{
    return fields.Number(line, 14 + 8 * (j - 1), 21 + 8 * (j - 1), out);
}

// Lines 1..64: specification lists, stream conditions, mole and mass fractions.
bool ReadCaseLines(FileFields& fields, SimulationCase& sim)
{
    if (!fields.ReadSeparator(2)) return false;
    if (!ReadList(fields, 5, sim.nE, sim.ListE)) return false;
    if (!ReadList(fields, 6, sim.nV, sim.ListV)) return false;
    if (!ReadList(fields, 7, sim.nC, sim.ListC)) return false;

    // Lines 13..16: temperature (in °C), pressure, ratio and heat of the seven streams.
    for (int j = 1; j <= StreamCount; ++j) {
        double celsius = 0;
        if (!StreamField(fields, 13, j, celsius)) return false;
        sim.stream[j].T = ToKelvin(celsius);
    }
    for (int j = 1; j <= StreamCount; ++j)
        if (!StreamField(fields, 14, j, sim.stream[j].P)) return false;
    for (int j = 1; j <= StreamCount; ++j)
        if (!StreamField(fields, 15, j, sim.stream[j].ratio)) return false;
    for (int j = 1; j <= StreamCount; ++j)
        if (!StreamField(fields, 16, j, sim.stream[j].Q)) return false;
    for (int c = 1; c <= ComponentCount; ++c) {
        const int line = 18 + c;
        for (int j = 1; j <= StreamCount; ++j)
            if (!StreamField(fields, line, j, sim.stream[j].x[c])) return false;
        if (c == CompFuel) sim.Data.SetFormula(CompFuel, Chars(fields.Line(line), 1, 8));
    }
    for (int c = 1; c <= ComponentCount; ++c)
        for (int j = 1; j <= StreamCount; ++j)
            if (!StreamField(fields, 43 + c, j, sim.stream[j].w[c])) return false;
    return true;
}

// From the "[Fuel Properties]" marker on: the fuel type and, for an oil or a coal, the entered
// analyses, their bases and the given heating value, then the fuel recalculated into Feed 1.
bool ReadFuelSection(FileFields& fields, Session& session, int marker)
{
    SimulationCase& sim = session.sim;
    // The type in columns 13..16; a line whose trailing blanks were trimmed still names "Oil" or "Gas".
    int line = marker + 1;
    if (!fields.Has(line)) return fields.Stop(line);
    std::string type = Chars(fields.Line(line), 13, 16);
    if (type == "Oil " || type == "Gas ") type.pop_back();
    sim.fuel.fuelType = type;
    if (type == "Gas") return true;
    if (!IsSolidOrLiquidFuel(type)) {
        session.frontend.message("Unknown fuel type");
        return fields.Stop(line);
    }

    // The fuel number is 1 in every file; the fuel always belongs to Feed 1.
    int fuelNumber = 0;
    if (!fields.WholeFrom(++line, 9, fuelNumber)) return false;
    if (fuelNumber < 1 || fuelNumber > StreamCount) return fields.Stop(line);

    std::string code;
    if (!fields.Text(++line, 25, 27, code)) return false;
    sim.proximateBasis = ParseBasis(code, session.frontend);
    for (int i = 1; i <= 4; ++i)
        if (!fields.Number(++line, 21, 30, sim.fuel.proximate[static_cast<std::size_t>(i)][0])) return false;

    line += 4;
    if (!fields.Text(line, 25, 27, code)) return false;
    sim.ultimateBasis = ParseBasis(code, session.frontend);
    for (int i = 1; i <= 6; ++i)
        if (!fields.Number(++line, 21, 30, sim.fuel.ultimate[static_cast<std::size_t>(i)][0])) return false;

    line += 4;
    if (!fields.Number(line, 29, 37, sim.fuel.lhvEntered)) return false;
    if (sim.stream[1].x[CompFuel] != 0) TransferCoal(sim, 1, session.frontend);
    return true;
}

} // namespace

void PrepareCaseForFile(Session& session)
{
    SimulationCase& sim = session.sim;
    if (!IsSolidOrLiquidFuel(sim.fuel.fuelType)) sim.fuel.fuelType = "Gas";
    if (IsSolidOrLiquidFuel(sim.fuel.fuelType)) CoalProperties(sim, 1, session.frontend);
}

std::vector<std::string> SimulationFileLines(Session& session, const std::string& fileName, PrecisionNotes* notes)
{
    SimulationCase& sim = session.sim;
    const Regional regional = FileRegional(session.regional);
    std::vector<std::string> lines{FileHeader(FileTag, fileName, session), DecimalLine(regional)};
    const auto report = [&](int first, int last) {
        for (int n = first; n <= last; ++n) lines.push_back(SimulationReportLine(sim, regional, n, notes));
        lines.emplace_back();
    };
    report(1, 5);
    report(6, 6);
    report(7, 12);
    report(14, 37);
    report(38, 61);
    if (sim.solved) report(62, 85);

    lines.push_back(FuelReportLine(sim, regional, 0, false, notes));
    // The report lines above show the fuel as it stood; the fuel section shows it recomputed.
    PrepareCaseForFile(session);
    lines.push_back("Fuel Type = " + PadChars(sim.fuel.fuelType, 7));
    lines.push_back("Stream =  1 ");
    if (IsSolidOrLiquidFuel(sim.fuel.fuelType)) {
        const bool atomicRatios = session.fileDialogMode == SaveSimulationMode;
        for (int n = 1; n <= 26; ++n) lines.push_back(FuelReportLine(sim, regional, n, atomicRatios, notes));
        lines.emplace_back();
    }

    const std::vector<std::string> solver = SolverSectionLines(sim, regional);
    lines.insert(lines.end(), solver.begin(), solver.end());
    if (sim.solved) {
        const std::vector<std::string> data = ComponentDataSectionLines(sim, regional);
        lines.insert(lines.end(), data.begin(), data.end());
    }
    lines.emplace_back();
    return lines;
}

std::vector<std::string> SimulationFileLines(Session& session, const std::string& fileName)
{
    return SimulationFileLines(session, fileName, nullptr);
}

WriteResult WriteSimulationFile(Session& session, const std::string& path)
{
    return WriteSimulationFile(session, path, CaseAfterFailedWrite::Restored);
}

WriteResult WriteSimulationFile(Session& session, const std::string& path, CaseAfterFailedWrite after)
{
    // Building the lines recalculates the fuel and may turn the fuel type into "Gas"; a save
    // that fails leaves the case as it was.
    SimulationCase& sim = session.sim;
    const FuelProperties fuel = sim.fuel;
    const ComponentTable table = sim.Data;
    const bool fuelCalculated = sim.fuelCalculated;

    PrecisionNotes notes;
    const std::vector<std::string> lines = SimulationFileLines(session, BareFileName(path), &notes);
    WriteResult result = SaveLines(session, path, lines, notes);
    if (!result.ok && after == CaseAfterFailedWrite::Restored) {
        sim.fuel = fuel;
        sim.Data = table;
        sim.fuelCalculated = fuelCalculated;
    }
    return result;
}

ReadResult ReadSimulationText(Session& session, const std::vector<std::string>& lines)
{
    SimulationCase& sim = session.sim;
    InitializeCase(sim);
    sim.solved = false;

    // An empty file ends before its header line: nothing is read and nothing is said, and the
    // caller keeps the name (as for a fuel or stream file). A first line that is there but empty
    // is a header of the wrong kind.
    ReadResult result;
    if (lines.empty()) return result;
    switch (CheckHeader(lines.front(), FileTag)) {
    case HeaderCheck::WrongKind:
        session.frontend.message("File is not Korvix.kos format");
        result.giveBackName = true;
        return result;
    case HeaderCheck::WrongVersion:
        session.frontend.message("This Korvix.kos file is not " + ProgramVersion + " format");
        result.giveBackName = true;
        return result;
    case HeaderCheck::Accepted: break;
    }

    FileFields fields(lines, session);
    if (ReadCaseLines(fields, sim)) {
        int marker = 65;
        while (fields.Has(marker) && fields.Line(marker) != FuelMarker) ++marker;
        if (fields.Has(marker)) ReadFuelSection(fields, session, marker);
        else fields.Stop(marker);
    }
    TicksFromLists(sim);
    sim.solved = false;
    return fields.Result();
}

bool ReadSimulationLines(Session& session, const std::vector<std::string>& lines)
{
    return ReadSimulationText(session, lines).read;
}

bool ReadSimulationFile(Session& session, std::string& path, const std::string& previousName, ReadResult* details)
{
    if (path.empty()) return false;
    const std::optional<std::vector<std::string>> lines = ReadTextLines(path);
    if (!lines) {
        InitializeCase(session.sim);
        session.sim.solved = false;
        return false;
    }
    const ReadResult result = ReadSimulationText(session, *lines);
    if (result.giveBackName) path = previousName;
    if (details) *details = result;
    return result.read;
}

} // namespace korvix
