// A PDF job converted to PostScript by a converter program (poppler's
// pdftops): the document is copied to a private temporary file that has no
// name from before its first byte on, the converter runs as a child with a
// fixed argument vector and reads the copy through the descriptor it is
// handed, and its standard output is what the parser reads. Every page keeps
// its own size. A cancelled job has the converter stopped (JobCancellation);
// the copy goes with the last descriptor, whatever ends the filter. So does a
// job whose output goes away while it converts, or whose PostScript is given
// up on before its end (a refused write): the converter is killed at once
// instead of converting what nobody reads.
#pragma once

#include <functional>
#include <string>

#include "ChildProgram.h"
#include "IPdfConverter.h"
#include "OutputWatch.h"

class PdfConverter : public IPdfConverter
{
public:
    // Creates a private temporary file, answers its descriptor (open for
    // reading and writing, close-on-exec) and stores its path; -1 on failure,
    // with errno saying why. The converter removes the path at once.
    typedef std::function<int(std::string& path)> TemporaryFileMaker;

    // program is the converter's absolute path; jobOutput, when not -1, the
    // descriptor the job is written to, watched while the converter runs.
    PdfConverter(std::string program, TemporaryFileMaker makeTemporaryFile, int jobOutput = -1);
    // Finishes a conversion still running and closes the copy.
    ~PdfConverter() override;
    PdfConverter(const PdfConverter&) = delete;
    PdfConverter& operator=(const PdfConverter&) = delete;

    int Start(const std::string& header, PostscriptInput& rest) override;
    bool Finish() override;

    const std::string& Program() const { return m_program; }
    // Why the conversion failed, naming the converter; empty while it has not.
    const std::string& Failure() const { return m_failure; }
    // Whether the converter program was started.
    bool Started() const { return m_converterStarted; }
    // Whether the converter was stopped because the job's output went away.
    bool OutputGone() const { return m_watch.Gone(); }

private:
    bool CopyDocument(int fd, const std::string& header, PostscriptInput& rest);
    void CloseCopy();

    std::string m_program;
    TemporaryFileMaker m_makeTemporaryFile;
    int m_copy = -1;
    int m_jobOutput;
    ChildProgram m_child;
    OutputWatch m_watch;
    bool m_started = false;
    bool m_converterStarted = false;
    std::string m_failure;
};
