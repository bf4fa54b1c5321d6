#include "PdfConverter.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <utility>

#include "JobCancellation.h"
#include "PostscriptStreams.h"

namespace
{
bool WriteAll(int fd, const char* data, std::size_t length)
{
    while (length > 0)
    {
        const ssize_t put = ::write(fd, data, length);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        data += put;
        length -= static_cast<std::size_t>(put);
    }
    return true;
}
}  // namespace

PdfConverter::PdfConverter(std::string program, TemporaryFileMaker makeTemporaryFile, int jobOutput)
    : m_program(std::move(program)), m_makeTemporaryFile(std::move(makeTemporaryFile)), m_jobOutput(jobOutput)
{
}

PdfConverter::~PdfConverter()
{
    m_watch.Stop();
    std::string ignored;
    m_child.Finish(ignored);
    CloseCopy();
}

void PdfConverter::CloseCopy()
{
    if (m_copy >= 0)
        ::close(m_copy);
    m_copy = -1;
}

bool PdfConverter::CopyDocument(int fd, const std::string& header, PostscriptInput& rest)
{
    if (!WriteAll(fd, header.data(), header.size()))
        return false;
    const char* data = nullptr;
    std::size_t length = 0;
    while (rest.NextBlock(data, length))
        if (!WriteAll(fd, data, length))
            return false;
    return !rest.Failed();
}

int PdfConverter::Start(const std::string& header, PostscriptInput& rest)
{
    if (m_started)
        return -1;
    m_started = true;
    {
        // The copy is the user's whole document: its name goes before a byte
        // of it is written, so that nothing is left whatever ends the filter
        // (a SIGKILL included). The signals wait, so a cancelled job never
        // leaves the empty file either.
        const JobCancellation::Hold hold;
        std::string path;
        m_copy = m_makeTemporaryFile ? m_makeTemporaryFile(path) : -1;
        if (m_copy >= 0)
            ::unlink(path.c_str());
    }
    if (m_copy < 0)
    {
        m_failure =
            "no temporary file for the PDF document, so " + m_program + " cannot convert it: " + std::strerror(errno);
        return -1;
    }
    const bool copied = CopyDocument(m_copy, header, rest);
    const int copyError = errno;
    if (!copied)
    {
        m_failure = "the PDF document could not be copied for " + m_program + ": " + std::strerror(copyError);
        CloseCopy();
        return -1;
    }
    // The converter opens the copy by its descriptor; the page sizes stay as
    // the document gives them; the output goes to the pipe.
    std::string why;
    if (!m_child.Start({m_program, "-origpagesizes", ChildProgram::kHandedOnPath, "-"}, m_copy, why))
    {
        m_failure = "the PDF converter " + m_program + " " + why;
        CloseCopy();
        return -1;
    }
    m_converterStarted = true;
    if (m_jobOutput >= 0)
        m_watch.Start(m_jobOutput, [this] { m_child.Kill(); });
    return m_child.Output();
}

bool PdfConverter::Finish()
{
    if (!m_started)
        return false;
    // The caller's errno says why a write failed.
    const int callerError = errno;
    // Before the child is reaped: the watch may still kill it.
    m_watch.Stop();
    // PostScript left unread has been given up on (its write was refused):
    // the rest would be converted for nobody.
    if (!m_child.OutputEnded())
        m_child.Kill();
    std::string how;
    const bool converted = m_child.Finish(how);
    CloseCopy();
    if (!converted && m_failure.empty())
        m_failure = "the PDF converter " + m_program + " " + how;
    errno = callerError;
    return converted && m_failure.empty();
}
