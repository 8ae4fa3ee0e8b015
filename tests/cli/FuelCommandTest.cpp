// korvix-cli fuel on fuels that fail their check: the pseudo-component lines show the reset fuel
// data (zeros), never the component table's start-up values.
#include "support/ScratchFolder.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Feeds the fuel command two copies of an example fuel file, each with one line replaced so that
// an analysis no longer sums to one, then checks the exit status and the report captured in
// out.txt. Reading in binary mode keeps the \r\n line ends that mark where the replaced line
// stops. Both cases share one scratch folder, and each run overwrites the files of the run before.
std::string Slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The example fuel with one line replaced (found by its label).
std::string ExampleFuelWith(const std::string& label, const std::string& line)
{
    std::string text = Slurp(fs::path(KORVIX_EXAMPLES) / "06-bituminous-coal.kof");
    const std::size_t at = text.find(label);
    EXPECT_NE(at, std::string::npos) << label;
    // The cut stops before the \r\n, so the replacement text carries no line end of its own.
    const std::size_t end = text.find("\r\n", at);
    return text.replace(at, end - at, line);
}

TEST(CliFuel, FailedCheckShowsResetFuelData)
{
    struct Case {
        const char* name;
        std::string label, line;
    } const cases[] = {
        {"proximate sum 0.998", "Moisture    ",
         "Moisture                0.0780    0.0000    0.0909    0.0000    0.0800"},
        {"ultimate sum 1.01", "Nitrogen    ", "Nitrogen                0.0220    0.0150    0.0136    0.0130    0.0120"},
    };
    const korvix::test::ScratchFolder scratch("korvix-fuel");
    const fs::path& dir = scratch.path();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The unnamed stream is destroyed when this statement ends, which closes the file
            // before the command reads it.
            std::ofstream(dir / "bad.kof", std::ios::binary) << ExampleFuelWith(c.label, c.line);
        }
        const std::string cmd = "cd '" + dir.string() + "' && '" + KORVIX_CLI +
                                "' fuel bad.kof --decimal . >out.txt 2>err.txt";
        // system() returns a wait status, so WEXITSTATUS means something only once WIFEXITED
        // holds.
        const int raw = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(raw));
        EXPECT_EQ(WEXITSTATUS(raw), 1);  // the fuel calculation failed
        const std::string out = Slurp(dir / "out.txt");
        // The mole weight is expected at 100.00 after the reset, while the heating value, heat of
        // formation and Cp coefficients are expected at zero.
        EXPECT_NE(out.find("Hypothetical MoleWeight (MAF)      :    100.00 (kg/kmol)"), std::string::npos) << out;
        EXPECT_NE(out.find("MAF Lower Heating value            :      0.00 (kJ/kg) =     0.00 (MJ/kmol)"),
                  std::string::npos)
            << out;
        EXPECT_NE(out.find("Standard Heat of formation         :       0.0 (kJ/kg) =     0.00 (MJ/kmol)"),
                  std::string::npos)
            << out;
        EXPECT_NE(out.find("Cp correlation A+BT+CT\xC2\xB2 (kJ/kmol.K):    0.00000000   0.00000000   0.00000000"),
                  std::string::npos)
            << out;
        // The entered values were read all the same.
        EXPECT_NE(out.find("Carbon                  0.6720"), std::string::npos) << out;
    }
}

}  // namespace
