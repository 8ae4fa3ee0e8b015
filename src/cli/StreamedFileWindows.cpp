// StreamedFile on Windows: the lines go to a SafeSave beside the target, which a run that ends
// early (or is killed) takes with it; a standard stream or a device is written straight to.
#include "cli/StreamedFile.h"
#include "casemodel/SafeSave.h"
#include "casemodel/TextFile.h"
#include "casemodel/WideText.h"

#include <cerrno>
#include <memory>
#include <system_error>

#include <io.h>
#include <windows.h>

namespace korvix::cli {

namespace {

constexpr std::size_t BufferBytes = 1 << 16;

std::string ErrorText(int error) { return std::generic_category().message(error); }

// The header only declares SafeSave, so the pointer carries this function as its deleter; the
// delete has to stand where the type is complete.
void DeleteSave(SafeSave* save) { delete save; }

}  // namespace

StreamedFile::~StreamedFile() { Discard(); }

bool StreamedFile::Open(const std::string& path)
{
    if (path.empty()) {
        m_error = ErrorText(ENOENT);
        return false;
    }
    if (const int stream = DescriptorNamed(path); stream >= 0) {
        m_direct = true;
        m_target = m_writing = path;
        // A duplicate, so that the close in Commit or Discard ends only this copy and the
        // program's own stream stays open.
        m_fd = ::_dup(stream);
        if (m_fd < 0) {
            m_error = ErrorText(errno);
            return false;
        }
        return true;
    }
    const std::wstring wide = WideText(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        m_error = ErrorText(EISDIR);
        return false;
    }
    m_target = path;
    // A device (NUL, CON) or a named pipe is written as it is.
    const HANDLE node = ::CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // OPEN_EXISTING creates nothing: a target that does not exist yet gives no handle and goes on
    // to the SafeSave below. So does a disk file, once this handle is closed; held open without
    // delete sharing, it would stand in the way of replacing the file.
    if (node != INVALID_HANDLE_VALUE) {
        if (::GetFileType(node) != FILE_TYPE_DISK) {
            m_direct = true;
            m_writing = path;
            // On success the descriptor owns the handle and _close ends both, so CloseHandle is
            // called only when this conversion fails.
            m_fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(node), 0);
            if (m_fd < 0) {
                ::CloseHandle(node);
                m_error = ErrorText(EBADF);
                return false;
            }
            return true;
        }
        ::CloseHandle(node);
    }
    m_save = SavePointer(new SafeSave, DeleteSave);
    if (const int error = m_save->Open(path); error != 0) {
        m_save.reset();
        m_error = ErrorText(error);
        return false;
    }
    return true;
}

void StreamedFile::WriteLine(const std::string& line)
{
    m_buffer += Utf8ToCp1252(line);
    m_buffer += "\r\n";
    // The result is not needed here: m_failed keeps a failure, and the next Flush or Commit
    // returns it.
    if (m_buffer.size() >= BufferBytes) Flush();
}

void StreamedFile::WriteBytes(const std::string& bytes)
{
    m_buffer += bytes;
    if (m_buffer.size() >= BufferBytes) Flush();
}

bool StreamedFile::Flush()
{
    // A failure is final, and later calls leave its message as it is. EBADF is set only when no
    // Open was tried; an Open that failed has already given its own reason.
    if (m_failed || (m_fd < 0 && !m_save)) {
        if (!m_failed && m_error.empty()) m_error = ErrorText(EBADF);
        m_failed = true;
        return false;
    }
    const int error = m_save ? m_save->Write(m_buffer) : WriteAll(m_fd, m_buffer);
    if (error != 0) {
        m_error = ErrorText(error);
        m_failed = true;
        return false;
    }
    m_buffer.clear();
    return true;
}

bool StreamedFile::Commit()
{
    // After a failed flush the output stays open until Discard or the destructor drops it.
    if (!Flush()) return false;
    int error = 0;
    if (m_save) {
        error = m_save->Commit();
        m_save.reset();
    } else {
        // A device may have nothing to commit to disk and answer with EBADF or EINVAL, which is no
        // failure. The close runs in either case, and its error counts only when there was none
        // before.
        if (::_commit(m_fd) != 0 && errno != EBADF && errno != EINVAL) error = errno;
        if (::_close(m_fd) != 0 && error == 0) error = errno;
        m_fd = -1;
    }
    m_writing.clear();
    if (error != 0) {
        m_error = ErrorText(error);
        m_failed = true;
        return false;
    }
    return true;
}

void StreamedFile::Discard()
{
    // The destructor comes here after a Commit too; m_fd is then -1 and m_save empty, so nothing
    // is closed twice.
    if (m_fd >= 0) ::_close(m_fd);
    m_fd = -1;
    m_save.reset();  // the half-written file goes with it
    m_writing.clear();
    m_buffer.clear();
}

}  // namespace korvix::cli
