// Where a print job's document starts, stated by what a header is, for the
// tests that hold the filter's output against it.
//
// The input is a run of lines, each ended by a line feed, a carriage return
// or both, the last one perhaps by the input's end. At a line's start a
// spooler may put Ctrl-D bytes, printer job language resets ("ESC%-12345X")
// and UTF-8 byte-order marks, in any order and number: the line's text is
// what follows them, and it is judged on its first 1,023 bytes (its line end
// included) by the first row of kHeaderShapes it begins with:
//   - a header: the document is that text, its first byte set to "%", and
//     everything after it; unless code stands ahead of it (a dropped line
//     that is neither blank nor printer job language) and it is a
//     resource's or a figure's header (kResourceHeader) or a header that is
//     not "%!PS": then the file is part of a document whose own header is
//     lost, and the job is refused;
//   - any other comment: the document's header was lost, the job is refused.
// Any other line is dropped, and the search goes on; a job whose lines run
// out is refused.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace document_header_rule
{
enum Shape
{
    SHAPE_POSTSCRIPT,  // a PostScript document's header, or a resource's
    SHAPE_OTHER,       // "%!" alone or with other text
    SHAPE_PDF,
    SHAPE_COMMENT
};

struct HeaderShape
{
    const char* pattern;  // what the line's text begins with
    bool alone;           // and nothing else, up to the line's end
    Shape shape;
};

// A first byte other than "%" stands in a header's "%" place only ahead of a
// real header's exact shape, and never a byte that begins a PostScript token.
#define STRAY_BYTE "[^%/(<\\[{]"
// clang-format off
const HeaderShape kHeaderShapes[] = {
    {"%!PS",                               false, SHAPE_POSTSCRIPT},
    {"%!",                                 false, SHAPE_OTHER},
    {"%PDF-[0-9]",                         false, SHAPE_PDF},
    {"%",                                  false, SHAPE_COMMENT},
    {STRAY_BYTE "!PS-Adobe-[0-9]",         false, SHAPE_POSTSCRIPT},
    {STRAY_BYTE "!PS-AdobeFont-",          false, SHAPE_POSTSCRIPT},
    {STRAY_BYTE "!PS-TrueTypeFont",        false, SHAPE_POSTSCRIPT},
    {STRAY_BYTE "!PS",                     true,  SHAPE_POSTSCRIPT},
    {STRAY_BYTE "PDF-[0-9]\\.[0-9][ \\t\\f]*", true,  SHAPE_PDF},
};
// clang-format on
#undef STRAY_BYTE

// Headers of fonts, procedure sets and other resources, and of encapsulated
// figures: files that print alone and that documents carry inside them.
const char kResourceHeader[] = "%!PS-(AdobeFont|TrueTypeFont|Adobe-[0-9]+\\.[0-9]+[ \\t]+(Resource-|EPSF-))";

const std::size_t kJudgedBytes = 1023;

inline bool IsBlankText(const std::string& text)
{
    return text.find_first_not_of(" \t\f") == std::string::npos;
}

// The shape of a line's text (its line end left out), or nullptr.
inline const HeaderShape* ShapeOf(const std::string& text, bool lineEndJudged)
{
    static const std::vector<std::regex> patterns = [] {
        std::vector<std::regex> all;
        for (const HeaderShape& shape : kHeaderShapes)
            all.emplace_back(shape.pattern);
        return all;
    }();
    const std::string judged = text.substr(0, kJudgedBytes);
    for (std::size_t i = 0; i < patterns.size(); ++i)
    {
        std::smatch match;
        if (!std::regex_search(judged, match, patterns[i], std::regex_constants::match_continuous))
            continue;
        if (!kHeaderShapes[i].alone || (lineEndJudged && match.length(0) == static_cast<std::ptrdiff_t>(text.size())))
            return &kHeaderShapes[i];
    }
    return nullptr;
}
}  // namespace document_header_rule

// The document the filter prints of the job's data, from its header on, or
// nothing when the job has no header of its own.
inline std::optional<std::string> DocumentFromHeader(const std::string& input)
{
    using namespace document_header_rule;
    const std::string kSkipped[] = {"\x04", "\x1b%-12345X", "\xef\xbb\xbf"};
    bool codeAhead = false;
    std::size_t at = 0;
    while (at < input.size())
    {
        for (bool skipped = true; skipped;)
        {
            skipped = false;
            for (const std::string& bytes : kSkipped)
                if (input.compare(at, bytes.size(), bytes) == 0)
                {
                    at += bytes.size();
                    skipped = true;
                }
        }
        const std::size_t textEnd = std::min(input.find_first_of("\r\n", at), input.size());
        const std::string text = input.substr(at, textEnd - at);
        std::size_t lineEnd = textEnd;
        if (lineEnd < input.size())
            lineEnd += input.compare(lineEnd, 2, "\r\n") == 0 ? 2 : 1;
        if (lineEnd == at)
            break;  // the input ends behind skipped bytes
        // Its line's end (or the input's) lies within the judged bytes.
        const bool lineEndJudged = text.size() < kJudgedBytes;
        const HeaderShape* shape = ShapeOf(text, lineEndJudged);
        if (shape && shape->shape == SHAPE_COMMENT)
            return std::nullopt;
        if (shape)
        {
            std::string document = input.substr(at);
            document[0] = '%';
            if (codeAhead && shape->shape == SHAPE_OTHER)
                return std::nullopt;
            static const std::regex resource(kResourceHeader);
            if (codeAhead && std::regex_search(document.substr(0, std::min(text.size(), kJudgedBytes)), resource,
                                               std::regex_constants::match_continuous))
                return std::nullopt;
            return document;
        }
        codeAhead = codeAhead || !(IsBlankText(text) || text.compare(0, 4, "@PJL") == 0);
        at = lineEnd;
    }
    return std::nullopt;
}
