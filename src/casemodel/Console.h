// The console a command-line program runs in, as each system has it.
#pragma once
#include <string>
#include <vector>

namespace korvix {

inline constexpr int StandardOutputStream = 1;
inline constexpr int StandardErrorStream = 2;

// The exit code of a program whose reader closed the pipe, as a shell reports a program that
// SIGPIPE ended.
inline constexpr int ClosedPipeExitCode = 128 + 13;

// Whether the standard stream (StandardOutputStream, StandardErrorStream) goes to a terminal.
bool IsTerminal(int stream);

// Readies the console before anything is printed. Linux: a reader that closes the pipe ends the
// program quietly, as it ends other tools, whatever the program that started this one did with
// SIGPIPE. Windows: the console shows the UTF-8 text the program prints ("°C"), and the standard
// streams take the bytes as they are (no LF to CR LF).
void PrepareConsole();

// The command-line arguments in UTF-8 (Windows hands main its arguments in the ANSI code page;
// the wide command line holds every character).
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace korvix
