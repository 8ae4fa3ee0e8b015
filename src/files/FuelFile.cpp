#include "files/FuelFile.h"
#include "casemodel/Settings.h"

namespace korvix {

namespace {

// Line numbers of the fuel file (from 1).
constexpr int HeaderLine = 1, DecimalLineNr = 2, StreamLine = 3, TypeLine = 4, AnalysesLine = 5, HeatingValueLine = 23;
// The stream number from character 9 on, the type at 13..16, the heating value at 22..29.
constexpr int StreamNumberFrom = 9, TypeFirst = 13, TypeLast = 16, HeatingValueFirst = 22, HeatingValueLast = 29;
// Offsets from the proximate header line (fuel report line 1) to the ultimate header (line 9).
constexpr int UltimateHeaderOffset = 8;

// A header line of an analysis: its title, the basis code at 25..27 and the column captions,
// on the ultimate header of a saved simulation followed by the caption of the atomic ratios.
bool ReadBasis(FileFields& file, int line, const std::string& title, bool atomicRatiosAllowed, int& basis,
               Frontend& frontend)
{
    std::string code;
    const int captionsLast = BasisCodeLast + CharCount(BasisColumnCaptions);
    if (!file.Fixed(line, 1, title) || !file.Text(line, BasisCodeFirst, BasisCodeLast, code) ||
        !file.Fixed(line, BasisCodeLast + 1, BasisColumnCaptions))
        return false;
    if (atomicRatiosAllowed && CharCount(file.Line(line)) > captionsLast) {
        if (!file.Fixed(line, captionsLast + 1, AtomicRatiosCaption)) return false;
        if (!file.EndsAfter(line, captionsLast + CharCount(AtomicRatiosCaption))) return false;
    } else if (!file.EndsAfter(line, captionsLast)) {
        return false;
    }
    basis = ParseBasis(code, frontend);
    return true;
}

// An analysis line: its label, then the entered value in the first column. The writer puts
// the MAF column right after it; a character there other than its leading blank belongs to the
// entered value when the MAF column is no number of its own.
bool ReadAnalysisValue(FileFields& file, int line, const std::string& label, double& value)
{
    const int last = AnalysisFirstColumn + AnalysisColumnWidth - 1;
    if (!file.Fixed(line, 1, label) || !file.Number(line, AnalysisFirstColumn, last, value)) return false;
    const std::string next = Chars(file.Line(line), last + 1, last + AnalysisColumnWidth);
    if (next.empty() || next.front() == ' ' || file.IsNumberField(next)) return true;
    return file.Stop(line, "the number in " + ColumnRange(AnalysisFirstColumn, last) + " runs on into column " +
                               std::to_string(last + 1));
}

}  // namespace

bool ReadFuelAnalyses(FileFields& file, int first, Session& session)
{
    SimulationCase& sim = session.sim;
    FuelProperties& fuel = sim.fuel;
    if (!ReadBasis(file, first, ProximateTitle, false, sim.proximateBasis, session.frontend)) return false;
    for (int i = 1; i <= 4; ++i) {
        double& entered = fuel.proximate[static_cast<std::size_t>(i)][BasisEntered];
        if (!ReadAnalysisValue(file, first + i, ProximateLabel(i), entered)) return false;
    }

    // The ultimate analysis after the dashes, the sums and the empty line.
    const int ultimate = first + UltimateHeaderOffset;
    if (!ReadBasis(file, ultimate, UltimateTitle, true, sim.ultimateBasis, session.frontend)) return false;
    for (int i = 1; i <= 6; ++i) {
        double& entered = fuel.ultimate[static_cast<std::size_t>(i)][BasisEntered];
        if (!ReadAnalysisValue(file, ultimate + i, UltimateLabel(i), entered)) return false;
    }
    return true;
}

std::vector<std::string> FuelFileLines(const Session& session, const std::string& fileName, PrecisionNotes* notes)
{
    const Regional regional = FileRegional(session.regional);
    std::vector<std::string> lines;
    lines.push_back(FileHeader(FuelFileTag, fileName, session));
    lines.push_back(DecimalLine(regional));
    lines.push_back("Stream =  1 ");
    lines.push_back("Feed Type = " + PadChars(session.sim.fuel.fuelType, 7));
    for (int n = 1; n <= 17; ++n) lines.push_back(FuelReportLine(session.sim, regional, n, false, notes));
    for (int n = 30; n <= 38; ++n) lines.push_back(FuelReportLine(session.sim, regional, n, false, notes));
    lines.push_back("");
    return lines;
}

WriteResult WriteFuelFile(const Session& session, const std::string& path)
{
    if (!IsSolidOrLiquidFuel(session.sim.fuel.fuelType)) {
        session.frontend.message("You cannot save a gas feed to a fuel file");
        return WriteResult{false, "not a fuel"};
    }
    PrecisionNotes notes;
    const std::vector<std::string> lines = FuelFileLines(session, path, &notes);
    return SaveLines(session, path, lines, notes);
}

ReadResult ReadFuelLines(Session& session, int& s, const std::vector<std::string>& lines)
{
    FileFields file(lines, session);
    FuelProperties& fuel = session.sim.fuel;

    // Header: the kind of file and the version.
    if (!file.Has(HeaderLine)) return ReadResult{};
    switch (CheckHeader(file.Line(HeaderLine), FuelFileTag)) {
    case HeaderCheck::WrongKind:
        session.frontend.message("File is not Korvix.kof format");
        return ReadResult{false, true, false, HeaderLine, ""};
    case HeaderCheck::WrongVersion:
        session.frontend.message("This Korvix.kof file is not " + ProgramVersion + " format");
        return ReadResult{false, true, false, HeaderLine, ""};
    case HeaderCheck::Accepted: break;
    }

    if (!file.ReadSeparator(DecimalLineNr)) return file.Result();

    // The stream the fuel belongs to, when the caller has none; a fuel always belongs to stream 1.
    if (!file.Fixed(StreamLine, 1, "Stream = ")) return file.Result();
    if (s < 0 || s > 1) {
        int fileStream = 0;
        if (!file.WholeNumberFrom(StreamLine, StreamNumberFrom, fileStream)) return file.Result();
        if (fileStream < 0 || fileStream > 1) {
            file.Stop(StreamLine, "stream " + std::to_string(fileStream) + " holds no fuel");
            return file.Result();
        }
        s = fileStream;
    }

    // Fuel type; a line whose trailing blanks were trimmed still names "Oil".
    if (!file.Fixed(TypeLine, 1, "Feed Type = ")) return file.Result();
    std::string type = Chars(file.Line(TypeLine), TypeFirst, TypeLast);
    if (type == "Oil " || type == "Oil") type = "Oil";
    fuel.fuelType = type;
    if (!IsSolidOrLiquidFuel(type)) {
        session.frontend.message("Fuel type not 'Coal' or 'Oil'");
        file.Stop(TypeLine, "the fuel type is not Coal or Oil");
        return file.Result();
    }

    // The analyses as entered, with their bases.
    if (!ReadFuelAnalyses(file, AnalysesLine, session)) return file.Result();

    // The given heating value, after the dashes, the sums and the empty line.
    double lhv = 0;
    if (!file.Fixed(HeatingValueLine, 1, FuelFileHeatingValueLabel) ||
        !file.Number(HeatingValueLine, HeatingValueFirst, HeatingValueLast, lhv) ||
        !file.EndsAfter(HeatingValueLine, HeatingValueLast))
        return file.Result();
    fuel.lhvEntered = lhv;
    return file.Result();
}

ReadResult ReadFuelFile(Session& session, int& s, std::string& path, const std::string& previousName)
{
    const auto lines = ReadFileLines(session, path);
    if (!lines) return ReadResult{};
    ReadResult result = ReadFuelLines(session, s, *lines);
    if (result.giveBackName) path = previousName;
    return result;
}

}  // namespace korvix
