// Any bytes as the shard files of a sweep: merge must neither crash nor hold a line beyond its
// bound, refuse what is no whole set of shards of one sweep, and write a file that ends as a
// sweep's file ends when it takes them. The input is the shards, parted by zero bytes; they are
// files in memory, named as /proc/self/fd/N; the merged file goes to a folder of the target's.
#include "cli/Environment.h"
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

// A file in memory holding bytes; -1 when the system gives none.
int MemoryFile(const std::string& bytes)
{
    const int fd = ::memfd_create("shard", MFD_CLOEXEC);
    if (fd < 0) return -1;
    if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::string FdPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// The folder of the file merge writes, made once for the run of the target and removed at its end.
char outputFolder[] = "/tmp/korvix-fuzz-merge-XXXXXX";

extern "C" void RemoveOutputFolder() { ::rmdir(outputFolder); }

const std::string& OutputPath()
{
    static const std::string path = [] {
        if (::mkdtemp(outputFolder) == nullptr) std::abort();
        std::atexit(RemoveOutputFolder);
        return std::string(outputFolder) + "/out.csv";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> shards(1);
    for (std::size_t i = 0; i < size && shards.size() <= 4; ++i) {
        if (data[i] == 0) shards.emplace_back();
        else shards.back() += static_cast<char>(data[i]);
    }
    std::vector<int> fds;
    korvix::cli::Options options;
    options.command = "merge";
    for (const std::string& shard : shards) {
        const int fd = MemoryFile(shard);
        if (fd < 0) break;
        fds.push_back(fd);
        options.shardFiles.push_back(FdPath(fd));
    }
    if (fds.size() == shards.size()) {
        options.csv = OutputPath();
        ::unlink(options.csv.c_str());
        std::ostringstream said, err;
        const int code = korvix::cli::Merge(options, said, err);
        std::ifstream in(options.csv, std::ios::binary);
        if (code == korvix::cli::ExitUnreadable) {
            // A refusal writes nothing and says why.
            if (in || err.str().empty()) __builtin_trap();
        } else {
            std::stringstream written;
            written << in.rdbuf();
            const std::string bytes = written.str(), end = "End of export file\r\n";
            if (bytes.size() < end.size() || bytes.compare(bytes.size() - end.size(), end.size(), end) != 0)
                __builtin_trap();
        }
        ::unlink(options.csv.c_str());
    }
    for (const int fd : fds) ::close(fd);
    return 0;
}
