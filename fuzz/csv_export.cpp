// Any bytes as a simulation file, then exported as CSV: the export must neither crash nor write
// past a field, and the horizontal layout must hold as many cells in its value row as in its
// caption and unit rows, whatever the case holds. The first byte chooses the machine's
// separator and the layout (see Choose).
#include "FuzzSession.h"
#include "casemodel/TextFile.h"
#include "files/CsvExport.h"
#include "files/SimulationFile.h"
#include <algorithm>
#include <cstdint>
#include <string>

namespace {

std::size_t Cells(const std::string& row, const std::string& separator)
{
    std::size_t n = 1;
    for (std::size_t at = row.find(separator); at != std::string::npos; at = row.find(separator, at + 1)) ++n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace korvix;
    const fuzz::Choice c = fuzz::Choose(data, size);
    static fuzz::Parts p;  // large; reset for every input
    fuzz::Configure(p, c.separator);
    ResetFuelData(p.sim);
    ResetAll(p.sim, p.frontend);
    if (!ReadSimulationText(p.session, SplitLines(c.file)).read) return 0;
    // A case as it stands after a run, with whatever the file held.
    p.sim.solved = (c.stream & 1) != 0;
    const std::string mode = c.roundTrip ? CsvHorizontal : CsvVertical;
    PrecisionNotes notes;
    const std::vector<std::string> lines = CsvExportLines(p.session, "f.csv", mode, &notes);
    if (lines.empty()) __builtin_trap();
    if (mode == CsvHorizontal) {
        const std::string separator = CsvSeparator(FileRegional(p.regional));
        if (lines.size() != 4) __builtin_trap();
        const std::size_t columns = Cells(lines[0], separator);
        if (columns != static_cast<std::size_t>(HorizontalCsvColumns) || Cells(lines[1], separator) != columns ||
            Cells(lines[2], separator) != columns)
            __builtin_trap();
    }
    (void)notes.Message("f.csv");
    return 0;
}
