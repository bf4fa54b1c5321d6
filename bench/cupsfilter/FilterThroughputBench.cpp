// Throughput of the built filter on a large PostScript job against cat of
// the same file into the same kind of pipe, and the filter's peak memory for
// two job sizes. Each process reads the file on its standard input and
// writes into a pipe that this program drains.
//
//   build/bench/cupsfilter/bench_cupsfilter
//
// The job (256 MiB) is written once to $TMPDIR (or /tmp) and removed at the
// end. Counters: bytes_per_second, peak_rss_kib (the child's maximum
// resident set); the in-turn run adds ratio (the filter's throughput over
// cat's), cpu_ratio (the same by the processes' processor time) and cat_ms,
// and the start-up run times a job of one header line.
//
// The filter's whole process on a one-page job against CUPS's pstops, in turn
// (medians of repetitions):
//
//   build/bench/cupsfilter/bench_cupsfilter --benchmark_filter=OnePage
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
const std::string kFilter = std::string(OSPREL_BINARY_DIR) + "/Dovrin.bundle/Contents/Resources/Osprel";
const std::string kPpd = std::string(OSPREL_BINARY_DIR) + "/ppd/Dovrin.ppd";

std::string JobPath(std::size_t mebibytes)
{
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/osprel-bench-" + std::to_string(mebibytes) + ".ps";
}

// A PostScript job of about the size: a header, then pages of typical text
// lines with their structuring comments.
const std::string& Job(std::size_t mebibytes)
{
    static std::string paths[2];
    std::string& path = paths[mebibytes > 64 ? 1 : 0];
    if (!path.empty())
        return path;
    path = JobPath(mebibytes);
    FILE* file = std::fopen(path.c_str(), "wb");
    std::string page;
    for (int line = 0; line < 60; ++line)
        page += "72 " + std::to_string(700 - line * 10) +
                " moveto (The quick brown fox jumps over the lazy dog "
                "0123456789) show\n";
    std::fputs("%!PS-Adobe-3.0\n%%Pages: (atend)\n%%EndComments\n%%BeginProlog\n%%EndProlog\n", file);
    const std::size_t target = mebibytes << 20;
    std::size_t written = 0;
    for (int n = 1; written < target; ++n)
    {
        const std::string head = "%%Page: " + std::to_string(n) + " " + std::to_string(n) +
                                 "\n%%BeginPageSetup\n%%EndPageSetup\n/Helvetica findfont 10 scalefont setfont\n";
        std::fputs(head.c_str(), file);
        std::fwrite(page.data(), 1, page.size(), file);
        std::fputs("showpage\n%%PageTrailer\n", file);
        written += head.size() + page.size() + 23;
    }
    std::fputs("%%Trailer\n%%EOF\n", file);
    std::fclose(file);
    return path;
}

struct Outcome
{
    double seconds = 0;
    std::size_t bytes = 0;
    long peakKiB = 0;
    double cpuSeconds = 0;  // the child's user and system time
    int status = -1;
};

// The environment the filter gets from these runs: the PPD alone.
std::vector<std::string> PpdOnly()
{
    return {"PPD=" + kPpd};
}

// Runs argv with the job on standard input and drains its output pipe.
Outcome Pipe(const std::vector<std::string>& argv, const std::string& program, const std::string& job,
             const std::vector<std::string>& environment = PpdOnly())
{
    Outcome outcome;
    int fds[2];
    if (pipe(fds) != 0)
        return outcome;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0)
    {
        const int in = open(job.c_str(), O_RDONLY);
        dup2(in, 0);
        dup2(fds[1], 1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        close(fds[0]);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        std::vector<char*> env;
        for (const std::string& e : environment)
            env.push_back(const_cast<char*>(e.c_str()));
        env.push_back(nullptr);
        execve(program.c_str(), args.data(), env.data());
        _exit(127);
    }
    close(fds[1]);
    static char buffer[1 << 16];
    ssize_t got;
    while ((got = read(fds[0], buffer, sizeof buffer)) > 0)
        outcome.bytes += static_cast<std::size_t>(got);
    close(fds[0]);
    int status = 0;
    struct rusage usage;
    wait4(pid, &status, 0, &usage);
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    outcome.peakKiB = usage.ru_maxrss;
    outcome.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

void Report(benchmark::State& state, const Outcome& outcome)
{
    state.SetIterationTime(outcome.seconds);
    state.counters["peak_rss_kib"] = static_cast<double>(outcome.peakKiB);
    state.counters["cpu_ms"] = outcome.cpuSeconds * 1000;
    state.counters["bytes_per_second"] =
        benchmark::Counter(static_cast<double>(outcome.bytes), benchmark::Counter::kIsRate);
    if (outcome.status != 0)
        state.SkipWithError("the program failed");
}

// Sums of the in-turn runs of another program and the filter.
struct InTurn
{
    double otherSeconds = 0;
    double filterSeconds = 0;
    double otherCpu = 0;
    double filterCpu = 0;
    long peakKiB = 0;  // the filter's
};

// Runs the other program, then the filter, once per iteration, so that both
// see the same load; the iteration time is the filter's. Stops with an error
// when either fails or writes nothing.
InTurn RunInTurn(benchmark::State& state, const std::function<Outcome()>& other, const std::function<Outcome()>& filter)
{
    InTurn totals;
    for (auto _ : state)
    {
        const Outcome theirs = other();
        const Outcome ours = filter();
        if (theirs.status != 0 || ours.status != 0 || theirs.bytes == 0 || ours.bytes == 0)
        {
            state.SkipWithError("a program failed");
            break;
        }
        totals.otherSeconds += theirs.seconds;
        totals.filterSeconds += ours.seconds;
        totals.otherCpu += theirs.cpuSeconds;
        totals.filterCpu += ours.cpuSeconds;
        totals.peakKiB = std::max(totals.peakKiB, ours.peakKiB);
        state.SetIterationTime(ours.seconds);
    }
    return totals;
}

void BM_Cat(benchmark::State& state)
{
    const std::string& job = Job(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        Report(state, Pipe({"cat"}, "/bin/cat", job));
}

void BM_Filter(benchmark::State& state)
{
    const std::string& job = Job(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        Report(state, Pipe({"q", "1", "user", "bench", "1", ""}, kFilter, job));
}

// The same job with a background watermark on every page.
void BM_FilterWatermarkEveryPage(benchmark::State& state)
{
    const std::string& job = Job(static_cast<std::size_t>(state.range(0)));
    const std::string options =
        "com.vek.print.printsettings.Watermark+enabled=Enabled "
        "com.vek.print.printsettings.Watermark+text+string=DRAFT";
    for (auto _ : state)
        Report(state, Pipe({"q", "1", "user", "bench", "1", options}, kFilter, job));
}

// Cat and the filter in turn on the same job, so that both see the same load
// on a busy machine; ratio is the filter's throughput over cat's, from the
// summed times of all rounds.
void BM_FilterAgainstCatInTurn(benchmark::State& state)
{
    const std::string& job = Job(static_cast<std::size_t>(state.range(0)));
    const InTurn totals = RunInTurn(
        state, [&job] { return Pipe({"cat"}, "/bin/cat", job); },
        [&job] {
            return Pipe({"q", "1", "user", "bench", "1", ""}, kFilter, job);
        });
    const double catSeconds = totals.otherSeconds;
    const double filterSeconds = totals.filterSeconds;
    const double catCpu = totals.otherCpu;
    const double filterCpu = totals.filterCpu;
    const long peakKiB = totals.peakKiB;
    if (filterSeconds > 0)
    {
        state.counters["ratio"] = catSeconds / filterSeconds;
        // The same from processor time, which a busy machine disturbs less.
        if (filterCpu > 0)
            state.counters["cpu_ratio"] = catCpu / filterCpu;
        state.counters["cat_ms"] = catSeconds * 1000 / static_cast<double>(state.iterations());
        state.counters["peak_rss_kib"] = static_cast<double>(peakKiB);
    }
}

// Start-up alone: a job of one header line, so the time is the program's
// start, the store's opening, the option decoding and the ticket.
void BM_FilterStartUp(benchmark::State& state)
{
    const char* tmp = std::getenv("TMPDIR");
    const std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/osprel-bench-empty.ps";
    if (FILE* file = std::fopen(path.c_str(), "wb"))
    {
        std::fputs("%!PS-Adobe-3.0\n", file);
        std::fclose(file);
    }
    for (auto _ : state)
        Report(state, Pipe({"q", "1", "user", "bench", "1", ""}, kFilter, path));
    std::remove(path.c_str());
}

std::string OnePageJobPath()
{
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/osprel-bench-one-page.ps";
}

// A one-page job as an application prints it.
std::string OnePageJob()
{
    std::string path = OnePageJobPath();
    if (FILE* file = std::fopen(path.c_str(), "wb"))
    {
        std::fputs(
            "%!PS-Adobe-3.0\n%%Creator: bench\n%%Title: one page\n%%Pages: 1\n"
            "%%BoundingBox: 0 0 595 842\n%%DocumentMedia: A4 595 842 0 () ()\n%%EndComments\n"
            "%%BeginProlog\n/F { findfont exch scalefont setfont } bind def\n%%EndProlog\n"
            "%%BeginSetup\n%%EndSetup\n%%Page: 1 1\n%%BeginPageSetup\n%%EndPageSetup\n"
            "10 /Helvetica F\n",
            file);
        for (int line = 0; line < 60; ++line)
            std::fprintf(file, "72 %d moveto (The quick brown fox jumps over the lazy dog 0123456789) show\n",
                         780 - line * 12);
        std::fputs("showpage\n%%PageTrailer\n%%Trailer\n%%EOF\n", file);
        std::fclose(file);
    }
    return path;
}

// What CUPS's filter runner hands every filter of a job (cupsfilter's set,
// without TMPDIR, as cupsfilter gives none).
std::vector<std::string> CupsFilterEnvironment()
{
    return {"CHARSET=utf-8",
            "CONTENT_TYPE=application/postscript",
            "CUPS_DATADIR=/usr/share/cups",
            "CUPS_FONTPATH=/usr/share/cups/fonts",
            "CUPS_SERVERBIN=/usr/lib/cups",
            "CUPS_SERVERROOT=/etc/cups",
            "FINAL_CONTENT_TYPE=printer/bench",
            "LANG=en_US.UTF-8",
            "PATH=/usr/lib/cups/filter:/usr/bin:/usr/sbin:/bin:/usr/bin",
            "PPD=" + kPpd,
            "PRINTER=bench",
            "PRINTER_INFO=bench",
            "PRINTER_LOCATION=",
            "RIP_MAX_CACHE=128m",
            "SOFTWARE=CUPS/2.4",
            "USER=root"};
}

// The whole filter process on a one-page job against CUPS's own pstops on the
// same job, in turn, both started alike: the argument vector and environment
// CUPS gives a first filter (the job named by file as argument 6), the same
// PPD, output into a pipe this program drains. The iteration time is the
// filter's; osprel_ms and pstops_ms are each process's wall time, ratio the
// filter's over pstops's (below 1: the filter is faster). For steadier
// figures on a busy machine run the program under taskset -c <core>: both
// processes inherit the same core. OSPREL_BENCH_FILTER names another build's
// filter (inside its bundle) to compare builds.
void BM_OnePageAgainstPstops(benchmark::State& state)
{
    static const std::string job = OnePageJob();
    const char* other = std::getenv("OSPREL_BENCH_FILTER");
    const std::string filter = other && *other ? other : kFilter;
    const std::string pstops = "/usr/lib/cups/filter/pstops";
    const std::vector<std::string> argv = {"bench", "1", "user", "one page", "1", "", job};
    const std::vector<std::string> environment = CupsFilterEnvironment();
    const InTurn totals = RunInTurn(
        state, [&] { return Pipe(argv, pstops, "/dev/null", environment); },
        [&] { return Pipe(argv, filter, "/dev/null", environment); });
    const double osprelSeconds = totals.filterSeconds;
    const double pstopsSeconds = totals.otherSeconds;
    const double osprelCpu = totals.filterCpu;
    const double pstopsCpu = totals.otherCpu;
    const double n = static_cast<double>(state.iterations());
    if (n > 0 && pstopsSeconds > 0)
    {
        state.counters["osprel_ms"] = osprelSeconds * 1000 / n;
        state.counters["pstops_ms"] = pstopsSeconds * 1000 / n;
        state.counters["ratio"] = osprelSeconds / pstopsSeconds;
        state.counters["osprel_cpu_ms"] = osprelCpu * 1000 / n;
        state.counters["pstops_cpu_ms"] = pstopsCpu * 1000 / n;
    }
}

BENCHMARK(BM_Cat)->Arg(256)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Filter)->Arg(256)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Filter)->Arg(16)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FilterAgainstCatInTurn)->Arg(256)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FilterStartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FilterWatermarkEveryPage)->Arg(256)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OnePageAgainstPstops)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::remove(JobPath(256).c_str());
    std::remove(JobPath(16).c_str());
    std::remove(OnePageJobPath().c_str());
    return 0;
}
