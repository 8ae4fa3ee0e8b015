#include "files/SimulationFile.h"
#include "files/AdditionsSection.h"
#include "files/FileFields.h"
#include "files/FuelFile.h"
#include "files/FuelReport.h"
#include "files/SimulationReport.h"
#include "files/SolverReport.h"
#include "streams/FuelCalculation.h"
#include "casemodel/Trimmed.h"
#include <algorithm>
#include <array>
#include <charconv>
#include <functional>

namespace korvix {

namespace {

const std::string FileTag = "KORVIX.kos";
const std::string FuelMarker = "[Fuel Properties]";

// File lines of the values the reader takes: the lists, the stream conditions, the captions of
// the stream table and of the two fraction tables (component c on the c-th line after it).
constexpr int EquationsLine = 5, StreamCaptionsLine = 11, FirstConditionLine = 13, MoleCaptionLine = 18,
              MassCaptionLine = 43, FirstLineAfterFractions = 65;
// A list line: its label, the count right-aligned in columns 12..16, three blanks, then each
// entry right-aligned in four characters (entry i in columns 4·i + 16 to 4·i + 19).
constexpr int ListCountFirst = 12, ListCountLast = 16, ListEntryWidth = 4;
// On the fuel section: the type at 13..16, the fuel number from column 9 on; the given heating
// value at 29..37 of the fuel report line 19, 18 lines after its line 1.
constexpr int FuelTypeFirst = 13, FuelTypeLast = 16, FuelNumberFrom = 9, HeatingValueOffset = 18,
              HeatingValueFirst = 29, HeatingValueLast = 37;

int ListEntryLast(int i) { return ListCountLast + 3 + ListEntryWidth * i; }

// A list line. A count outside 0..46 ends the reading before the list is touched; an entry that
// is no whole number (a typo such as "4x") or entries beyond the count end it too.
bool ReadList(FileFields& fields, int line, const std::string& label, int& count,
              std::array<int, MaxListEntries + 1>& list)
{
    int n = 0;
    if (!fields.Fixed(line, 1, label) || !fields.WholeNumber(line, ListCountFirst, ListCountLast, n)) return false;
    if (n < 0 || n > MaxListEntries)
        return fields.Stop(line, "the count " + std::to_string(n) + " is outside 0.." + std::to_string(MaxListEntries));
    if (!fields.Fixed(line, ListCountLast + 1, "   ")) return false;
    count = n;
    for (int i = 1; i <= n; ++i) {
        int entry = 0;
        if (!fields.WholeNumber(line, ListEntryLast(i) - ListEntryWidth + 1, ListEntryLast(i), entry)) return false;
        list[static_cast<std::size_t>(i)] = entry;
    }
    return fields.EndsAfter(line, ListEntryLast(n));
}

// The value of stream j on a stream or fraction line: columns 14 + 8·(j − 1) to 21 + 8·(j − 1).
int StreamFieldLast(int j) { return RowLabelWidth + 8 * j; }

// The seven stream values of a condition or fraction line, after its label; nothing follows them.
bool ReadStreamValues(FileFields& fields, int line, const std::function<void(int, double)>& set)
{
    for (int j = 1; j <= StreamCount; ++j) {
        double value = 0;
        if (!fields.Number(line, StreamFieldLast(j) - 7, StreamFieldLast(j), value)) return false;
        set(j, value);
    }
    return fields.EndsAfter(line, StreamFieldLast(StreamCount));
}

// The row label of component c on a fraction line, as the writer makes it: the formula and five
// blanks; for the fuel its name in 8 characters (any name) and "(MAF)"; for water also
// "(H2O)(liq) F<j>" with a stream j = 1..7.
bool RowLabel(FileFields& fields, int line, int c, const ComponentTable& Data)
{
    if (c == CompFuel) {
        std::string name;
        return fields.Text(line, 1, 8, name) && fields.Fixed(line, 9, FuelRowSuffix);
    }
    if (c == CompH2O && fields.Has(line)) {
        const std::string label = Chars(fields.Line(line), 1, RowLabelWidth);
        const char stream = label.empty() ? ' ' : label.back();
        if (label.size() == static_cast<std::size_t>(RowLabelWidth) && label.rfind(LiquidWaterLabel, 0) == 0 &&
            stream >= '1' && stream <= '0' + StreamCount)
            return true;
    }
    return fields.Fixed(line, 1, FixedWidth(Data[c].formula, 8) + "     ");
}

// One fraction table: its caption, then the rows of components 1..21.
bool ReadFractions(FileFields& fields, SimulationCase& sim, int captionLine, const std::string& caption, bool mass)
{
    if (!fields.Fixed(captionLine, 1, caption) || !fields.EndsAfter(captionLine, CharCount(caption))) return false;
    for (int c = 1; c <= ComponentCount; ++c) {
        const int line = captionLine + c;
        if (!RowLabel(fields, line, c, sim.Data)) return false;
        const auto fraction = [&](int j, double value) { (mass ? sim.stream[j].w : sim.stream[j].x)[c] = value; };
        if (!ReadStreamValues(fields, line, fraction)) return false;
        if (c == CompFuel && !mass) sim.Data.SetFormula(CompFuel, Chars(fields.Line(line), 1, 8));
    }
    return true;
}

// Lines 1..64: specification lists, stream conditions, mole and mass fractions.
bool ReadCaseLines(FileFields& fields, SimulationCase& sim)
{
    if (!fields.ReadSeparator(2)) return false;
    if (!ReadList(fields, EquationsLine, ListLabels[0], sim.nE, sim.ListE)) return false;
    if (!ReadList(fields, EquationsLine + 1, ListLabels[1], sim.nV, sim.ListV)) return false;
    if (!ReadList(fields, EquationsLine + 2, ListLabels[2], sim.nC, sim.ListC)) return false;

    // The stream captions, then temperature (in °C), pressure, ratio and heat of the seven streams.
    if (!fields.Fixed(StreamCaptionsLine, 1, StreamCaptionLine) ||
        !fields.EndsAfter(StreamCaptionsLine, CharCount(StreamCaptionLine)))
        return false;
    const std::array<std::function<void(int, double)>, 4> conditions{
        [&](int j, double celsius) { sim.stream[j].T = ToKelvin(celsius); },
        [&](int j, double value) { sim.stream[j].P = value; },
        [&](int j, double value) { sim.stream[j].ratio = value; },
        [&](int j, double value) { sim.stream[j].Q = value; },
    };
    for (std::size_t k = 0; k < conditions.size(); ++k) {
        const int line = FirstConditionLine + static_cast<int>(k);
        if (!fields.Fixed(line, 1, ConditionLabels[k]) || !ReadStreamValues(fields, line, conditions[k])) return false;
    }
    return ReadFractions(fields, sim, MoleCaptionLine, MoleFractionsCaption, false) &&
           ReadFractions(fields, sim, MassCaptionLine, MassFractionsCaption, true);
}

// From the "[Fuel Properties]" marker on: the fuel type and, for an oil or a coal, the entered
// analyses, their bases and the given heating value, then the fuel recalculated into Feed 1.
// The analyses read as the fuel file's do, from the same columns.
bool ReadFuelSection(FileFields& fields, Session& session, int marker)
{
    SimulationCase& sim = session.sim;
    // The type in columns 13..16; a line whose trailing blanks were trimmed still names "Oil" or "Gas".
    int line = marker + 1;
    if (!fields.Fixed(line, 1, "Fuel Type = ")) return false;
    std::string type = Chars(fields.Line(line), FuelTypeFirst, FuelTypeLast);
    if (type == "Oil " || type == "Gas ") type.pop_back();
    sim.fuel.fuelType = type;
    if (type == "Gas") return true;
    if (!IsSolidOrLiquidFuel(type)) {
        session.frontend.message("Unknown fuel type");
        return fields.Stop(line, "unknown fuel type \"" + QuotedInput(type) + "\"");
    }

    // The fuel number is 1 in every file; the fuel always belongs to Feed 1.
    int fuelNumber = 0;
    ++line;
    if (!fields.Fixed(line, 1, "Stream = ") || !fields.WholeNumberFrom(line, FuelNumberFrom, fuelNumber)) return false;
    if (fuelNumber < 1 || fuelNumber > StreamCount)
        return fields.Stop(line, "the fuel's stream " + std::to_string(fuelNumber) + " is outside 1..7");

    const int analyses = line + 1;
    if (!ReadFuelAnalyses(fields, analyses, session)) return false;
    line = analyses + HeatingValueOffset;
    if (!fields.Fixed(line, 1, GivenHeatingValueLabel) ||
        !fields.Number(line, HeatingValueFirst, HeatingValueLast, sim.fuel.lhvEntered) ||
        !fields.Fixed(line, HeatingValueLast + 1, HeatingValueUnit))
        return false;
    if (sim.stream[1].x[CompFuel] != 0) TransferCoal(sim, 1, session.frontend);
    return true;
}

// "Approach 38": the temperature approach of an equilibrium relation, in kelvin.
const std::string ApproachKey = "Approach ";

// The sensitivity study: "Study input 1 = 224" (the VariableId varied), "Study from 1", "Study
// to 1", "Study step 1" (its range, as typed: °C for a temperature), the same with 2 for a
// second input, and "Study output 1 = 522" ... for the outputs looked at, in their order.
const std::string StudyInputKey = "Study input", StudyFromKey = "Study from", StudyToKey = "Study to",
                  StudyStepKey = "Study step", StudyOutputKey = "Study output";

// A number that reads back as the same double: the shortest such text, with the file's separator.
std::string ExactNumber(double value, const std::string& separator)
{
    std::array<char, 32> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    std::string text = ec == std::errc() ? std::string(buffer.data(), end) : GeneralNumber(value, separator);
    if (const std::size_t point = text.find('.'); point != std::string::npos) text.replace(point, 1, separator);
    return Trimmed(text);
}

// The case's additions as settings: the approaches that are set, in relation order, then the
// lines an earlier file held that this program does not read, as they stood.
std::vector<AdditionSetting> CaseAdditions(const SimulationCase& sim, const Regional& regional)
{
    std::vector<AdditionSetting> settings;
    for (int q = EqFirstEquilibrium; q <= EqSteamReforming; ++q)
        if (const auto& dT = sim.approach[static_cast<std::size_t>(q - EqHeatBalance)])
            settings.push_back({ApproachKey + std::to_string(q), ExactNumber(*dT, NumberSeparator(regional))});
    const std::string separator = NumberSeparator(regional);
    for (std::size_t k = 0; k < sim.study.inputs.size(); ++k) {
        const StudyInput& input = sim.study.inputs[k];
        const std::string n = " " + std::to_string(k + 1);
        settings.push_back({StudyInputKey + n, std::to_string(input.id)});
        settings.push_back({StudyFromKey + n, ExactNumber(input.from, separator)});
        settings.push_back({StudyToKey + n, ExactNumber(input.to, separator)});
        settings.push_back({StudyStepKey + n, ExactNumber(input.step, separator)});
    }
    for (std::size_t k = 0; k < sim.study.outputs.size(); ++k)
        settings.push_back({StudyOutputKey + " " + std::to_string(k + 1), StudyOutputText(sim.study.outputs[k])});
    for (const std::string& line : sim.unknownAdditions) {
        const std::size_t at = line.find(AdditionSeparator);
        settings.push_back(
            {line.substr(0, at), at == std::string::npos ? "" : line.substr(at + AdditionSeparator.size())});
    }
    return settings;
}

// The relation an approach key names ("Approach 38" gives 38); 0 for any other key.
int ApproachRelation(const std::string& key)
{
    if (key.rfind(ApproachKey, 0) != 0 || key.size() != ApproachKey.size() + 2) return 0;
    const std::string digits = key.substr(ApproachKey.size());
    if (digits[0] < '0' || digits[0] > '9' || digits[1] < '0' || digits[1] > '9') return 0;
    const int q = (digits[0] - '0') * 10 + (digits[1] - '0');
    return q >= EqFirstEquilibrium && q <= EqSteamReforming ? q : 0;
}

// The number n of a study key "NAME n" (1..limit); 0 when key is no such key.
int StudyKeyNumber(const std::string& key, const std::string& name, std::size_t limit)
{
    if (key.rfind(name + " ", 0) != 0) return 0;
    const std::string digits = key.substr(name.size() + 1);
    if (digits.empty() || digits.size() > 3 || digits[0] == '0') return 0;
    int n = 0;
    for (char ch : digits) {
        if (ch < '0' || ch > '9') return 0;
        n = n * 10 + (ch - '0');
    }
    return static_cast<std::size_t>(n) <= limit ? n : 0;
}

// The study's settings as they are read: each input by its number, each output by its number.
struct StudyRead {
    struct Input {
        StudyInput input;
        std::array<bool, 4> given{};  // input, from, to, step
        int line = 0;                 // of its first key
    };
    std::array<Input, MaxStudyInputs + 1> inputs{};  // [1..2]
    std::vector<std::pair<int, StudyOutput>> outputs;
};

// Outputs a study may have: far more than a window shows, and a bound on what a file can ask for.
constexpr std::size_t MaxStudyOutputs = 200;

// Takes one study setting; false (reading stopped) when its value is none the study can use, and
// also false with handled unset for a key that is no study key.
bool ReadStudySetting(FileFields& fields, const AdditionSetting& setting, StudyRead& study, bool& handled)
{
    handled = true;
    if (const int n = StudyKeyNumber(setting.key, StudyOutputKey, MaxStudyOutputs)) {
        const std::optional<StudyOutput> output = ParseStudyOutput(setting.value);
        if (!output) return fields.Stop(setting.line, "the study has no output \"" + setting.value + "\"");
        for (const auto& [number, _] : study.outputs)
            if (number == n)
                return fields.Stop(setting.line, "the study's output " + std::to_string(n) + " is given twice");
        study.outputs.emplace_back(n, *output);
        return true;
    }
    const std::string* names[] = {&StudyInputKey, &StudyFromKey, &StudyToKey, &StudyStepKey};
    for (std::size_t part = 0; part < 4; ++part) {
        const int n = StudyKeyNumber(setting.key, *names[part], MaxStudyInputs);
        if (n == 0) continue;
        StudyRead::Input& input = study.inputs[static_cast<std::size_t>(n)];
        if (input.given[part]) return fields.Stop(setting.line, "the setting \"" + setting.key + "\" is given twice");
        input.given[part] = true;
        if (input.line == 0) input.line = setting.line;
        if (part == 0) {
            const std::optional<StudyOutput> id = ParseStudyOutput(setting.value);
            if (!id || id->quantity != StudyQuantity::Variable)
                return fields.Stop(setting.line, "the study cannot vary \"" + setting.value + "\"");
            input.input.id = id->id;
            return true;
        }
        double& value = part == 1 ? input.input.from : part == 2 ? input.input.to : input.input.step;
        return AdditionNumber(fields, setting, value);
    }
    handled = false;
    return true;
}

// The study read into the case, once it is whole: inputs 1 (and 2) with their four settings, the
// outputs in their order.
bool TakeStudy(FileFields& fields, StudyRead& study, SimulationCase& sim)
{
    for (std::size_t n = 1; n <= MaxStudyInputs; ++n) {
        const StudyRead::Input& input = study.inputs[n];
        if (input.line == 0) continue;
        if (input.given != std::array<bool, 4>{true, true, true, true} || (n == 2 && study.inputs[1].line == 0))
            return fields.Stop(input.line, "the study's input " + std::to_string(n) +
                                               " needs its four settings (input, from, to, step)");
    }
    for (std::size_t n = 1; n <= MaxStudyInputs; ++n)
        if (study.inputs[n].line != 0) sim.study.inputs.push_back(study.inputs[n].input);
    std::sort(study.outputs.begin(), study.outputs.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [_, output] : study.outputs) sim.study.outputs.push_back(output);
    return true;
}

// The "[Additions]" section, when the file has one after the fuel marker: the approaches into the
// case, every other setting kept for the next save and reported once.
bool ReadCaseAdditions(FileFields& fields, Session& session, int fuelMarker)
{
    const int marker = FindAdditionsMarker(fields, fuelMarker + 1);
    if (marker == 0) return true;
    std::vector<AdditionSetting> settings;
    const bool whole = ReadAdditionsSection(fields, marker, settings);
    std::vector<AdditionSetting> unknown;
    StudyRead study;
    for (const AdditionSetting& setting : settings) {
        const int q = ApproachRelation(setting.key);
        bool isStudy = false;
        if (q == 0 && !ReadStudySetting(fields, setting, study, isStudy)) return false;
        if (isStudy) continue;
        if (q == 0) {
            unknown.push_back(setting);
            session.sim.unknownAdditions.push_back(AdditionLine(setting));
            continue;
        }
        double dT = 0;
        if (!AdditionNumber(fields, setting, dT)) return false;
        if (const std::string error = SetApproach(session.sim, q, dT); !error.empty())
            return fields.Stop(setting.line, error);
    }
    if (!TakeStudy(fields, study, session.sim)) return false;
    if (!unknown.empty()) session.frontend.message(UnknownAdditionsMessage(unknown));
    return whole;
}

}  // namespace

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
        const bool atomicRatios = session.write.atomicRatios;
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

    const std::vector<std::string> additions = AdditionsSectionLines(CaseAdditions(sim, regional));
    lines.insert(lines.end(), additions.begin(), additions.end());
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
    sim.approach.fill(std::nullopt);  // a file without additions has none
    sim.unknownAdditions.clear();
    sim.study = StudySettings{};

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
        // The balances, when the case was solved, stand between the fractions and the fuel.
        int marker = FirstLineAfterFractions;
        while (fields.Has(marker) && fields.Line(marker) != FuelMarker) ++marker;
        if (fields.Has(marker)) {
            if (ReadFuelSection(fields, session, marker)) ReadCaseAdditions(fields, session, marker);
        } else fields.Stop(marker, "the file ends without the line \"" + FuelMarker + "\"");
    }
    TicksFromLists(sim);
    sim.solved = false;
    return fields.Result();
}

bool ReadSimulationFile(Session& session, std::string& path, const std::string& previousName, ReadResult* details)
{
    if (path.empty()) return false;
    const std::optional<std::vector<std::string>> lines = ReadFileLines(session, path);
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

}  // namespace korvix
