// A text file written a line at a time, for results that come in as a long sweep runs. The lines
// go to an unnamed file in the target's folder, which Commit flushes and puts in place of the
// target, so that an earlier file of that name stays until the new one is whole, and a run that
// is killed (or a power loss) leaves the earlier file or the whole new one and nothing else.
// Where the system has no unnamed files, the lines go to a temporary file beside the target
// ("OUT.csv.partial-PID") that Commit renames over it; a run killed then leaves that file too.
// A target that exists and is no regular file (a device, a pipe, a terminal) is written
// straight to. On Windows the lines go to a temporary file beside the target that the system
// removes when the run ends before Commit, also when it is killed (casemodel/SafeSave.h).
#pragma once
#include <memory>
#include <string>

namespace korvix {
class SafeSave;
}

namespace korvix::cli {

class StreamedFile {
public:
    StreamedFile() = default;
    StreamedFile(const StreamedFile&) = delete;
    StreamedFile& operator=(const StreamedFile&) = delete;
    ~StreamedFile();  // an uncommitted file is discarded

    // Opens the file the lines go to (see above); false with error() on failure.
    bool Open(const std::string& path);
    // A line of UTF-8 text, written in Windows-1252 and ended by CR LF.
    void WriteLine(const std::string& line);
    // Bytes already encoded.
    void WriteBytes(const std::string& bytes);
    // Hands what has been written so far to the file; false with error() once a write failed.
    bool Flush();
    // Flushes, makes the file durable and puts it in place of the target.
    bool Commit();
    // Drops what has been written; the target stays as it was.
    void Discard();

    const std::string& error() const { return m_error; }
    // After a Commit that succeeded: a step after the file was in place that failed (closing
    // it, making its name durable), as WriteResult::afterward; "" when none did.
    const std::string& afterward() const { return m_afterward; }

private:
    // Opens a new temporary file beside the target and names it in m_writing; -1 with errno.
    int OpenPartialFile();
    // Copies the unnamed file into a temporary file beside the target, which then takes its
    // place as the file being written. 0 or the errno.
    int MoveToPartialFile();

    int m_fd = -1;
    bool m_direct = false;   // writing to the target itself
    bool m_unnamed = false;  // writing to an unnamed file in the target's folder
    bool m_failed = false;
    std::string m_target, m_writing, m_buffer, m_error, m_afterward;  // m_writing: the temporary file's name
    // Windows: the save the lines go to (Linux writes through m_fd alone).
    using SavePointer = std::unique_ptr<SafeSave, void (*)(SafeSave*)>;
    SavePointer m_save{nullptr, nullptr};
};

}  // namespace korvix::cli
