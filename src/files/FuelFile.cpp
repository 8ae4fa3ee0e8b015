#include "files/FuelFile.h"
#include "casemodel/Settings.h"

namespace korvix {

namespace {

// Line numbers of the fuel file (from 1).
constexpr int HeaderLine = 1, DecimalLineNr = 2, StreamLine = 3, TypeLine = 4, ProximateHeaderLine = 5,
              FirstProximateLine = 6, UltimateHeaderLine = 13, FirstUltimateLine = 14, HeatingValueLine = 23;
// The stream number from character 9 on, the type at 13..16, the heating value from 22 on.
constexpr int StreamNumberFrom = 9, TypeFirst = 13, TypeLast = 16, HeatingValueFrom = 22;

bool IsFuelType(const std::string& type) { return type == "Coal" || type == "Oil"; }

} // namespace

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
    if (!IsFuelType(session.sim.fuel.fuelType)) {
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
    // A line the reader needs is not there: the reading ends where the file ends.
    const auto missing = [&](int line) {
        if (file.Has(line)) return false;
        file.Stop(line);
        return true;
    };

    // Header: the kind of file and the version.
    if (!file.Has(HeaderLine)) return ReadResult{};
    switch (CheckHeader(file.Line(HeaderLine), FuelFileTag)) {
    case HeaderCheck::WrongKind:
        session.frontend.message("File is not Korvix.kof format");
        return ReadResult{false, true, false, HeaderLine};
    case HeaderCheck::WrongVersion:
        session.frontend.message("This Korvix.kof file is not " + ProgramVersion + " format");
        return ReadResult{false, true, false, HeaderLine};
    case HeaderCheck::Accepted: break;
    }

    if (!file.ReadSeparator(DecimalLineNr)) return file.Result();

    // The stream the fuel belongs to, when the caller has none; a fuel always belongs to stream 1.
    if (missing(StreamLine)) return file.Result();
    if (s < 0 || s > 1) {
        int fileStream = 0;
        if (!file.WholeFrom(StreamLine, StreamNumberFrom, fileStream)) return file.Result();
        if (fileStream < 0 || fileStream > 1) {
            file.Stop(StreamLine);
            return file.Result();
        }
        s = fileStream;
    }

    // Fuel type; a line whose trailing blanks were trimmed still names "Oil".
    if (missing(TypeLine)) return file.Result();
    std::string type = Chars(file.Line(TypeLine), TypeFirst, TypeLast);
    if (type == "Oil " || type == "Oil") type = "Oil";
    fuel.fuelType = type;
    if (!IsFuelType(type)) {
        session.frontend.message("Fuel type not 'Coal' or 'Oil'");
        file.Stop(TypeLine);
        return file.Result();
    }

    // Proximate analysis as entered: basis code and the first column of four lines.
    if (missing(ProximateHeaderLine)) return file.Result();
    session.sim.proximateBasis =
        ParseBasis(Chars(file.Line(ProximateHeaderLine), BasisCodeFirst, BasisCodeLast), session.frontend);
    const int columnLast = AnalysisFirstColumn + AnalysisColumnWidth - 1;
    for (int i = 1; i <= 4; ++i) {
        double value = 0;
        if (!file.Number(FirstProximateLine + i - 1, AnalysisFirstColumn, columnLast, value)) return file.Result();
        fuel.proximate[static_cast<std::size_t>(i)][BasisEntered] = value;
    }

    // Ultimate analysis as entered, after the dashes, the sums and the empty line.
    if (missing(UltimateHeaderLine)) return file.Result();
    session.sim.ultimateBasis =
        ParseBasis(Chars(file.Line(UltimateHeaderLine), BasisCodeFirst, BasisCodeLast), session.frontend);
    for (int i = 1; i <= 6; ++i) {
        double value = 0;
        if (!file.Number(FirstUltimateLine + i - 1, AnalysisFirstColumn, columnLast, value)) return file.Result();
        fuel.ultimate[static_cast<std::size_t>(i)][BasisEntered] = value;
    }

    // The given heating value, after the dashes, the sums and the empty line.
    double lhv = 0;
    if (!file.NumberFrom(HeatingValueLine, HeatingValueFrom, lhv)) return file.Result();
    fuel.lhvEntered = lhv;
    return file.Result();
}

ReadResult ReadFuelFile(Session& session, int& s, std::string& path, const std::string& previousName)
{
    const auto lines = ReadTextLines(path);
    if (!lines) return ReadResult{};
    const ReadResult result = ReadFuelLines(session, s, *lines);
    if (result.giveBackName) path = previousName;
    return result;
}

} // namespace korvix
