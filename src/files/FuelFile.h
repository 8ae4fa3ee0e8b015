// The fuel file (.kof): a header, the decimal separator, the stream and type lines and a
// selection of the fuel report lines. The reader takes back only the entered values; every
// derived value comes from the next fuel calculation.
#pragma once
#include "casemodel/Session.h"
#include "casemodel/TextFile.h"
#include "files/FieldFormat.h"
#include "files/FileFields.h"
#include "files/FuelReport.h"
#include <string>
#include <vector>

namespace korvix {

inline const std::string FuelFileTag = "KORVIX.kof";

// The lines of the fuel file; fileName goes into the header unchanged. Never with atomic ratios.
std::vector<std::string> FuelFileLines(const Session& session, const std::string& fileName,
                                       PrecisionNotes* notes = nullptr);

// Writes the fuel file atomically, with path in the header. A fuel type other than "Coal" or
// "Oil" gives "You cannot save a gas feed to a fuel file" and writes nothing. A failed write
// shows a message naming the file and the reason and leaves the old file; values written with
// fewer digits than their column are named in one message.
WriteResult WriteFuelFile(const Session& session, const std::string& path);

// Reads the two analysis blocks of the fuel report (its lines 1..15) from file line first on,
// as the fuel file and the fuel section of the simulation file hold them: the basis codes and
// the entered analyses (the first column, characters 21..30). Checks every title, caption and
// label on the way; false when a line is not as the writer makes it.
bool ReadFuelAnalyses(FileFields& file, int first, Session& session);

// Reads the entered analyses, bases, type and heating value of a fuel file's lines into the
// fuel. s is the caller's stream; a value outside 0..1 is replaced by the file's stream number,
// and the reading stops when that is outside 0..1 too. Analyses are read from the whole first
// column (characters 21..30) and the heating value from its whole field (characters 22..29), so
// a negative or wide value comes back as written.
ReadResult ReadFuelLines(Session& session, int& s, const std::vector<std::string>& lines);
// The same on a file. When the header is rejected path becomes previousName. A file that cannot
// be read changes nothing and says nothing.
ReadResult ReadFuelFile(Session& session, int& s, std::string& path, const std::string& previousName);

}  // namespace korvix
