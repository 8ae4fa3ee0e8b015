// The stream file (.kog): a header, the decimal separator and the 26 stream report lines of one
// stream, and the prompt for the stream number a file command works on.
#pragma once
#include "casemodel/Frontend.h"
#include "casemodel/Session.h"
#include "casemodel/TextFile.h"
#include "files/FieldFormat.h"
#include "files/FileFields.h"
#include "files/StreamReport.h"
#include <string>
#include <vector>

namespace korvix {

inline const std::string StreamFileTag = "KORVIX.kog";

// The lines of the stream file of stream s (1..7); fileName goes into the header unchanged.
std::vector<std::string> StreamFileLines(const Session& session, int s, const std::string& fileName,
                                         PrecisionNotes* notes = nullptr);

// Writes stream s atomically, with path in the header. A stream outside 1..7 writes nothing. A
// failed write shows a message naming the file and the reason and leaves the old file; values
// written with fewer digits than their column are named in one message.
WriteResult WriteStreamFile(const Session& session, int s, const std::string& path);

// Reads T, P, ratio, Q and the 21 mole fractions of a stream file's lines into stream s, then
// its mass fractions from them. A header of another kind is rejected; one of another version is
// reported (the caller gives back the previous name) and still read. Nothing is read into a
// stream outside 1..7.
ReadResult ReadStreamLines(Session& session, int s, const std::vector<std::string>& lines);
// The same on a file; an empty path does nothing. path becomes previousName when the header is
// rejected or of another version. A file that cannot be read changes nothing and says nothing.
ReadResult ReadStreamFile(Session& session, int s, std::string& path, const std::string& previousName);

// Asks for a stream number 1..max until the answer is one (its integer part is returned) or is
// empty or cancelled; then currentStream, when given, is set to 0 and 0 is returned.
int AskStreamNumber(Frontend& frontend, int max, int* currentStream = nullptr);

}  // namespace korvix
