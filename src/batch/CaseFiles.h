// Reading the files a user names in a run no one watches: a message in place of a box, and a
// damaged file refused, saying where, since a run of what was read before the damage would pass
// for the file's own.
#pragma once
#include "casemodel/Session.h"
#include <string>

namespace korvix::batch {

// "" when path is a regular file within the readers' bounds that can be read; else "cannot read
// WHAT PATH: REASON" (the path quoted, escaped), where what names the kind of file ("" for a case
// or fuel, "the settings file ").
std::string UnreadableMessage(const std::string& path, const std::string& what);

// Empties the case of session and reads the simulation file at path into it; "" when it was
// read whole, else the message: unreadable, no simulation file, or damaged (naming the line and
// what is wrong there).
std::string ReadCaseFile(Session& session, const std::string& path);

}  // namespace korvix::batch
