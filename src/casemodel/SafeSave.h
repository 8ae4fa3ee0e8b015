// A save on Windows: a temporary file in the target's folder that the system removes when the
// program ends before the save is done (also when it is killed), flushed to the disk and put
// in the target's place in one step, keeping the target's attributes. Names are UTF-8.
#pragma once
#include <string>
#include <string_view>

namespace korvix {

class SafeSave {
public:
    SafeSave() = default;
    SafeSave(const SafeSave&) = delete;
    SafeSave& operator=(const SafeSave&) = delete;
    ~SafeSave();  // a save not put in place is removed

    // Opens the temporary file beside target. 0 or the errno.
    int Open(const std::string& target);
    // 0 or the errno of the write that failed.
    int Write(std::string_view bytes);
    // Flushes the file and puts it in place of the target: the target is then the whole new
    // file, or (on failure) the old one, and the temporary file is gone. 0 or the errno.
    int Commit();

private:
    void* m_handle = nullptr;
    std::wstring m_temporary, m_target;
};

// The errno for a Windows error code (ERROR_ACCESS_DENIED: EACCES), EIO for one without.
int ErrnoOfSystemError(unsigned long code);

}  // namespace korvix
