// Stream report lines and the stream file: fixed columns, °C on disk and K in the case, the
// file's own separator, header messages, cut files, and the stream-number prompt.
#include "casemodel/TextFile.h"
#include "files/StreamFile.h"
#include "files/StreamReport.h"
#include "streams/StreamRoutines.h"
#include "support/ScratchFolder.h"
#include "support/SessionBench.h"
#include <gtest/gtest.h>
#include <fstream>
#include <sstream>

namespace korvix {
namespace {

using test::ScratchFolder;
using test::SessionBench;

// Follows the values of one stream from the case into report lines, through a file or a list of
// lines, and back into a case. Most tests fill a stream here, write it in one SessionBench and
// read it in another, so that what is found there can only have come from the lines. Two header
// lines stand before the 26 report lines: report line n is line n + 2 of the file, or index n + 1,
// and stoppedAt counts file lines from 1. The last test covers the prompt for a stream number.
void FillStream(SimulationCase& sim, int s)
{
    Stream& st = sim.stream[static_cast<std::size_t>(s)];
    st.T = 298.15;
    st.P = 25.5;
    st.ratio = 1.25;
    st.Q = -123.456;
    st.x[CompCO2] = 0.25;
    st.x[CompH2] = 0.5;
    st.x[CompH2O] = 0.2;
    st.x[CompFuel] = 0.05;
}

std::string FileBytes(const std::string& path)
{
    // Binary mode leaves the bytes as they are on disk; text mode could turn "\r\n" into "\n" on
    // Windows and hide a wrong line end.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(StreamReportLine, FixedColumns)
{
    SessionBench p;
    FillStream(p.sim, 7);
    const auto line = [&](int n) { return StreamReportLine(p.sim, p.regional, 7, n); };
    // The case holds kelvin and the line shows °C: 298.15 - 273.15 = 25.
    EXPECT_EQ(line(1), "Temp [\u00b0C]       2.500000E+01");
    EXPECT_EQ(line(2), "Press [bar]     2.550000E+01");
    EXPECT_EQ(line(3), "Ratio [Mol/Mol] 1.250000E+00");
    EXPECT_EQ(line(4), "Heat [MJ]      -1.234560E+02");
    // The number is right-aligned in columns 16 to 28. The 13th character is for a minus sign, as
    // in the heat line.
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(CharCount(line(n)), 28) << n;
    EXPECT_EQ(line(5), "");
    EXPECT_EQ(line(6), "CO2        0.2500");
    EXPECT_EQ(line(8), "H2         0.5000");
    EXPECT_EQ(line(23), "H2O        0.2000");
    EXPECT_EQ(line(25), "Coal       0.0500");
    EXPECT_EQ(line(26), "Ash        0.0000");
    for (int n = 6; n <= 26; ++n) EXPECT_EQ(CharCount(line(n)), 17) << n;
    for (int n : {0, 27, -3}) EXPECT_EQ(line(n), "");
    // A stream number outside 1 to 7 gives an empty text even for a line number that exists.
    EXPECT_EQ(StreamReportLine(p.sim, p.regional, 0, 1), "");
    EXPECT_EQ(StreamReportLine(p.sim, p.regional, 8, 6), "");
}

TEST(StreamFile, WritesHeaderAndWindows1252Lines)
{
    ScratchFolder folder;
    SessionBench p;
    FillStream(p.sim, 2);
    const std::string path = folder.File("steam.kog");
    ASSERT_TRUE(WriteStreamFile(p.session, 2, path).ok);
    // A message appears only when a value had to be shortened, and here each one fits its field.
    EXPECT_TRUE(p.frontend.messages().empty());
    const std::string bytes = FileBytes(path);
    // SplitLines also turns the code page's single-byte "°" into UTF-8; without that the
    // comparison with StreamReportLine below would fail at the temperature line.
    const std::vector<std::string> lines = SplitLines(bytes);
    ASSERT_EQ(lines.size(), 28u);
    EXPECT_EQ(lines[0], "KORVIX.kog 2.01d  " + path + ": 05.Mar.2024 14:07:09");
    EXPECT_EQ(lines[1], "Decimal = 1.0");
    for (int n = 1; n <= 26; ++n)
        EXPECT_EQ(lines[static_cast<std::size_t>(n + 1)], StreamReportLine(p.sim, p.regional, 2, n));
    // The literal is split because "C" is a hexadecimal digit: "\xb0C" would be read as one escape
    // sequence.
    EXPECT_NE(bytes.find("Temp [\xb0"
                         "C]       2.500000E+01\r\nPress"),
              std::string::npos);
    EXPECT_EQ(bytes.find("\xc2\xb0"), std::string::npos);
    // The last line has 17 characters and its own "\r\n", 19 bytes in all, with no empty line
    // after it.
    EXPECT_EQ(bytes.substr(bytes.size() - 19), "Ash        0.0000\r\n");
}

TEST(StreamFile, RoundTripIntoAnotherStream)
{
    ScratchFolder folder;
    SessionBench writer;
    FillStream(writer.sim, 7);
    const std::string path = folder.File("p3.kog");
    ASSERT_TRUE(WriteStreamFile(writer.session, 7, path).ok);

    SessionBench reader;
    // Set beforehand so that the check at the end can tell a tick left alone from one cleared by
    // the reading.
    reader.sim.ticks[3].fraction[CompCO] = true;
    reader.sim.stream[3].x[CompN2] = 0.9;  // replaced: all 21 fractions come from the file
    reader.sim.stream[2].T = 500;
    std::string readPath = path;
    const ReadResult result = ReadStreamFile(reader.session, 3, readPath, "previous.kog");
    EXPECT_TRUE(result.complete);
    // A complete reading of a current file leaves the path as it was; the previous name is not
    // used.
    EXPECT_EQ(readPath, path);
    EXPECT_TRUE(reader.frontend.messages().empty());

    const Stream& in = writer.sim.stream[7];
    const Stream& out = reader.sim.stream[3];
    // Compared with the kelvin value itself, since the file held 25 °C and the reader has to add
    // 273.15 again.
    EXPECT_DOUBLE_EQ(out.T, 298.15);
    EXPECT_DOUBLE_EQ(out.P, in.P);
    EXPECT_DOUBLE_EQ(out.ratio, in.ratio);
    EXPECT_DOUBLE_EQ(out.Q, in.Q);
    for (std::size_t c = 1; c <= ComponentCount; ++c) EXPECT_DOUBLE_EQ(out.x[c], in.x[c]) << c;
    // Mass fractions follow from the mole fractions read.
    MoleToMassFractions(writer.sim, 7);
    for (std::size_t c = 1; c <= ComponentCount; ++c) EXPECT_NEAR(out.w[c], in.w[c], 1e-12) << c;
    // CO2, at about 44 kg/kmol, is heavier than the mean of this gas, so its mass fraction must
    // exceed its mole fraction of 0.25. Mole fractions merely copied into w would fail here.
    EXPECT_GT(out.w[CompCO2], 0.25);
    // Ticks and other streams are not the reader's business.
    EXPECT_TRUE(reader.sim.ticks[3].fraction[CompCO]);
    EXPECT_EQ(reader.sim.stream[2].T, 500);
}

TEST(StreamFile, TooWideValuesSurviveWithOneMessage)
{
    ScratchFolder folder;
    SessionBench writer;
    FillStream(writer.sim, 1);
    writer.sim.stream[1].Q = -1.2345678e300;       // a three-digit exponent needs one more character
    writer.sim.stream[1].x[CompCO2] = 12345.6789;  // five digits before the point
    const std::string path = folder.File("wide.kog");
    ASSERT_TRUE(WriteStreamFile(writer.session, 1, path).ok);
    // Two values were shortened, but they share one message that names both.
    ASSERT_EQ(writer.frontend.messages().size(), 1u);
    const std::string message = writer.frontend.messages()[0];
    EXPECT_NE(message.find("wide.kog"), std::string::npos);
    EXPECT_NE(message.find("Feed 1 heat"), std::string::npos);
    EXPECT_NE(message.find("Feed 1 mole fraction CO2"), std::string::npos);

    SessionBench reader;
    std::string readPath = path;
    EXPECT_TRUE(ReadStreamFile(reader.session, 1, readPath, "").complete);
    // The usual six decimals would give "-1.234568E+300", 14 characters for a field of 13. One
    // decimal goes and the exponent stays, so the value loses precision but not size.
    EXPECT_DOUBLE_EQ(reader.sim.stream[1].Q, -1.23457e300);
    // One of the four decimals is given up in the same way: 12345.6789 is written as 12345.679.
    EXPECT_DOUBLE_EQ(reader.sim.stream[1].x[CompCO2], 12345.679);
}

TEST(StreamFile, DecimalCommaFileReadsUnderDecimalPoint)
{
    ScratchFolder folder;
    SessionBench writer(test::WithDecimal(","));
    FillStream(writer.sim, 4);
    const std::string path = folder.File("comma.kog");
    ASSERT_TRUE(WriteStreamFile(writer.session, 4, path).ok);
    const std::vector<std::string> lines = SplitLines(FileBytes(path));
    // The second line is a sample number that shows which separator the rest of the file uses.
    EXPECT_EQ(lines[1], "Decimal = 1,0");
    EXPECT_EQ(lines[2], "Temp [\u00b0C]       2,500000E+01");

    // The opposite separator, so the values can only come out right if the reader goes by the file
    // and not by its own setting.
    SessionBench reader(test::WithDecimal("."));
    std::string readPath = path;
    EXPECT_TRUE(ReadStreamFile(reader.session, 4, readPath, "").complete);
    EXPECT_DOUBLE_EQ(reader.sim.stream[4].T, 298.15);
    EXPECT_DOUBLE_EQ(reader.sim.stream[4].Q, -123.456);
    EXPECT_DOUBLE_EQ(reader.sim.stream[4].x[CompH2], 0.5);
    EXPECT_TRUE(reader.frontend.messages().empty());
}

// A regional separator the file's code page lacks (the Arabic decimal separator U+066B) would
// reach the disk as "?", and no value of the file would read back: such a machine writes its
// files with a point, which it reads like any point file, and English month names.
TEST(StreamFile, SeparatorOutsideTheCodePageIsWrittenAsAPoint)
{
    ScratchFolder folder;
    SessionBench p(test::WithDecimal("\u066b"));
    p.regional.ThousandsSeparator = "\u066c";
    p.regional.MonthNames[2] = "\u0645\u0627\u0631";  // nor a month name in Arabic letters
    FillStream(p.sim, 2);
    const std::string path = folder.File("arabic.kog");
    ASSERT_TRUE(WriteStreamFile(p.session, 2, path).ok);
    const std::vector<std::string> lines = SplitLines(FileBytes(path));
    ASSERT_EQ(lines.size(), 28u);
    // The month is "Mar" although the regional name was replaced, because that name cannot be
    // written in the code page either.
    EXPECT_EQ(lines[0], "KORVIX.kog 2.01d  " + path + ": 05.Mar.2024 14:07:09");
    EXPECT_EQ(lines[1], "Decimal = 1.0");
    EXPECT_EQ(lines[2], "Temp [\u00b0C]       2.500000E+01");

    // The reader has the Arabic separator too, which shows that such a machine can read back its
    // own files.
    SessionBench reader(test::WithDecimal("\u066b"));
    reader.regional.ThousandsSeparator = "\u066c";
    std::string readPath = path;
    EXPECT_TRUE(ReadStreamFile(reader.session, 2, readPath, "").complete);
    EXPECT_DOUBLE_EQ(reader.sim.stream[2].T, 298.15);
    EXPECT_DOUBLE_EQ(reader.sim.stream[2].Q, -123.456);
    EXPECT_DOUBLE_EQ(reader.sim.stream[2].x[CompH2], 0.5);
}

// A file written under a separator that is neither "." nor "," (here "'") reads on a machine with
// that separator. Any other machine cannot convert its fields: the reading stops at the first one,
// without taking a wrong number or showing a message for every field.
TEST(StreamFile, FileOfAnotherSeparatorStopsAtItsFirstNumber)
{
    SessionBench writer(test::WithDecimal("'"));
    FillStream(writer.sim, 1);
    // The lines stay in memory, and the file name serves only for the header.
    const std::vector<std::string> lines = StreamFileLines(writer.session, 1, "s.kog");
    EXPECT_EQ(lines[1], "Decimal = 1'0");
    EXPECT_EQ(lines[2], "Temp [\u00b0C]       2'500000E+01");

    SessionBench same(test::WithDecimal("'"));
    EXPECT_TRUE(ReadStreamLines(same.session, 1, lines).complete);
    EXPECT_DOUBLE_EQ(same.sim.stream[1].Q, -123.456);

    for (const char* separator : {",", "."}) {
        SCOPED_TRACE(separator);
        SessionBench other(test::WithDecimal(separator));
        // A value that is neither zero nor in the file, so that both a cleared and a wrongly read
        // temperature would be noticed.
        other.sim.stream[1].T = 400;
        const ReadResult result = ReadStreamLines(other.session, 1, lines);
        EXPECT_FALSE(result.complete);
        EXPECT_EQ(result.stoppedAt, 3);
        EXPECT_EQ(other.sim.stream[1].T, 400);
        // Nothing after the stop is taken, so the fractions keep their zeros.
        EXPECT_EQ(other.sim.stream[1].x[CompH2], 0);
        EXPECT_TRUE(other.frontend.messages().empty());
    }
}

// A fuel name that fills all 8 formula characters (one a simulation file can hold) reaches the
// character where the fractions are read from; the fraction after it still reads.
TEST(StreamFile, FormulaOfEightCharactersReadsBack)
{
    SessionBench writer;
    FillStream(writer.sim, 1);
    writer.sim.Data.SetFormula(CompFuel, "Lignite2");
    // Ash is the component after the fuel. Reading it back shows that the long name does not upset
    // the line that follows.
    writer.sim.stream[1].x[CompAsh] = 0.1;
    const std::vector<std::string> lines = StreamFileLines(writer.session, 1, "s.kog");
    EXPECT_EQ(lines[26], "Lignite2   0.0500");

    SessionBench reader;
    EXPECT_TRUE(ReadStreamLines(reader.session, 1, lines).complete);
    EXPECT_DOUBLE_EQ(reader.sim.stream[1].x[CompFuel], 0.05);
    EXPECT_DOUBLE_EQ(reader.sim.stream[1].x[CompAsh], 0.1);
}

TEST(StreamFile, HeaderOfAnotherVersionIsReportedAndRead)
{
    SessionBench source;
    FillStream(source.sim, 1);
    std::vector<std::string> lines = StreamFileLines(source.session, 1, "s.kog");

    // Only the header is replaced, so the results below depend on it and not on the values.
    lines[0] = "KORVIX.kog 1.99  s.kog: 01.Jan.2001 00:00:00";
    SessionBench old;
    ReadResult result = ReadStreamLines(old.session, 5, lines);
    EXPECT_EQ(old.frontend.messages(), std::vector<std::string>{"This Korvix.kog file is not 2.01d format"});
    // Even though the reading is complete, the caller is told to return to its previous file name.
    EXPECT_TRUE(result.giveBackName);
    EXPECT_TRUE(result.complete);
    EXPECT_DOUBLE_EQ(old.sim.stream[5].P, 25.5);

    // The right version but another kind of file: this one is refused, whereas an old version of
    // the right kind is read with a message.
    lines[0] = "KORVIX.kof 2.01d  s.kog: 05.Mar.2024 14:07:09";
    SessionBench other;
    result = ReadStreamLines(other.session, 5, lines);
    EXPECT_EQ(other.frontend.messages(), std::vector<std::string>{"File is not Korvix.kog format"});
    EXPECT_TRUE(result.giveBackName);
    EXPECT_FALSE(result.read);
    // Nothing was taken from the lines, so the pressure is still the zero of a new case.
    EXPECT_EQ(other.sim.stream[5].P, 0);

    // The file versions give the previous name back too.
    ScratchFolder folder;
    const std::string path = folder.File("old.kog");
    lines[0] = "KORVIX.kog 1.99  s.kog: 01.Jan.2001 00:00:00";
    ASSERT_TRUE(WriteTextLines(path, lines).ok);
    SessionBench fromFile;
    std::string readPath = path;
    ReadStreamFile(fromFile.session, 2, readPath, "previous.kog");
    // The name goes back although the values were read, as the temperature on the next line shows.
    EXPECT_EQ(readPath, "previous.kog");
    EXPECT_DOUBLE_EQ(fromFile.sim.stream[2].T, 298.15);
}

TEST(StreamFile, NothingHappensWithoutPathOrStream)
{
    ScratchFolder folder;
    SessionBench p;
    FillStream(p.sim, 1);
    const std::string path = folder.File("s.kog");
    EXPECT_FALSE(WriteStreamFile(p.session, 8, path).ok);
    EXPECT_FALSE(WriteStreamFile(p.session, 0, path).ok);
    // The stream number has to be checked before the file is opened, or an empty file would be
    // left behind.
    EXPECT_FALSE(std::filesystem::exists(path));
    // A good file must exist for the readings below, so that they fail because of the stream
    // number and not for want of a file.
    ASSERT_TRUE(WriteStreamFile(p.session, 1, path).ok);

    SessionBench r;
    std::string empty;
    EXPECT_FALSE(ReadStreamFile(r.session, 1, empty, "prev.kog").read);
    // An empty path stays empty and is not replaced by the previous name.
    EXPECT_EQ(empty, "");
    for (int s : {0, 8, -1, 100}) {
        std::string readPath = path;
        EXPECT_FALSE(ReadStreamFile(r.session, s, readPath, "prev.kog").read);
        // With a bad stream number too, the caller keeps its own path.
        EXPECT_EQ(readPath, path);
    }
    std::string missing = folder.File("none.kog");
    EXPECT_FALSE(ReadStreamFile(r.session, 1, missing, "prev.kog").read);
    EXPECT_TRUE(r.frontend.messages().empty());
    // No stream was touched by a failed reading, not even stream 1, which the empty and the
    // missing path asked for.
    for (int s = 1; s <= StreamCount; ++s) EXPECT_EQ(r.sim.stream[static_cast<std::size_t>(s)].T, 0);
}

TEST(StreamFile, CutFilesKeepWhatWasReadAndSayNothing)
{
    SessionBench source;
    FillStream(source.sim, 1);
    const std::vector<std::string> full = StreamFileLines(source.session, 1, "s.kog");
    // k is the number of lines left, from none up to all 28, so each possible cut between two
    // lines is tried.
    for (std::size_t k = 0; k <= full.size(); ++k) {
        SCOPED_TRACE(k);
        SessionBench r;
        const ReadResult result = ReadStreamLines(
            r.session, 6, std::vector<std::string>(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(k)));
        const Stream& st = r.sim.stream[6];
        EXPECT_TRUE(r.frontend.messages().empty());
        EXPECT_EQ(result.complete, k == full.size());
        EXPECT_EQ(st.T, k >= 3 ? 298.15 : 0.0);
        EXPECT_EQ(st.Q, k >= 6 ? -123.456 : 0.0);
        EXPECT_EQ(st.x[CompH2], k >= 10 ? 0.5 : 0.0);
        // Mass fractions are derived only from a complete set of mole fractions.
        EXPECT_EQ(st.w[CompH2] > 0, k == full.size());
    }
    std::vector<std::string> lines = full;
    // Index 9 is the tenth line, that of H2.
    lines[9] = "H2";  // too short for its number
    SessionBench shortLine;
    EXPECT_EQ(ReadStreamLines(shortLine.session, 1, lines).stoppedAt, 10);
    // CO2 stands two lines earlier and keeps the value already read.
    EXPECT_EQ(shortLine.sim.stream[1].x[CompCO2], 0.25);
    // This line has its full length but no number in the field, and it stops the reading at the
    // same place as the short one.
    lines[9] = "H2         x.5000";
    SessionBench noNumber;
    EXPECT_EQ(ReadStreamLines(noNumber.session, 1, lines).stoppedAt, 10);
}

TEST(AskStreamNumber, AsksUntilTheNumberIsInRange)
{
    struct Case {
        // An empty optional stands for a cancelled prompt.
        std::vector<std::optional<std::string>> answers;
        int expected;
        int outsideMessages;
        int currentAfter;  // the caller's current stream, 4 before
    };
    // A number is accepted by its value before the fraction is cut off: "2.7" gives 2, but "7.5"
    // is above 7 and is refused. Text after a number is ignored, so "  3abc" gives 3, while "abc"
    // counts as outside. A cancelled or empty answer ends the asking with 0 and without a message.
    const Case cases[] = {
        {{"9", "2.7"}, 2, 1, 4},
        {{"7"}, 7, 0, 4},
        {{"  3abc"}, 3, 0, 4},
        {{"0", std::nullopt}, 0, 1, 0},
        {{"7.5", "-1", "abc", "1"}, 1, 3, 4},
        {{std::nullopt}, 0, 0, 0},
        {{""}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        test::RecordingFrontend frontend;
        for (const auto& a : c.answers) frontend.inputAnswers.push_back(a);
        int current = 4;
        EXPECT_EQ(AskStreamNumber(frontend, 7, &current), c.expected);
        // An accepted number is only returned, and the caller's current stream stays 4; giving up
        // sets it to 0.
        EXPECT_EQ(current, c.currentAfter);
        const auto prompts = frontend.callsOf("inputBox");
        // One prompt for each answer: the asking neither stops early nor goes on after an accepted
        // or empty answer.
        EXPECT_EQ(prompts.size(), c.answers.size());
        for (const auto& prompt : prompts) EXPECT_EQ(prompt.text, "Enter Stream number (1 - 7):");
        // The expected list is the same message repeated once for each refused answer.
        EXPECT_EQ(frontend.messages(), std::vector<std::string>(static_cast<std::size_t>(c.outsideMessages),
                                                                "Stream number outside limits (1 - 7)"));
    }
}

}  // namespace
}  // namespace korvix
