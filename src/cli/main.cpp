// korvix-cli: runs cases, prints reports and calculates fuels from the command line, on the same
// core functions as the desktop program. Everything but the standard output below is in the
// batch program's library (RunProgram).
#include "casemodel/Console.h"
#include "casemodel/TextFile.h"
#include "cli/Options.h"
#include "cli/Program.h"
#include <array>
#include <cerrno>
#include <iostream>
#include <streambuf>
#include <string>
#include <system_error>
#include <vector>

namespace {

// Standard output written straight to its descriptor, so that a failed write (a full disk, an
// I/O error) is seen with its reason instead of vanishing in a stream state nobody asks. After
// a failure the rest is dropped; the program still finishes its outputs and reports the failure.
class StandardOutput : public std::streambuf {
public:
    StandardOutput() : m_terminal(korvix::IsTerminal(korvix::StandardOutputStream))
    {
        setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    }
    int error() const { return m_error; }

protected:
    int overflow(int ch) override
    {
        if (traits_type::eq_int_type(ch, traits_type::eof())) return sync() == 0 ? traits_type::not_eof(ch) : ch;
        if (pptr() == epptr() && sync() != 0) return traits_type::eof();
        *pptr() = traits_type::to_char_type(ch);
        pbump(1);
        // A terminal shows each line as it is complete.
        if (m_terminal && ch == '\n' && sync() != 0) return traits_type::eof();
        return ch;
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override
    {
        for (std::streamsize i = 0; i < count; ++i) {
            if (pptr() < epptr() && !(m_terminal && text[i] == '\n')) {
                *pptr() = text[i];
                pbump(1);
            } else if (traits_type::eq_int_type(overflow(traits_type::to_int_type(text[i])), traits_type::eof())) {
                return i;
            }
        }
        return count;
    }
    int sync() override
    {
        const std::string_view pending(pbase(), static_cast<std::size_t>(pptr() - pbase()));
        setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
        if (m_error == 0) m_error = korvix::WriteAll(korvix::StandardOutputStream, pending);
        return m_error == 0 ? 0 : -1;
    }

private:
    std::array<char, 1 << 13> m_buffer{};
    bool m_terminal;
    int m_error = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    using namespace korvix::cli;
    korvix::PrepareConsole();
    StandardOutput output;
    std::cout.rdbuf(&output);

    int code = RunProgram(korvix::ProgramArguments(argc, argv), std::cout, std::cerr);
    std::cout.flush();
    // What standard output lost is an output not written, over whatever the command gave.
    if (output.error() == EPIPE) code = korvix::ClosedPipeExitCode;
    else if (output.error() != 0) {
        std::cerr << "korvix-cli: could not write standard output: " << std::generic_category().message(output.error())
                  << "\n";
        code = ExitWriteFailed;
    }
    std::cout.rdbuf(nullptr);
    return code;
}
