// Fuel report lines and the fuel file: fixed columns, the round trip of the entered values, the
// file's own decimal separator, and the messages of the reader and the writer.
#include "casemodel/TextFile.h"
#include "files/FuelFile.h"
#include "files/FuelReport.h"
#include "support/ScratchFolder.h"
#include "support/SessionBench.h"
#include <gtest/gtest.h>
#include <fstream>
#include <sstream>

namespace korvix {
namespace {

using test::ScratchFolder;
using test::SessionBench;

// A coal as the fuel window leaves it: entered values in column 0, some derived columns, row 20.
void FillCoal(SimulationCase& sim)
{
    sim.fuel.fuelType = "Coal";
    sim.proximateBasis = BasisAR;
    // The two analyses get different bases, so a mix-up of the two in the writer or the reader
    // shows in the round trip.
    sim.ultimateBasis = BasisMF;
    // Columns 1 to 4 hold MAF, AF, MF and AR, in the order of the report header. With 0.1 moisture
    // and 0.1 ash as received, 0.5 becomes 0.5 / 0.8 = 0.625 in the first and 0.5 / 0.9 = 0.5556
    // in the next two.
    sim.fuel.proximate[1] = {0.5, 0.625, 0.5556, 0.5556, 0.5};
    sim.fuel.proximate[2] = {0.3, 0.375, 0.3333, 0.3333, 0.3};
    sim.fuel.proximate[3] = {0.1, 0, 0.1111, 0, 0.1};
    sim.fuel.proximate[4] = {0.1, 0, 0, 0.1111, 0.1};
    const double ultimate[7] = {0, 0.7012, 0.1234, 0.0456, 0.0123, 0.0075, 0.11};
    for (int i = 1; i <= 6; ++i) sim.fuel.ultimate[static_cast<std::size_t>(i)][0] = ultimate[i];
    sim.fuel.lhvEntered = 25000.4;
    sim.fuel.lhvCorrelation1 = 26000;
    sim.fuel.lhvCorrelation2 = 27000;
    ComponentData& row = sim.Data[CompFuel];
    // Round numbers make the report lines easy to check by hand: HV / MW = 2.5e6 / 100 = 25000
    // kJ/kg and HV / 1000 = 2500 MJ/kmol. H0 gives -1500 and -150 in the same way.
    row.MW = 100;
    row.HV = 2.5e6;
    row.H0 = -1.5e5;
    row.C[1] = 1.5;
    row.C[2] = 0.0025;
    row.C[3] = -1e-7;
    // Slot 0 is unused; slots 1 to 5 belong to the first five ultimate rows. Ash, the sixth, has
    // no atomic ratio.
    row.ElementCount = {0, 6.5, 0.75, 4.25, 0.1, 0.05};
}

std::string FileBytes(const std::string& path)
{
    // Binary mode keeps each CR LF as it is on disk; text mode could turn it into a bare LF on
    // some platforms and hide a wrong line ending.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(FuelReportLine, HeaderLinesByBasis)
{
    SessionBench p;
    // Indexed by the basis number. Entry 0 leaves the code blank, and the four column titles stay
    // the same for every basis.
    const char* expected[] = {"Proximate Analysis:               MAF       AF        MF        AR",
                              "Proximate Analysis:     MAF       MAF       AF        MF        AR",
                              "Proximate Analysis:     AF        MAF       AF        MF        AR",
                              "Proximate Analysis:     MF        MAF       AF        MF        AR",
                              "Proximate Analysis:     AR        MAF       AF        MF        AR"};
    for (int basis = 0; basis <= 4; ++basis) {
        p.sim.proximateBasis = basis;
        p.sim.ultimateBasis = basis;
        EXPECT_EQ(FuelReportLine(p.sim, p.regional, 1, false), expected[basis]);
        std::string ultimate = expected[basis];
        // The first 24 characters are the label; the basis code starts right after them, so only
        // the title is exchanged.
        ultimate.replace(0, 24, "Ultimate Analysis:      ");
        EXPECT_EQ(FuelReportLine(p.sim, p.regional, 9, false), ultimate);
        EXPECT_EQ(FuelReportLine(p.sim, p.regional, 9, true), ultimate + "    atomic ratios");
    }
    p.sim.proximateBasis = 7;  // no such basis: no code
    EXPECT_EQ(FuelReportLine(p.sim, p.regional, 1, false), expected[0]);
}

TEST(FuelReportLine, AnalysisAndHeatingValueLines)
{
    SessionBench p;
    FillCoal(p.sim);
    const auto line = [&](int n, bool ratios = false) { return FuelReportLine(p.sim, p.regional, n, ratios); };
    EXPECT_EQ(line(0), "[Fuel Properties]");
    EXPECT_EQ(line(2), "Fixed Carbon            0.5000    0.6250    0.5556    0.5556    0.5000");
    EXPECT_EQ(line(5), "Ash                     0.1000    0.0000    0.0000    0.1111    0.1000");
    EXPECT_EQ(line(6), "                        ------    ------    ------    ------    ------");
    EXPECT_EQ(line(16), line(6));
    // Sums by column: 0.5+0.3+0.1+0.1, 0.625+0.375, 0.5556+0.3333+0.1111, 0.5556+0.3333+0.1111, 1.
    EXPECT_EQ(line(7), "                        1.0000    1.0000    1.0000    1.0000    1.0000");
    EXPECT_EQ(line(10), "Carbon                  0.7012    0.0000    0.0000    0.0000    0.0000");
    EXPECT_EQ(line(10, true), line(10) + "      6.5000");
    EXPECT_EQ(line(14, true), line(14) + "      0.0500");
    EXPECT_EQ(line(15, true), "Ash                     0.1100    0.0000    0.0000    0.0000    0.0000");
    EXPECT_EQ(line(17), "                        1.0000    0.0000    0.0000    0.0000    0.0000");
    // 25000.4 / 27000 = 92.594 %, 26000 / 27000 = 96.296 %.
    EXPECT_EQ(line(19), "MAF LHV given value    :     25000.40 (kJ/kg)     92.59 %");
    EXPECT_EQ(line(20), "MAF LHV correlation 1  :     26000.00 (kJ/kg)     96.30 %");
    EXPECT_EQ(line(21), "MAF LHV correlation 2  :     27000.00 (kJ/kg)    100.00 %");
    EXPECT_EQ(line(23), "Hypothetical MoleWeight (MAF)      :    100.00 (kg/kmol)");
    EXPECT_EQ(line(24), "MAF Lower Heating value            :  25000.00 (kJ/kg) =  2500.00 (MJ/kmol)");
    EXPECT_EQ(line(25), "Standard Heat of formation         :   -1500.0 (kJ/kg) =  -150.00 (MJ/kmol)");
    EXPECT_EQ(line(26), "Cp correlation A+BT+CT\u00b2 (kJ/kmol.K):    1.50000000   0.00250000  -0.00000010");
    // Counted in characters, since the superscript two takes two bytes in UTF-8: 37 characters
    // before the columns, then three columns of 13.
    EXPECT_EQ(CharCount(line(26)), 37 + 3 * 13);
    EXPECT_EQ(line(31), "MAF LHV (kJ/kg):        25000");
    EXPECT_EQ(line(33), "-  All values are mass fractions");
    EXPECT_EQ(line(35), "-  MAF = 'Moisture & Ash Free'");
    EXPECT_EQ(line(36), "   AF =  'Ash Free'");
    EXPECT_EQ(line(37), "   MF =  'Moisture Free'");
    EXPECT_EQ(line(38), "   AR =  'As Received'");
    // Besides the blank spacer lines, numbers outside the report (39 and -1) give an empty line
    // and no failure.
    for (int n : {8, 18, 22, 27, 28, 29, 30, 32, 34, 39, -1}) EXPECT_EQ(line(n), "") << n;
}

TEST(FuelReportLine, NoDivisionByAMissingFuel)
{
    SessionBench p;  // a fresh case: no fuel calculated, correlation 2 is 0
    p.sim.fuel.lhvEntered = 25000;
    // With a molar mass of 0 the value per kg is shown as 0.00. The value per kmol needs no molar
    // mass, so it is still 1000 / 1000 = 1.00.
    p.sim.Data[CompFuel].MW = 0;
    p.sim.Data[CompFuel].HV = 1000;
    EXPECT_EQ(FuelReportLine(p.sim, p.regional, 19, false),
              "MAF LHV given value    :     25000.00 (kJ/kg)      0.00 %");
    EXPECT_EQ(FuelReportLine(p.sim, p.regional, 20, false),
              "MAF LHV correlation 1  :         0.00 (kJ/kg)      0.00 %");
    EXPECT_EQ(FuelReportLine(p.sim, p.regional, 24, false),
              "MAF Lower Heating value            :      0.00 (kJ/kg) =     1.00 (MJ/kmol)");
}

TEST(FuelReportLine, AtomicRatiosFollowTheWriteOption)
{
    SessionBench p;
    FillCoal(p.sim);
    for (const bool ratios : {true, false}) {
        // The overload that takes a session gets the ratio choice from this option, where the
        // other one takes it as an argument.
        p.session.write.atomicRatios = ratios;
        EXPECT_EQ(FuelReportLine(p.session, 12), FuelReportLine(p.sim, p.regional, 12, ratios)) << ratios;
        EXPECT_EQ(FuelReportLine(p.session, 15), FuelReportLine(p.sim, p.regional, 15, false)) << ratios;
    }
    EXPECT_NE(FuelReportLine(p.sim, p.regional, 12, true), FuelReportLine(p.sim, p.regional, 12, false));
    // A fuel file never carries them.
    p.session.write.atomicRatios = true;
    for (const std::string& line : FuelFileLines(p.session, "f.kof"))
        EXPECT_EQ(line.find("atomic ratios"), std::string::npos);
}

TEST(ParseBasis, ExactCodesOnly)
{
    struct Case {
        const char* code;
        int basis;
    };
    // The code must have exactly three characters, padded with a blank where needed: "AF " is 2,
    // but "AF" and "AR  " are unknown. Case counts as well. Each unknown code gives basis 0 and
    // one message.
    const Case cases[] = {{"MAF", 1}, {"AF ", 2}, {"MF ", 3}, {"AR ", 4}, {"AF", 0},
                          {"maf", 0}, {"   ", 0}, {"", 0},    {"AR  ", 0}};
    for (const Case& c : cases) {
        // A new frontend for each case, so that messages of earlier codes are not counted again.
        test::RecordingFrontend frontend;
        EXPECT_EQ(ParseBasis(c.code, frontend), c.basis) << '"' << c.code << '"';
        EXPECT_EQ(frontend.messages(),
                  (c.basis == 0 ? std::vector<std::string>{"Analysis basis error"} : std::vector<std::string>{}));
    }
}

TEST(FuelFile, WritesHeaderSelectedLinesAndCrLf)
{
    ScratchFolder folder;
    SessionBench p;
    FillCoal(p.sim);
    const std::string path = folder.File("coal1.kof");
    ASSERT_TRUE(WriteFuelFile(p.session, path).ok);
    EXPECT_TRUE(p.frontend.messages().empty());

    const std::string bytes = FileBytes(path);
    const std::vector<std::string> lines = SplitLines(bytes);
    ASSERT_EQ(lines.size(), 31u);
    EXPECT_EQ(lines[0], "KORVIX.kof 2.01d  " + path + ": 05.Mar.2024 14:07:09");
    EXPECT_EQ(lines[1], "Decimal = 1.0");
    EXPECT_EQ(lines[2], "Stream =  1 ");
    EXPECT_EQ(lines[3], "Feed Type = Coal   ");
    for (int n = 1; n <= 17; ++n) EXPECT_EQ(lines[static_cast<std::size_t>(n + 3)], FuelReportLine(p.session, n));
    for (int n = 30; n <= 38; ++n) EXPECT_EQ(lines[static_cast<std::size_t>(n - 9)], FuelReportLine(p.session, n));
    EXPECT_EQ(lines[30], "");
    // Every line, the empty last one included, ends with CR LF; no bare LF anywhere.
    EXPECT_EQ(bytes.substr(bytes.size() - 4), "\r\n\r\n");
    std::size_t lf = 0, crlf = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\n') {
            ++lf;
            if (i > 0 && bytes[i - 1] == '\r') ++crlf;
        }
    EXPECT_EQ(lf, 31u);
    EXPECT_EQ(crlf, 31u);
}

TEST(FuelFile, RoundTripRestoresTheEnteredValues)
{
    ScratchFolder folder;
    for (const char* type : {"Coal", "Oil"}) {
        SCOPED_TRACE(type);
        SessionBench writer;
        FillCoal(writer.sim);
        writer.sim.fuel.fuelType = type;
        writer.sim.fuel.ultimate[2][0] = -0.01234;  // a negative entry keeps its sign
        writer.sim.fuel.ultimate[6][0] = 12.5;      // wider than the fraction's usual digits
        const std::string path = folder.File(std::string(type) + ".kof");
        ASSERT_TRUE(WriteFuelFile(writer.session, path).ok);
        // The type is padded to seven characters, so both kinds give a line of the same length.
        EXPECT_NE(
            FileBytes(path).find(type == std::string("Oil") ? "Feed Type = Oil    \r\n" : "Feed Type = Coal   \r\n"),
            std::string::npos);

        SessionBench reader;
        int s = 1;
        std::string readPath = path;
        // The last argument is the name to give back if the file is rejected. This file is
        // accepted, so readPath must keep its own value.
        const ReadResult result = ReadFuelFile(reader.session, s, readPath, "previous.kof");
        EXPECT_TRUE(result.complete);
        EXPECT_EQ(readPath, path);
        EXPECT_TRUE(reader.frontend.messages().empty());
        const FuelProperties& in = writer.sim.fuel;
        const FuelProperties& out = reader.sim.fuel;
        EXPECT_EQ(out.fuelType, type);
        EXPECT_EQ(reader.sim.proximateBasis, BasisAR);
        EXPECT_EQ(reader.sim.ultimateBasis, BasisMF);
        // The file has four decimals, so a value may move by half of the last one. -0.01234 is
        // written as -0.0123 and comes back 4e-5 off, just inside the limit.
        for (std::size_t i = 1; i <= 4; ++i) EXPECT_NEAR(out.proximate[i][0], in.proximate[i][0], 5e-5) << i;
        for (std::size_t i = 1; i <= 6; ++i) EXPECT_NEAR(out.ultimate[i][0], in.ultimate[i][0], 5e-5) << i;
        EXPECT_DOUBLE_EQ(out.lhvEntered, 25000);  // written as a whole number of kJ/kg
        // Only the entered values come back; derived columns wait for the next calculation.
        EXPECT_EQ(out.proximate[1][1], 0);
        EXPECT_EQ(out.lhvCorrelation2, 0);
    }
}

TEST(FuelFile, TooWideValuesSurviveWithOneMessage)
{
    ScratchFolder folder;
    SessionBench writer;
    FillCoal(writer.sim);
    writer.sim.fuel.proximate[1][0] = 123456.5;  // "123456.5000" does not fit 10 characters
    writer.sim.fuel.lhvEntered = 123456789;      // nor does this in an 8-character field
    const std::string path = folder.File("wide.kof");
    ASSERT_TRUE(WriteFuelFile(writer.session, path).ok);
    // Two values were shortened, but the user gets a single message for the whole file, and it
    // names both.
    ASSERT_EQ(writer.frontend.messages().size(), 1u);
    const std::string message = writer.frontend.messages()[0];
    EXPECT_NE(message.find("wide.kof"), std::string::npos);
    EXPECT_NE(message.find("Fixed Carbon"), std::string::npos);
    EXPECT_NE(message.find("given LHV"), std::string::npos);

    SessionBench reader;
    int s = 1;
    std::string readPath = path;
    EXPECT_TRUE(ReadFuelFile(reader.session, s, readPath, "").complete);
    EXPECT_DOUBLE_EQ(reader.sim.fuel.proximate[1][0], 123456.5);  // "123456.500"
    // The value on the next line is read correctly, so the shortened field did not disturb the
    // lines after it.
    EXPECT_DOUBLE_EQ(reader.sim.fuel.proximate[2][0], 0.3);
    EXPECT_DOUBLE_EQ(reader.sim.fuel.lhvEntered, 123000000);  // "1.23E+08": the digits the field shows
}

TEST(FuelFile, DecimalCommaFileReadsUnderDecimalPoint)
{
    ScratchFolder folder;
    SessionBench writer(test::WithDecimal(","));
    FillCoal(writer.sim);
    const std::string path = folder.File("comma.kof");
    ASSERT_TRUE(WriteFuelFile(writer.session, path).ok);
    const std::vector<std::string> lines = SplitLines(FileBytes(path));
    // This line carries the separator of the file itself. The reader must take it from here and
    // not from its own regional settings, or 0,5000 would be misread on a machine with a decimal
    // point.
    EXPECT_EQ(lines[1], "Decimal = 1,0");
    EXPECT_EQ(lines[5], "Fixed Carbon            0,5000    0,6250    0,5556    0,5556    0,5000");

    SessionBench reader(test::WithDecimal("."));
    int s = 1;
    std::string readPath = path;
    EXPECT_TRUE(ReadFuelFile(reader.session, s, readPath, "").complete);
    EXPECT_DOUBLE_EQ(reader.sim.fuel.proximate[1][0], 0.5);
    EXPECT_DOUBLE_EQ(reader.sim.fuel.ultimate[3][0], 0.0456);
    EXPECT_DOUBLE_EQ(reader.sim.fuel.lhvEntered, 25000);
    EXPECT_TRUE(reader.frontend.messages().empty());

    // And a point file under a comma machine.
    SessionBench pointWriter(test::WithDecimal("."));
    FillCoal(pointWriter.sim);
    SessionBench commaReader(test::WithDecimal(","));
    int s2 = 1;
    // FuelFileLines feeds ReadFuelLines directly, so this direction is checked without a file on
    // disk.
    EXPECT_TRUE(ReadFuelLines(commaReader.session, s2, FuelFileLines(pointWriter.session, "p.kof")).complete);
    EXPECT_DOUBLE_EQ(commaReader.sim.fuel.ultimate[1][0], 0.7012);
}

TEST(FuelFile, RejectedHeadersGiveBackThePreviousName)
{
    ScratchFolder folder;
    SessionBench source;
    FillCoal(source.sim);
    struct Case {
        const char* header;
        const char* message;  // "" when accepted
    };
    // The file kind is checked before the version: a .kos header gets the kind message, while
    // "KORVIX.kof" with no version passes the first check and fails the second. 2.01a is accepted,
    // so the letter after 2.01 need not be d.
    const Case cases[] = {
        {"KORVIX.kof 1.99  old.kof: 01.Jan.2001 00:00:00", "This Korvix.kof file is not 2.01d format"},
        {"KORVIX.kos 2.01d  case1.kos: 05.Mar.2024 14:07:09", "File is not Korvix.kof format"},
        {"KORVIX.kof", "This Korvix.kof file is not 2.01d format"},
        {"", "File is not Korvix.kof format"},
        {"KORVIX.kof 2.01a  any.kof: x", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        std::vector<std::string> lines = FuelFileLines(source.session, "f.kof");
        // Only the header changes; the lines below stay valid, so a rejection can come from
        // nothing else.
        lines[0] = c.header;
        const std::string path = folder.File("h.kof");
        ASSERT_TRUE(WriteTextLines(path, lines).ok);

        SessionBench reader;
        // 0.77 differs from the 0.5 in the file. If it is still there afterwards, the rejected
        // file stored nothing; if it became 0.5, the file was read.
        reader.sim.fuel.proximate[1][0] = 0.77;
        int s = 1;
        std::string readPath = path;
        const ReadResult result = ReadFuelFile(reader.session, s, readPath, "previous.kof");
        if (*c.message) {
            EXPECT_EQ(reader.frontend.messages(), std::vector<std::string>{c.message});
            // The path goes in and comes out: after a rejection the caller holds the name of the
            // file it had before, not of the one that failed.
            EXPECT_EQ(readPath, "previous.kof");
            EXPECT_FALSE(result.read);
            EXPECT_EQ(reader.sim.fuel.proximate[1][0], 0.77);
        } else {
            EXPECT_TRUE(reader.frontend.messages().empty());
            EXPECT_EQ(readPath, path);
            EXPECT_EQ(reader.sim.fuel.proximate[1][0], 0.5);
        }
    }
}

TEST(FuelFile, FuelTypeAndBasisMessages)
{
    SessionBench source;
    FillCoal(source.sim);

    // A gas type stops the reading with its four characters kept.
    std::vector<std::string> lines = FuelFileLines(source.session, "f.kof");
    lines[3] = "Feed Type = Gas    ";
    SessionBench gas;
    gas.sim.fuel.proximate[1][0] = 0.77;
    int s = 1;
    // The type is stored before it is judged, so the session ends with "Gas " while the analysis
    // below it stays untouched at 0.77.
    EXPECT_FALSE(ReadFuelLines(gas.session, s, lines).complete);
    EXPECT_EQ(gas.frontend.messages(), std::vector<std::string>{"Fuel type not 'Coal' or 'Oil'"});
    EXPECT_EQ(gas.sim.fuel.fuelType, "Gas ");
    EXPECT_EQ(gas.sim.fuel.proximate[1][0], 0.77);

    // An oil line whose trailing blanks were trimmed is still an oil.
    lines[3] = "Feed Type = Oil";
    // "Oil" has only three characters, fewer than the four the reader keeps for a type, so a short
    // line must not count as cut off.
    SessionBench oil;
    EXPECT_TRUE(ReadFuelLines(oil.session, s, lines).complete);
    EXPECT_EQ(oil.sim.fuel.fuelType, "Oil");

    // Analyses written without a basis: one message per header line, basis 0, values still read.
    source.sim.proximateBasis = 0;
    source.sim.ultimateBasis = 0;
    SessionBench noBasis;
    // Starts from a valid basis, so the 0 checked below must come from the reading and not from a
    // fresh case.
    noBasis.sim.proximateBasis = 3;
    EXPECT_TRUE(ReadFuelLines(noBasis.session, s, FuelFileLines(source.session, "f.kof")).complete);
    EXPECT_EQ(noBasis.frontend.messages(), (std::vector<std::string>{"Analysis basis error", "Analysis basis error"}));
    EXPECT_EQ(noBasis.sim.proximateBasis, 0);
    EXPECT_EQ(noBasis.sim.ultimateBasis, 0);
    EXPECT_DOUBLE_EQ(noBasis.sim.fuel.ultimate[1][0], 0.7012);
}

TEST(FuelFile, StreamNumberComesFromTheFileOnlyWhenTheCallerHasNone)
{
    SessionBench source;
    FillCoal(source.sim);
    std::vector<std::string> lines = FuelFileLines(source.session, "f.kof");
    {
        SessionBench r;
        // 5 is outside 0 to 1 and counts as no stream, so the number in the file is taken.
        int s = 5;
        EXPECT_TRUE(ReadFuelLines(r.session, s, lines).complete);
        EXPECT_EQ(s, 1);
    }
    // The two blocks below share this file stream of 3, which is out of range; the outcome depends
    // on what the caller brings.
    lines[2] = "Stream =  3 ";
    {
        SessionBench r;  // a caller with a stream keeps it and reads on
        int s = 0;
        EXPECT_TRUE(ReadFuelLines(r.session, s, lines).complete);
        EXPECT_EQ(s, 0);
    }
    {
        SessionBench r;  // a file stream outside 0..1 ends the reading before the type
        // The file says Coal, so an Oil that survives proves that the type line was never reached.
        r.sim.fuel.fuelType = "Oil";
        int s = -1;
        const ReadResult result = ReadFuelLines(r.session, s, lines);
        EXPECT_FALSE(result.complete);
        EXPECT_EQ(result.stoppedAt, 3);
        EXPECT_EQ(s, -1);
        EXPECT_EQ(r.sim.fuel.fuelType, "Oil");
        EXPECT_TRUE(r.frontend.messages().empty());
    }
}

TEST(FuelFile, CutFilesKeepWhatWasReadAndSayNothing)
{
    SessionBench source;
    FillCoal(source.sim);
    const std::vector<std::string> full = FuelFileLines(source.session, "f.kof");
    // The lines the reader looks at; the dashes, sums and empty lines between are passed over.
    const int needed[] = {2, 3, 4, 5, 6, 7, 8, 9, 13, 14, 15, 16, 17, 18, 19, 23};
    // Gives the first needed line that a file of k lines lacks, or 0 if it lacks none: k = 9 and k
    // = 12 both give 13, k = 23 gives 0.
    const auto nextNeeded = [&](int k) {
        for (int line : needed)
            if (line > k) return line;
        return 0;
    };
    // Every possible length is tried, from no line at all to the whole file.
    for (std::size_t k = 0; k <= full.size(); ++k) {
        SCOPED_TRACE(k);
        const std::vector<std::string> lines(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(k));
        SessionBench r;
        int s = 1;
        const ReadResult result = ReadFuelLines(r.session, s, lines);
        EXPECT_TRUE(r.frontend.messages().empty());
        EXPECT_EQ(result.complete, k >= 23);
        if (k >= 1) {
            EXPECT_EQ(result.stoppedAt, nextNeeded(static_cast<int>(k)));
        }
        // Fixed carbon is on line 6, hydrogen on line 16.
        EXPECT_EQ(r.sim.fuel.proximate[1][0], k >= 6 ? 0.5 : 0.0);
        EXPECT_EQ(r.sim.fuel.ultimate[3][0], k >= 16 ? 0.0456 : 0.0);
    }
    // A line cut inside its first column, and a column that holds no number.
    std::vector<std::string> lines = full;
    // The label takes 24 characters, so 25 leave just the first digit of 0.3000. The reader must
    // stop here rather than take the rest of the field for a value.
    lines[6] = lines[6].substr(0, 25);
    SessionBench cut;
    int s = 1;
    EXPECT_EQ(ReadFuelLines(cut.session, s, lines).stoppedAt, 7);
    // Rows read before the cut keep their values; the cut row stays at its starting value.
    EXPECT_EQ(cut.sim.fuel.proximate[1][0], 0.5);
    EXPECT_EQ(cut.sim.fuel.proximate[2][0], 0.0);
    lines = full;
    // Overwrites characters 22 to 27 of the carbon line. They lie inside its first column, which
    // ends at index 29, so the length is right but the content is no number.
    lines[13].replace(22, 6, "abc.de");
    SessionBench bad;
    EXPECT_EQ(ReadFuelLines(bad.session, s, lines).stoppedAt, 14);
    EXPECT_EQ(bad.sim.fuel.ultimate[1][0], 0.0);
}

TEST(FuelFile, GasIsNotWritten)
{
    ScratchFolder folder;
    SessionBench p;
    p.sim.fuel.fuelType = "Gas";
    const std::string path = folder.File("gas.kof");
    EXPECT_FALSE(WriteFuelFile(p.session, path).ok);
    EXPECT_EQ(p.frontend.messages(), std::vector<std::string>{"You cannot save a gas feed to a fuel file"});
    // The gas check comes before any file is created, so a refused save leaves nothing on disk.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(FuelFile, FailedWriteKeepsTheOldFileAndSaysWhy)
{
    ScratchFolder folder;
    SessionBench p;
    FillCoal(p.sim);
    // A name so long that no temporary file fits beside it: the write fails even for root.
    const std::string path = folder.File(std::string(250, 'f') + ".kof");
    {
        // The name has 250 + 4 = 254 characters, just within the usual limit of 255, so the file
        // itself can be created while a longer temporary name beside it cannot.
        std::ofstream old(path, std::ios::binary);
        old << "old content";
    }
    const WriteResult result = WriteFuelFile(p.session, path);
    EXPECT_FALSE(result.ok);
    // The old content must survive a failed save, so the new text may replace the file only after
    // it was written in full.
    EXPECT_EQ(FileBytes(path), "old content");
    ASSERT_EQ(p.frontend.messages().size(), 1u);
    EXPECT_EQ(p.frontend.messages()[0], "Could not save " + path + ": " + result.error);
    // Without this check, an empty reason would pass the comparison above and leave the user with
    // a message that explains nothing.
    EXPECT_FALSE(result.error.empty());
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().string(), path);  // no temporary file left behind

    SessionBench q;
    FillCoal(q.sim);
    const std::string missingFolder = folder.File("no/such/folder/x.kof");
    EXPECT_FALSE(WriteFuelFile(q.session, missingFolder).ok);
    ASSERT_EQ(q.frontend.messages().size(), 1u);
    // rfind with position 0 tests only the start of the message; the reason after it comes from
    // the system and may differ between platforms.
    EXPECT_EQ(q.frontend.messages()[0].rfind("Could not save " + missingFolder + ": ", 0), 0u);
}

TEST(FuelFile, MissingFileChangesNothing)
{
    SessionBench p;
    p.sim.fuel.proximate[1][0] = 0.77;
    int s = 1;
    std::string path = "/nonexistent/folder/none.kof";
    // Unlike a rejected header, a missing file gives no message and does not bring back the
    // previous name; the path stays as the caller passed it.
    EXPECT_FALSE(ReadFuelFile(p.session, s, path, "prev.kof").read);
    EXPECT_EQ(path, "/nonexistent/folder/none.kof");
    EXPECT_TRUE(p.frontend.messages().empty());
    EXPECT_EQ(p.sim.fuel.proximate[1][0], 0.77);
}

}  // namespace
}  // namespace korvix
