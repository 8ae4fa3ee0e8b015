// Start-up time of the desktop program against a minimal Qt window: the two are started in
// turns on one Xvfb server, again and again, and each start is timed from the moment it is started to the
// MapNotify of its first top-level window, as an X client watching the root window sees it.
// Prints the medians side by side and their ratio. A benchmark: nothing is asserted.
//
// Usage: startup-bench [--runs N] [KORVIX [MINIMAL]]
//   KORVIX and MINIMAL default to the programs of the build this was built in; naming another
//   korvix compares builds (the tree before and after a change) under the same conditions.
// Needs Xvfb in PATH. No window manager runs: a top-level window is mapped when the program
// maps it, not when a window manager gets round to it.
#include <xcb/xcb.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int DefaultRuns = 10;
// A program that maps no window in this time counts as failed.
constexpr int MapTimeoutMs = 20000;

std::string FindProgram(const char* name)
{
    const char* path = std::getenv("PATH");
    const std::string folders = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t end = folders.find(':', start);
        const std::string folder = folders.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string candidate = folder + "/" + name;
        if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return "";
}

// Starts command with its standard streams on /dev/null; -1 when it cannot be started.
pid_t Start(const std::vector<std::string>& command)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (const int fd : {0, 1, 2}) posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", O_RDWR, 0);
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    for (const std::string& part : command) argv.push_back(const_cast<char*>(part.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

void Stop(pid_t pid)
{
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
        ::usleep(20000);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

// An Xvfb server of its own, with a client that hears of every top-level window mapped on it.
class Display {
public:
    // Starts the server; ok() tells whether it runs and takes connections.
    explicit Display(const std::string& xvfb)
    {
        int pipe[2];
        if (::pipe(pipe) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        for (const int fd : {0, 1, 2}) posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", O_RDWR, 0);
        posix_spawn_file_actions_addclose(&actions, pipe[0]);
        const std::string fd = std::to_string(pipe[1]);
        std::vector<std::string> command{xvfb,          "-displayfd", fd,    "-screen", "0",
                                         "1366x768x24", "-nolisten",  "tcp", "-noreset"};
        std::vector<char*> argv;
        argv.reserve(command.size() + 1);
        for (std::string& part : command) argv.push_back(part.data());
        argv.push_back(nullptr);
        if (posix_spawn(&m_server, argv[0], &actions, nullptr, argv.data(), environ) != 0) m_server = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[1]);
        if (m_server > 0) m_name = ":" + ReadDisplayNumber(pipe[0]);
        ::close(pipe[0]);
        if (m_name.size() < 2) return;
        m_connection = xcb_connect(m_name.c_str(), nullptr);
        if (xcb_connection_has_error(m_connection)) return;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
        m_ok = true;
    }
    ~Display()
    {
        if (m_connection) xcb_disconnect(m_connection);
        Stop(m_server);
    }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    bool ok() const { return m_ok; }
    const std::string& name() const { return m_name; }

    // Throws away the events of programs before.
    void Drain()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) std::free(event);
    }

    // Waits for the next top-level window mapped; false when none is mapped in time or the
    // program ended first.
    bool WaitForMap(pid_t program)
    {
        const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(MapTimeoutMs);
        pollfd server{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        while (Clock::now() < deadline) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
                std::free(event);
                if (mapped) return true;
            }
            if (xcb_connection_has_error(m_connection)) return false;
            if (::waitpid(program, nullptr, WNOHANG) == program) return false;
            ::poll(&server, 1, 50);
        }
        return false;
    }

private:
    // The number Xvfb writes once it takes connections; "" when it does not in time.
    static std::string ReadDisplayNumber(int fd)
    {
        std::string number;
        pollfd input{fd, POLLIN, 0};
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < deadline) {
            if (::poll(&input, 1, 100) <= 0) continue;
            char c = 0;
            if (::read(fd, &c, 1) != 1) break;
            if (c == '\n') return number;
            number += c;
        }
        return "";
    }

    pid_t m_server = -1;
    std::string m_name;
    xcb_connection_t* m_connection = nullptr;
    bool m_ok = false;
};

// Milliseconds from the start of program to its first window mapped; nothing when it failed.
std::optional<double> TimeToFirstMap(Display& display, const std::string& program)
{
    display.Drain();
    const Clock::time_point start = Clock::now();
    const pid_t pid = Start({program});
    if (pid < 0) return std::nullopt;
    const bool mapped = display.WaitForMap(pid);
    const Clock::time_point end = Clock::now();
    Stop(pid);
    if (!mapped) return std::nullopt;
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Program {
    const char* label;
    std::string path;
    std::vector<double> times;
};

int Usage()
{
    std::fputs("usage: startup-bench [--runs N] [KORVIX [MINIMAL]]\n", stderr);
    return 64;
}

}  // namespace

int main(int argc, char** argv)
{
    int runs = DefaultRuns;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
            if (runs < 1) return Usage();
        } else if (argv[i][0] == '-' || paths.size() == 2) {
            return Usage();
        } else {
            paths.emplace_back(argv[i]);
        }
    }
    std::vector<Program> programs{{"korvix", !paths.empty() ? paths[0] : KORVIX_PROGRAM, {}},
                                  {"minimal Qt window", paths.size() > 1 ? paths[1] : MINIMAL_PROGRAM, {}}};
    const std::string xvfb = FindProgram("Xvfb");
    if (xvfb.empty()) {
        std::fputs("startup-bench: Xvfb not found (Debian package xvfb)\n", stderr);
        return 1;
    }
    Display display(xvfb);
    if (!display.ok()) {
        std::fputs("startup-bench: Xvfb did not start\n", stderr);
        return 1;
    }
    // The programs see only this display, through the X platform, with a working folder of
    // their own (korvix writes nothing before its start-up window is confirmed).
    ::setenv("DISPLAY", display.name().c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    char folder[] = "/tmp/korvix-startup-XXXXXX";
    if (!::mkdtemp(folder) || ::chdir(folder) != 0) {
        std::fputs("startup-bench: no working folder\n", stderr);
        return 1;
    }

    // One start of each that is not counted fills the file cache; then the two take turns, the
    // one that goes first changing every round, so that neither profits from the other's
    // traces in the caches.
    for (Program& program : programs)
        if (!TimeToFirstMap(display, program.path)) {
            std::fprintf(stderr, "startup-bench: %s maps no window\n", program.path.c_str());
            return 1;
        }
    for (int round = 0; round < runs; ++round)
        for (std::size_t k = 0; k < programs.size(); ++k) {
            Program& program = programs[(k + static_cast<std::size_t>(round)) % programs.size()];
            const std::optional<double> time = TimeToFirstMap(display, program.path);
            if (!time) {
                std::fprintf(stderr, "startup-bench: %s maps no window\n", program.path.c_str());
                return 1;
            }
            program.times.push_back(*time);
        }
    ::rmdir(folder);

    std::printf("From start to the first window mapped (Xvfb %s, no window manager), %d runs each\n",
                display.name().c_str(), runs);
    std::printf("%-20s %10s %10s %10s\n", "", "median", "min", "max");
    for (const Program& program : programs)
        std::printf("%-20s %7.1f ms %7.1f ms %7.1f ms\n", program.label, Median(program.times),
                    *std::min_element(program.times.begin(), program.times.end()),
                    *std::max_element(program.times.begin(), program.times.end()));
    std::printf("%-20s %10.2f\n", "korvix / minimal", Median(programs[0].times) / Median(programs[1].times));
    return 0;
}
