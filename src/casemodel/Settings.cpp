#include "casemodel/Settings.h"
#include "casemodel/Frontend.h"
#include "casemodel/NumberText.h"
#include "casemodel/PathText.h"
#include "casemodel/TextFile.h"
#include "casemodel/Trimmed.h"
#include <algorithm>
#include <array>
#include <charconv>

#include "casemodel/SystemFolders.h"

#include <cmath>
#include <limits>
#include <vector>

namespace korvix {

namespace {

// Key fields are 9 characters wide, "=" stands in column 10, values start in column 12.
constexpr int ValueColumn = 12;
constexpr int ToleranceWidth = 20;  // the tolerances are read from up to 20 characters

bool IsBlankText(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

// The number field of a settings line: its characters from column 12 on (width of them, or all
// for a width of 0), with the sign the writer put in column 11, so that a negative value keeps
// its sign.
std::string NumberField(const std::string& line, int width)
{
    std::string field = width > 0 ? Chars(line, ValueColumn, ValueColumn + width - 1) : From(line, ValueColumn);
    if (Chars(line, ValueColumn - 1, ValueColumn - 1) == "-" && !IsBlankText(field)) field.insert(0, 1, '-');
    return field;
}

// The value of a number field. The program writes no thousands separators, so none are read
// (on a point machine "1,5E-06" must not become 15E-06). A field that is no number with this
// machine's separator is tried with the one the file was written with (its DECIMAL line): a
// file from a machine with the other separator keeps its tolerances.
bool ConvertField(const std::string& field, const Regional& regional, const std::string& fileSeparator, double& out)
{
    Regional plain = regional;
    plain.ThousandsSeparator.clear();
    if (IsRegionalNumber(field, plain)) {
        out = RegionalValue(field, plain);
        return true;
    }
    if (fileSeparator.empty() || fileSeparator == NumberSeparator(regional)) return false;
    plain.DecimalSeparator = fileSeparator;
    if (!IsRegionalNumber(field, plain)) return false;
    out = RegionalValue(field, plain);
    return true;
}

// A tolerance line: the default for a short line, a blank field or a zero; false when the field
// is no number.
bool ReadTolerance(const std::string& line, double fallback, const Regional& regional, const std::string& fileSeparator,
                   double& out)
{
    const std::string field = NumberField(line, ToleranceWidth);
    if (CharCount(line) < ValueColumn || IsBlankText(field)) {
        out = fallback;
        return true;
    }
    double value = 0;
    if (!ConvertField(field, regional, fileSeparator, value)) return false;
    out = value == 0 ? fallback : value;
    return true;
}

// The general number form of a settings value, with its sign character in front and a blank
// behind, and never more than width characters from column 12 on.
std::string SettingsNumber(double value, const std::string& separator, int width)
{
    for (int digits = 15; digits > 1; --digits) {
        const std::string text = GeneralNumber(value, separator, digits);
        if (CharCount(text) - 1 <= width) return text + " ";
    }
    return GeneralNumber(value, separator, 1) + " ";
}

// The keys of the "[window]" section, in the order written.
constexpr std::array<const char*, 4> WindowKeys{"LEFT", "TOP", "WIDTH", "HEIGHT"};

int* WindowField(WindowPlacement& window, std::size_t key)
{
    std::array<int*, 4> fields{&window.left, &window.top, &window.width, &window.height};
    return key < fields.size() ? fields[key] : nullptr;
}

// The "[window]" section, looked for from line first on: "KEY      = number" lines up to an
// empty line or the end. A key it does not know, or a value that is no whole number, is passed over.
void ReadWindowSection(const std::vector<std::string>& lines, std::size_t first, WindowPlacement& window)
{
    std::size_t i = first;
    while (i < lines.size() && lines[i] != "[window]") ++i;
    for (++i; i < lines.size() && !lines[i].empty(); ++i) {
        const std::string& line = lines[i];
        constexpr std::size_t KeyWidth = ValueColumn - 3;  // the "=" follows the key's field
        if (line.size() <= KeyWidth || line[KeyWidth] != '=') continue;
        const std::string key = Trimmed(line.substr(0, KeyWidth));
        const std::string value = Trimmed(From(line, ValueColumn));
        int number = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        if (value.empty() || error != std::errc() || end != value.data() + value.size()) continue;
        for (std::size_t k = 0; k < WindowKeys.size(); ++k)
            if (key == WindowKeys[k]) *WindowField(window, k) = number;
    }
}

}  // namespace

std::string SettingsFilePath(const std::string& folder, const std::string& executableName)
{
    if (folder.empty()) return executableName + ".ini";
    const char last = folder.back();
    const std::string separator = (last == '/' || last == '\\') ? "" : "/";
    return folder + separator + executableName + ".ini";
}

std::string UserConfigFolder(const std::string& configHome, const std::string& home)
{
    // XDG_CONFIG_HOME counts only as an absolute path.
    std::string userFolder;
    if (!configHome.empty() && configHome.front() == '/') userFolder = configHome;
    else if (!home.empty()) userFolder = home + (home.back() == '/' ? "" : "/") + ".config";
    if (!userFolder.empty() && userFolder.back() != '/') userFolder += '/';
    return userFolder;
}

SettingsLocation FindSettingsFileIn(const std::string& programFolder, const std::string& executableName,
                                    const std::string& userFolder)
{
    const std::string besideProgram = SettingsFilePath(programFolder, executableName);
    if (userFolder.empty()) return {besideProgram, besideProgram};
    const std::string perUser = SettingsFilePath(userFolder + "korvix", executableName);
    if (PathExists(perUser)) return {perUser, perUser};
    const std::string folder = programFolder.empty() ? "." : programFolder;
    if (IsWritableFolder(folder)) return {besideProgram, besideProgram};
    // An installed program: the user's file, although none was written yet.
    return {PathExists(besideProgram) ? besideProgram : perUser, perUser};
}

SettingsLocation FindSettingsFile(const std::string& programFolder, const std::string& executableName,
                                  const std::string& configHome, const std::string& home)
{
    return FindSettingsFileIn(programFolder, executableName, UserConfigFolder(configHome, home));
}

SettingsLocation FindSettingsFile(const std::string& executableName)
{
    const std::string name = executableName.empty() ? ExecutableName() : executableName;
    return FindSettingsFileIn(ProgramFolder(), name.empty() ? "korvix" : name, UserConfigFolder());
}

std::string ProgramFolder() { return FolderOf(ExecutablePath(), BareNameFolder::None); }

std::string ExecutableName() { return ExecutableStem(BareFileName(ExecutablePath())); }

int ReadSettingsLines(ProgramSettings& settings, const std::string& text, const Regional& regional, SettingsStop* stop)
{
    const std::vector<std::string> lines = SplitLines(text);
    int read = 0;
    std::string line;
    const auto next = [&]() {
        if (read >= static_cast<int>(lines.size())) return false;
        line = lines[static_cast<std::size_t>(read++)];
        return true;
    };
    // Reading ends at the line just read, whose value cannot be used.
    const auto unusable = [&]() {
        if (stop) *stop = SettingsStop{read, line};
        return read;
    };
    if (stop) *stop = SettingsStop{};

    if (!next() || !next()) return read;  // the section name and VERSION
    if (!next()) return read;
    settings.WRITEPROP = Chars(line, ValueColumn, ValueColumn + 3) == "TRUE";

    // The separator the file was written with, from its DECIMAL line.
    const std::string fileSeparator = lines.size() >= 7 ? From(lines[6], ValueColumn) : std::string();

    // The whole number: the program writes limits of four and five digits, which must read back.
    if (!next()) return read;
    const std::string maxit = NumberField(line, 0);
    if (IsBlankText(maxit)) {
        settings.MAXIT = DefaultMaxIterations;  // nothing behind the "=" reads as 0
    } else {
        double value = 0;
        if (!ConvertField(maxit, regional, fileSeparator, value)) return unusable();
        value = std::round(value);
        if (!(value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max()))
            return unusable();
        settings.MAXIT = static_cast<std::int16_t>(value == 0 ? DefaultMaxIterations : value);
    }

    if (!next()) return read;
    if (!ReadTolerance(line, DefaultTolAbs, regional, fileSeparator, settings.TOLABS)) return unusable();
    if (!next()) return read;
    if (!ReadTolerance(line, DefaultTolRel, regional, fileSeparator, settings.TOLREL)) return unusable();
    if (!next()) return read;  // DECIMAL: the separator always comes from the regional settings
    if (!next()) return read;
    settings.PATH = From(line, ValueColumn);
    settings.EXPORT = "Vertical";
    if (!next()) return read;
    settings.EXPORT = From(line, ValueColumn);

    do {
        if (!next()) return read;
    } while (line != "[recent files]");
    for (int entry = 1;;) {
        if (!next()) return read;
        if (line.empty()) {
            ReadWindowSection(lines, static_cast<std::size_t>(read), settings.window);
            return read;
        }
        if (entry > 4) return unusable();  // the list holds four entries
        settings.recentFiles[static_cast<std::size_t>(entry++)] = line;
    }
}

int ReadSettingsFile(ProgramSettings& settings, const std::string& path, const Regional& regional, Frontend& frontend,
                     SettingsStop* stop)
{
    if (stop) *stop = SettingsStop{};
    FileCheck check;
    const auto bytes = ReadTextBytes(path, check);
    if (!bytes) {
        if (check.problem == FileProblem::Missing) {
            frontend.message(SettingsNotFoundMessage);
            settings.MAXIT = DefaultMaxIterations;
            settings.TOLABS = DefaultTolAbs;
            settings.TOLREL = DefaultTolRel;
        } else {
            // There, but no settings file that can be read (a folder, a file of megabytes): said,
            // and the program goes on with the values a damaged limit or tolerance gets.
            frontend.message(SettingsUnreadableMessage(path, check.Reason()));
            settings.MAXIT = DefaultMaxIterations;
            settings.TOLABS = DefaultTolAbs;
            settings.TOLREL = DefaultTolRel;
        }
        return 0;
    }
    return ReadSettingsLines(settings, *bytes, regional, stop);
}

std::string SettingsFileText(const ProgramSettings& settings, const Regional& regional)
{
    const std::string separator = NumberSeparator(regional);
    std::vector<std::string> lines = {
        "[korvix]",
        "VERSION  = " + ProgramVersion,
        std::string("WRITEPROP= ") + (settings.WRITEPROP ? "TRUE" : "FALSE"),
        // The limit in full, as a whole number, which the reader takes whole.
        "MAXIT    =" + GeneralNumber(settings.MAXIT, separator) + " ",
        "TOLABS   =" + SettingsNumber(settings.TOLABS, separator, ToleranceWidth),
        "TOLREL   =" + SettingsNumber(settings.TOLREL, separator, ToleranceWidth),
        "DECIMAL  = " + regional.DecimalSeparator,
        "PATH     = " + settings.PATH,
        "EXPORT   = " + settings.EXPORT,
        "",
        "[recent files]",
    };
    for (int n = 1; n <= 4; ++n)
        if (!settings.recentFiles[static_cast<std::size_t>(n)].empty())
            lines.push_back(settings.recentFiles[static_cast<std::size_t>(n)]);
    lines.emplace_back();
    if (settings.window.known()) {
        // After the sections every settings file has, which stay as they are.
        WindowPlacement window = settings.window;
        lines.emplace_back("[window]");
        for (std::size_t k = 0; k < WindowKeys.size(); ++k) {
            std::string key = WindowKeys[k];
            key.resize(static_cast<std::size_t>(ValueColumn - 3), ' ');
            lines.push_back(key + "= " + std::to_string(*WindowField(window, k)));
        }
        lines.emplace_back();
    }
    std::string bytes;
    for (const auto& l : lines) {
        bytes += Utf8ToCp1252(l);
        bytes += "\r\n";
    }
    return bytes;
}

bool WriteSettingsFile(const ProgramSettings& settings, const std::string& path, const Regional& regional)
{
    const std::string folder = FolderOf(path, BareNameFolder::None);
    if (!folder.empty() && !PathExists(folder)) MakeFolders(folder);
    return WriteFileAtomically(path, SettingsFileText(settings, regional)).ok;
}

void AddToRecentFileList(ProgramSettings& settings, const std::string& name)
{
    auto& entry = settings.recentFiles;
    if (entry[1] == name) return;
    int p = 4;
    for (int k = 1; k <= 3; ++k) {
        if (entry[static_cast<std::size_t>(k)] == name || entry[static_cast<std::size_t>(k)].empty()) {
            p = k;
            break;
        }
    }
    for (int k = p; k >= 2; --k) entry[static_cast<std::size_t>(k)] = entry[static_cast<std::size_t>(k - 1)];
    entry[1] = name;
}

}  // namespace korvix
