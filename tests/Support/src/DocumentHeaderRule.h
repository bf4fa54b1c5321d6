// Where a print job's document starts by the filter's rule. The input is read
// in lines, each ended by a line feed or a carriage return and cut into pieces
// of at most 1,023 bytes; only the start of a line is looked at (a line feed
// right behind a carriage return ends the same line). Behind the Ctrl-D bytes,
// "ESC%-12345X" resets and UTF-8 byte-order marks a line starts with, in any
// order:
//   - "%!", or behind any first byte "!PS" ahead of "-", a space or the line's
//     end, or "PDF-" ahead of a digit: the header. The filter writes it from
//     there, its first byte set to "%", and everything after it; unless it is
//     a resource's or a figure's header ("%!PS-AdobeFont", "%!FontType1",
//     "%!PS-TrueTypeFont", "%!PS-Adobe-N.N Resource-", "%!PS-Adobe-N.N EPSF-")
//     and a dropped line was neither blank nor printer job language ("@PJL"):
//     then the job is refused;
//   - any other "%": a comment of a document whose header was lost. The job is
//     refused and nothing of it is written;
//   - anything else is not PostScript (blank lines, printer job language, junk)
//     and is dropped.
#pragma once

#include <cstddef>
#include <optional>
#include <regex>
#include <string>

inline std::optional<std::string> DocumentFromHeader(const std::string& input)
{
    const std::string kReset = "\x1b%-12345X";
    const std::string kByteOrderMark = "\xef\xbb\xbf";
    bool lineStart = true;
    bool afterCarriageReturn = false;
    bool droppedCode = false;  // a dropped line that is neither blank nor "@PJL"
    bool blankSoFar = false;
    std::size_t at = 0;
    while (at < input.size())
    {
        std::size_t end = at;
        while (end < input.size() && end - at < 1023 && input[end] != '\n' && input[end] != '\r')
            ++end;
        if (end < input.size() && end - at < 1023)
            ++end;  // the line end belongs to the piece
        const std::string piece = input.substr(at, end - at);
        const bool lineFeedOfCarriageReturn = afterCarriageReturn && piece == "\n";
        afterCarriageReturn = piece.back() == '\r';
        const std::size_t pieceStart = at;
        at = end;
        if (lineStart && !lineFeedOfCarriageReturn)
        {
            std::size_t skip = 0;
            for (bool skipped = true; skipped;)
            {
                skipped = true;
                if (skip < piece.size() && piece[skip] == '\x04')
                    skip += 1;
                else if (piece.compare(skip, kReset.size(), kReset) == 0)
                    skip += kReset.size();
                else if (piece.compare(skip, kByteOrderMark.size(), kByteOrderMark) == 0)
                    skip += kByteOrderMark.size();
                else
                    skipped = false;
            }
            if (skip == piece.size())
                continue;  // the line's start is still ahead
            std::string line = piece.substr(skip);
            const bool postscript = line.compare(0, 2, "%!") == 0;
            const char afterPs = line.size() > 4 ? line[4] : '\n';
            const bool psShape =
                line.compare(1, 3, "!PS") == 0 && std::string("- \r\n").find(afterPs) != std::string::npos;
            const bool pdfShape =
                line.size() > 5 && line.compare(1, 4, "PDF-") == 0 && line[5] >= '0' && line[5] <= '9';
            const bool comment = line[0] == '%';
            const bool blank = line.find_first_not_of(" \t\r\n\f") == std::string::npos;
            const bool code = !blank && line.compare(0, 4, "@PJL") != 0;
            line[0] = '%';
            if (postscript || psShape || pdfShape)
            {
                static const std::regex kResource(
                    "%!(PS-AdobeFont|FontType1|PS-TrueTypeFont|PS-Adobe-[0-9]+\\.[0-9]+[ \t]+(Resource-|EPSF-))");
                if (droppedCode && std::regex_search(line, kResource, std::regex_constants::match_continuous))
                    return std::nullopt;
                return line + input.substr(pieceStart + piece.size());
            }
            if (comment)
                return std::nullopt;
            blankSoFar = blank;
            droppedCode = droppedCode || code;
        }
        else if (blankSoFar && piece.find_first_not_of(" \t\r\n\f") != std::string::npos)
        {
            droppedCode = true;
            blankSoFar = false;
        }
        lineStart = piece.back() == '\n' || piece.back() == '\r';
    }
    return std::nullopt;
}
