// Start-up, memory and idle cost of a program with one main window, measured
// from outside as an X client sees it.
//
//   map_time [--starts N] [--idle SECONDS] [--goals MAPPED RSS WAKEUPS]
//            [--mapped-goal NAME MAPPED]
//            -- NAME TITLE DIR PROGRAM [-- NAME TITLE DIR PROGRAM ...]
//
// For every start (the programs take turns, so that a noisy moment of the
// machine falls on all of them alike) it forks, runs PROGRAM in DIR and waits
// for the MapNotify of a top-level window whose name begins with TITLE; the
// time from the fork to that event is the start-up time. One second later
// it reads the program's resident memory, then ends it. Then it starts each
// program once more, lets it settle for two seconds and counts, over the
// idle period, the context switches of all of its threads (every one is a
// wakeup) and the CPU time it used. It prints the median, the lowest and the
// highest start-up time, the median resident memory and the idle figures,
// and every figure of the programs after the first as a ratio to the first.
// With --goals, it says for the second program whether its start-up time and
// memory stay within the given multiples of the first's and its wakeups at
// rest within the given rate (and its idle CPU at 0.00 %); with
// --mapped-goal, whether the program NAME's start-up time stays within the
// given multiple of the first's.
//
// Needs an X server without a window manager (a window manager reparents
// the window, and the map would be seen on its frame instead).

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Program {
    std::string name, title, dir, path;
    std::vector<double> mappedMs;
    std::vector<double> rssMiB;
    double wakeupsPerSecond = 0;
    double cpuPercent = 0;
};

pid_t start(const Program& program)
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(program.dir.c_str()) != 0)
            _exit(127);
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 1);
            dup2(null, 2);
        }
        execl(program.path.c_str(), program.path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

// WM_NAME as its bytes, whatever its encoding (Qt writes UTF8_STRING for a
// title beyond Latin-1, which XFetchName does not return).
bool nameStartsWith(Display* display, Window window, const std::string& prefix)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool match = false;
    if (XGetWindowProperty(display, window, XA_WM_NAME, 0, 1024, False, AnyPropertyType, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        match = format == 8 && count >= prefix.size() && std::memcmp(data, prefix.data(), prefix.size()) == 0;
        XFree(data);
    }
    return match;
}

// Waits for the map of the program's window; the time since `started` in ms.
std::optional<double> waitForMap(Display* display, const Program& program, Clock::time_point started)
{
    const auto deadline = started + std::chrono::seconds(20);
    while (Clock::now() < deadline) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && nameStartsWith(display, event.xmap.window, program.title))
                return std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return std::nullopt;
}

double residentMiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Context switches of every thread of the process, voluntary and not.
long contextSwitches(pid_t pid)
{
    long total = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream status(task.path() / "status");
        std::string line;
        while (std::getline(status, line))
            if (line.find("ctxt_switches:") != std::string::npos)
                total += std::stol(line.substr(line.find(':') + 1));
    }
    return total;
}

// User and system time of the process, in clock ticks.
long cpuTicks(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(all.substr(all.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14)
            utime = std::stol(field);
        if (i == 15) {
            stime = std::stol(field);
            break;
        }
    }
    return utime + stime;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv)
{
    int starts = 9;
    double idleSeconds = 10;
    std::optional<std::array<double, 3>> goals;
    std::vector<std::pair<std::string, double>> mappedGoals;
    std::vector<Program> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--starts" && i + 1 < argc)
            starts = std::atoi(argv[++i]);
        else if (arg == "--idle" && i + 1 < argc)
            idleSeconds = std::atof(argv[++i]);
        else if (arg == "--goals" && i + 3 < argc) {
            goals = {std::atof(argv[i + 1]), std::atof(argv[i + 2]), std::atof(argv[i + 3])};
            i += 3;
        } else if (arg == "--mapped-goal" && i + 2 < argc) {
            mappedGoals.emplace_back(argv[i + 1], std::atof(argv[i + 2]));
            i += 2;
        } else if (arg == "--" && i + 4 < argc) {
            programs.push_back({argv[i + 1], argv[i + 2], argv[i + 3], argv[i + 4], {}, {}});
            i += 4;
        } else {
            std::fprintf(stderr, "usage: map_time [--starts N] [--idle S] -- NAME TITLE DIR PROGRAM ...\n");
            return 2;
        }
    }
    if (programs.empty() || starts < 1)
        return 2;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "map_time: no X display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);

    for (int round = 0; round < starts; ++round) {
        for (Program& program : programs) {
            XSync(display, True);  // forget the events of the last program
            const auto started = Clock::now();
            const pid_t pid = start(program);
            const auto mapped = waitForMap(display, program, started);
            if (!mapped) {
                std::fprintf(stderr, "map_time: %s showed no window\n", program.name.c_str());
                stop(pid);
                return 1;
            }
            program.mappedMs.push_back(*mapped);
            std::this_thread::sleep_for(std::chrono::seconds(1));
            program.rssMiB.push_back(residentMiB(pid));
            stop(pid);
        }
    }

    // The idle figures: all programs at rest side by side.
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    std::vector<pid_t> pids;
    for (Program& program : programs) {
        XSync(display, True);
        const pid_t pid = start(program);
        if (!waitForMap(display, program, Clock::now())) {
            std::fprintf(stderr, "map_time: %s showed no window\n", program.name.c_str());
            return 1;
        }
        pids.push_back(pid);
    }
    std::this_thread::sleep_for(std::chrono::seconds(2));
    std::vector<long> switches0, ticks0;
    for (pid_t pid : pids) {
        switches0.push_back(contextSwitches(pid));
        ticks0.push_back(cpuTicks(pid));
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(idleSeconds));
    for (std::size_t i = 0; i < programs.size(); ++i) {
        programs[i].wakeupsPerSecond = double(contextSwitches(pids[i]) - switches0[i]) / idleSeconds;
        programs[i].cpuPercent = 100.0 * double(cpuTicks(pids[i]) - ticks0[i]) / double(ticksPerSecond) / idleSeconds;
        stop(pids[i]);
    }
    XCloseDisplay(display);

    const Program& base = programs.front();
    const double baseMapped = median(base.mappedMs);
    const double baseRss = median(base.rssMiB);
    std::printf("  %d starts each, taking turns; idle figures over %.0f s after 2 s at rest\n", starts, idleSeconds);
    for (const Program& p : programs) {
        const double mapped = median(p.mappedMs);
        const double rss = median(p.rssMiB);
        std::printf("  %-16s mapped after %6.1f ms (median; %6.1f to %6.1f)", p.name.c_str(), mapped,
                    *std::min_element(p.mappedMs.begin(), p.mappedMs.end()),
                    *std::max_element(p.mappedMs.begin(), p.mappedMs.end()));
        if (&p != &base)
            std::printf(" = %.2f x", mapped / baseMapped);
        std::printf("   RSS %5.1f MiB", rss);
        if (&p != &base)
            std::printf(" = %.2f x", rss / baseRss);
        std::printf("   wakeups at rest %5.2f /s   idle CPU %4.2f %%\n", p.wakeupsPerSecond, p.cpuPercent);
    }
    if (goals && programs.size() > 1) {
        const Program& p = programs[1];
        const double mapped = median(p.mappedMs) / baseMapped;
        const double rss = median(p.rssMiB) / baseRss;
        const auto verdict = [](bool met) { return met ? "met" : "NOT MET"; };
        std::printf("  goal: %s mapped within %.2f x the %s: %.2f x, %s\n", p.name.c_str(), (*goals)[0],
                    base.name.c_str(), mapped, verdict(mapped <= (*goals)[0]));
        std::printf("  goal: %s resident memory within %.2f x the %s: %.2f x, %s\n", p.name.c_str(), (*goals)[1],
                    base.name.c_str(), rss, verdict(rss <= (*goals)[1]));
        // The CPU figure counts whole clock ticks: 0.00 % is no tick at all.
        std::printf("  goal: %s at rest at most %.2f wakeups/s and 0.00 %% CPU: %.2f /s, %.2f %%, %s\n",
                    p.name.c_str(), (*goals)[2], p.wakeupsPerSecond, p.cpuPercent,
                    verdict(p.wakeupsPerSecond <= (*goals)[2] && p.cpuPercent < 0.005));
    }
    for (const auto& [name, goal] : mappedGoals)
        for (const Program& p : programs)
            if (p.name == name && &p != &base) {
                const double mapped = median(p.mappedMs) / baseMapped;
                std::printf("  goal: %s mapped within %.2f x the %s: %.2f x, %s\n", p.name.c_str(), goal,
                            base.name.c_str(), mapped, mapped <= goal ? "met" : "NOT MET");
            }
    return 0;
}
