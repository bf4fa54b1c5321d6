/*
 * Turns a PostScript job into gray pixel arrays that tests can measure. The job is written to a
 * file, a gs child process draws it into numbered PNG files, and once the child has ended its log
 * and pages are read back, the pages through cairo. If gs can't be started the result stays empty;
 * if it ends badly, the log and any readable pages are still returned.
 */
#include "GhostscriptRender.h"

#include <cairo.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

extern char** environ;

int RenderedPage::InkIn(int x0, int y0, int x1, int y1) const
{
    int ink = 0;
    for (int y = y0; y < y1 && y < height; ++y)
        for (int x = x0; x < x1 && x < width; ++x)
        {
            if (x < 0 || y < 0)
                continue;
            // Rows are stored from the top while y counts from the bottom: on a page 842 high, y 0
            // is row 841.
            const int row = height - 1 - y;
            if (gray[static_cast<std::size_t>(row) * width + x] < 230)
                ++ink;
        }
    return ink;
}

bool GhostscriptResult::HasError() const
{
    return output.find("Error:") != std::string::npos || output.find("%%[ Error") != std::string::npos;
}

namespace
{
bool ReadPage(const std::string& path, RenderedPage& page)
{
    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    // cairo reports a missing or bad file through the surface's status, not a null pointer, so the
    // surface is destroyed on this path too.
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(image);
        return false;
    }
    cairo_surface_flush(image);
    page.width = cairo_image_surface_get_width(image);
    page.height = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    page.gray.resize(static_cast<std::size_t>(page.width) * page.height);
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x)
        {
            const unsigned char* p = data + y * stride + x * 4;
            page.gray[static_cast<std::size_t>(y) * page.width + x] =
                static_cast<unsigned char>((p[0] + p[1] + p[2]) / 3);
        }
    cairo_surface_destroy(image);
    return true;
}
}  // namespace

GhostscriptResult RenderPostscript(const std::string& postscript, const std::string& folder, const std::string& prefix)
{
    GhostscriptResult result;
    const std::string input = folder + "/" + prefix + ".ps";
    const std::string log = folder + "/" + prefix + ".log";
    // The temporary stream is closed at the end of this statement, before gs starts reading the
    // file.
    std::ofstream(input, std::ios::binary) << postscript;
    // Old pages must go first: after a three-page run, a one-page job would otherwise also return
    // the earlier pages 2 and 3.
    for (int n = 1;; ++n)
        if (std::remove((folder + "/" + prefix + "-" + std::to_string(n) + ".png").c_str()) != 0)
            break;

    const std::string outputFile = "-sOutputFile=" + folder + "/" + prefix + "-%d.png";
    // -dBATCH and -dNOPAUSE let gs run to its end without a prompt, which the waitpid below relies
    // on.
    std::vector<std::string> args = {
        "gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=png16m", "-r72", "-sPAPERSIZE=a4", outputFile, input};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(&a[0]);
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Standard error joins standard output in the log, so descriptor 1 must be opened first.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "gs", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return result;
    int status = 0;
    waitpid(pid, &status, 0);
    result.ran = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::ifstream in(log, std::ios::binary);
    result.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    for (int n = 1;; ++n)
    {
        RenderedPage page;
        // The first number without a readable PNG ends the list.
        if (!ReadPage(folder + "/" + prefix + "-" + std::to_string(n) + ".png", page))
            break;
        result.pages.push_back(std::move(page));
    }
    return result;
}
