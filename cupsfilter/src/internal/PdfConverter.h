// A PDF job converted to PostScript by a converter program (poppler's
// pdftops): the document is copied to a private temporary file that has no
// name from before its first byte on, the converter runs as a child with a
// fixed argument vector and reads the copy through the descriptor it is
// handed, and its standard output is what the parser reads. Every page keeps
// its own size. A cancelled job has the converter stopped (JobCancellation);
// the copy goes with the last descriptor, whatever ends the filter.
#pragma once

#include <functional>
#include <string>

#include "ChildProgram.h"
#include "IPdfConverter.h"

class PdfConverter : public IPdfConverter
{
public:
    // Creates a private temporary file, answers its descriptor (open for
    // reading and writing, close-on-exec) and stores its path; -1 on failure,
    // with errno saying why. The converter removes the path at once.
    typedef std::function<int(std::string& path)> TemporaryFileMaker;

    // program is the converter's absolute path.
    PdfConverter(std::string program, TemporaryFileMaker makeTemporaryFile);
    // Finishes a conversion still running and closes the copy.
    ~PdfConverter() override;
    PdfConverter(const PdfConverter&) = delete;
    PdfConverter& operator=(const PdfConverter&) = delete;

    int Start(const std::string& header, PostscriptInput& rest) override;
    bool Finish() override;

    const std::string& Program() const { return m_program; }
    // Why the conversion failed, naming the converter; empty while it has not.
    const std::string& Failure() const { return m_failure; }

private:
    bool CopyDocument(int fd, const std::string& header, PostscriptInput& rest);
    void CloseCopy();

    std::string m_program;
    TemporaryFileMaker m_makeTemporaryFile;
    int m_copy = -1;
    ChildProgram m_child;
    bool m_started = false;
    std::string m_failure;
};
