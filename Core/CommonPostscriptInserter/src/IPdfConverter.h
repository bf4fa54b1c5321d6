// How the parser has a PDF job turned into PostScript, so that the injectors
// can work on it: the parser hands the document over and parses the
// PostScript that comes back, as it arrives.
#pragma once

#include <string>

class PostscriptInput;

class IPdfConverter
{
public:
    virtual ~IPdfConverter() = default;
    // The document is header (its first line, as the parser passes it on)
    // followed by the rest of input. Answers the descriptor to read the
    // PostScript from, -1 when the conversion cannot start.
    virtual int Start(const std::string& header, PostscriptInput& rest) = 0;
    // Ends the conversion once its PostScript has been read or given up on
    // (the descriptor is closed here, not by the caller). False when the
    // conversion failed or never started.
    virtual bool Finish() = 0;
};
