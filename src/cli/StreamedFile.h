// A text file written a line at a time, for results that come in as a long sweep runs. The lines
// go to a temporary file beside the target ("OUT.csv.partial-PID"), which Commit renames over the
// target, so that an earlier file of that name stays until the new one is whole; a run that is
// killed leaves the earlier file and the partial one. A target that exists and is no regular
// file (a device, a pipe, a terminal) is written straight to.
#pragma once
#include <string>

namespace korvix::cli {

class StreamedFile {
public:
    StreamedFile() = default;
    StreamedFile(const StreamedFile&) = delete;
    StreamedFile& operator=(const StreamedFile&) = delete;
    ~StreamedFile();  // an uncommitted file is discarded

    // Opens the temporary file (or the target itself, see above); false with error() on failure.
    bool Open(const std::string& path);
    // A line of UTF-8 text, written in Windows-1252 and ended by CR LF.
    void WriteLine(const std::string& line);
    // Bytes already encoded.
    void WriteBytes(const std::string& bytes);
    // Hands what has been written so far to the file; false with error() once a write failed.
    bool Flush();
    // Flushes, makes the file durable and puts it in place of the target.
    bool Commit();
    // Removes the temporary file; the target stays as it was.
    void Discard();

    const std::string& error() const { return m_error; }
    // Where the lines go until Commit.
    const std::string& WritingTo() const { return m_writing; }

private:
    int m_fd = -1;
    bool m_direct = false;  // writing to the target itself
    bool m_failed = false;
    std::string m_target, m_writing, m_buffer, m_error;
};

} // namespace korvix::cli
