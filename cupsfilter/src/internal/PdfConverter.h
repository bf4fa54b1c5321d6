// A PDF job converted to PostScript by a converter program (poppler's
// pdftops): the document is copied to a private temporary file, the
// converter runs on it as a child with a fixed argument vector, and its
// standard output is what the parser reads. Every page keeps its own size.
// A cancelled job has the copy removed and the converter stopped
// (JobCancellation).
#pragma once

#include <functional>
#include <string>

#include "ChildProgram.h"
#include "IPdfConverter.h"

class PdfConverter : public IPdfConverter
{
public:
    // Creates a private temporary file, answers its descriptor and stores its
    // path; -1 on failure.
    typedef std::function<int(std::string& path)> TemporaryFileMaker;

    // program is the converter's absolute path.
    PdfConverter(std::string program, TemporaryFileMaker makeTemporaryFile);
    // Finishes a conversion still running and removes the temporary file.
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
    void RemoveTemporaryFile();

    std::string m_program;
    TemporaryFileMaker m_makeTemporaryFile;
    std::string m_temporaryPath;
    ChildProgram m_child;
    bool m_started = false;
    std::string m_failure;
};
