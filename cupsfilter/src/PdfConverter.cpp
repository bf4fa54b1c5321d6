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

PdfConverter::PdfConverter(std::string program, TemporaryFileMaker makeTemporaryFile)
    : m_program(std::move(program)), m_makeTemporaryFile(std::move(makeTemporaryFile))
{
}

PdfConverter::~PdfConverter()
{
    std::string ignored;
    m_child.Finish(ignored);
    RemoveTemporaryFile();
}

void PdfConverter::RemoveTemporaryFile()
{
    if (m_temporaryPath.empty())
        return;
    // Removed before it is forgotten: a job cancelled in between still has
    // it removed by the handler.
    const JobCancellation::Hold hold;
    ::unlink(m_temporaryPath.c_str());
    JobCancellation::ForgetFile(m_temporaryPath);
    m_temporaryPath.clear();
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
    int fd = -1;
    {
        // The copy is the user's whole document: a cancelled job must find
        // it recorded from the moment it exists.
        const JobCancellation::Hold hold;
        fd = m_makeTemporaryFile ? m_makeTemporaryFile(m_temporaryPath) : -1;
        if (fd >= 0 && !JobCancellation::RecordFile(m_temporaryPath))
        {
            ::close(fd);
            ::unlink(m_temporaryPath.c_str());
            fd = -1;
            errno = ENAMETOOLONG;
        }
    }
    if (fd < 0)
    {
        m_failure =
            "no temporary file for the PDF document, so " + m_program + " cannot convert it: " + std::strerror(errno);
        m_temporaryPath.clear();
        return -1;
    }
    const bool copied = CopyDocument(fd, header, rest);
    const int copyError = errno;
    if (::close(fd) != 0 || !copied)
    {
        m_failure = "the PDF document could not be copied for " + m_program + ": " + std::strerror(copyError);
        RemoveTemporaryFile();
        return -1;
    }
    // The page sizes stay as the document gives them; the output goes to the pipe.
    std::string why;
    if (!m_child.Start({m_program, "-origpagesizes", m_temporaryPath, "-"}, why))
    {
        m_failure = "the PDF converter " + m_program + " " + why;
        RemoveTemporaryFile();
        return -1;
    }
    return m_child.Output();
}

bool PdfConverter::Finish()
{
    if (!m_started)
        return false;
    std::string how;
    const bool converted = m_child.Finish(how);
    RemoveTemporaryFile();
    if (!converted && m_failure.empty())
        m_failure = "the PDF converter " + m_program + " " + how;
    return converted && m_failure.empty();
}
