// The outcome of a fallible core call that gives back nothing else: ok, or the message that says
// why not, in the words the user is shown. Calls that also give back a value return a struct
// of their own with the same two members first (GibbsResult, ReadResult, WriteResult, ...).
#pragma once
#include <string>
#include <utility>

namespace korvix {

struct Status {
    bool ok = true;
    std::string message;  // empty when ok

    static Status Failed(std::string message) { return {false, std::move(message)}; }
};

}  // namespace korvix
