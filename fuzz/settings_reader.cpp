// Any bytes as a settings file: reading never crashes or hangs, and a file written from what was
// read reads back to the same settings once it has been written once. The first byte chooses
// the machine, the next two an iteration limit to write and read back.
#include "casemodel/NumberText.h"
#include "casemodel/Settings.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool SameButLimit(const korvix::ProgramSettings& a, const korvix::ProgramSettings& b)
{
    return a.WRITEPROP == b.WRITEPROP && a.TOLABS == b.TOLABS && a.TOLREL == b.TOLREL && a.PATH == b.PATH &&
           a.EXPORT == b.EXPORT && a.recentFiles == b.recentFiles;
}

bool Same(const korvix::ProgramSettings& a, const korvix::ProgramSettings& b)
{
    return a.MAXIT == b.MAXIT && SameButLimit(a, b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const korvix::Regional machines[] = {{".", ",", {}}, {",", ".", {}}, {"xx", "xx", {}}, {",", " ", {}}};
    if (size == 0) return 0;
    const korvix::Regional& regional = machines[data[0] % 4];
    ++data;
    --size;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        korvix::ProgramSettings first;
        korvix::ReadSettingsLines(first, bytes, regional);
        korvix::ProgramSettings second;
        korvix::ReadSettingsLines(second, korvix::SettingsFileText(first, regional), regional);
        korvix::ProgramSettings third;
        const std::string text = korvix::SettingsFileText(second, regional);
        korvix::ReadSettingsLines(third, text, regional);
        if (!Same(second, third) || korvix::SettingsFileText(third, regional) != text) std::abort();

        // Any 16-bit iteration limit reads back as written (0 as the default) and leaves every
        // other setting of the file intact.
        if (size >= 2) {
            korvix::ProgramSettings limited = second;
            limited.MAXIT = static_cast<std::int16_t>(data[0] | (data[1] << 8));
            korvix::ProgramSettings back;
            korvix::ReadSettingsLines(back, korvix::SettingsFileText(limited, regional), regional);
            const int expected = limited.MAXIT == 0 ? korvix::DefaultMaxIterations : limited.MAXIT;
            if (!SameButLimit(limited, back) || back.MAXIT != expected) std::abort();
        }
    }
    return 0;
}
