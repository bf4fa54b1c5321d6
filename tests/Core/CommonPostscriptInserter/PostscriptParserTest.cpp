/*
 * Feeds written-out and random jobs to PostscriptParser, PostscriptInput and PostscriptOutput and
 * compares what comes out byte for byte. Most parser tests go through RunParser, where a
 * RecordingInjector notes the points it is asked about and supplies texts, and they build the
 * wanted output from the ticket, the input and the frame lines. The input and output classes are
 * also tested alone on pipes and memory files, with small buffers that force refills and early
 * writes. The random tests use fixed seeds, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <random>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>
#include <string>
#include <vector>

#include "InjectorImageShift.h"
#include "ParserHarness.h"
#include "PostscriptStreams.h"

namespace
{
using Kind = PostscriptParser::DocumentKind;

// An injected text stands between a start line and an end line. These frame lines end in CR LF
// even in jobs whose own lines end in a bare line feed, and the comparisons below depend on that.
const std::string kBefore = "%%----------------------------------------------------------------------- BEFORE\r\n";
const std::string kBeforeEnd =
    "%%----------------------------------------------------------------------- BEFORE end\r\n";
const std::string kAfter = "%%----------------------------------------------------------------------- AFTER\r\n";
const std::string kAfterEnd = "%%----------------------------------------------------------------------- AFTER end\r\n";

// The image-shift injector neither reads nor keeps anything of the model.
class NoModel : public IDataModel
{
public:
    // Every query and every change is refused, so an injector that began to depend on the model
    // would get no values from it.
    bool TryGetDataItems(const std::list<std::string>&, DataModelValues&) const override { return false; }
    bool TrySetDataItems(const DataModelValues&) override { return false; }
    bool TryUndoSetDataItems() override { return false; }
    bool TryGetDynamicItems(const std::string&, DynamicItemList&) const override { return false; }
    bool TrySetDynamicItems(const std::string&, const std::list<DataModelDynamicItem>&) override { return false; }
    bool IsValidSetting(const DataModelValues&) const override { return false; }
    void Subscribe(IModelObserver*) override {}
    void Unsubscribe(IModelObserver*) override {}
    void CreateSession() override {}
    void RollbackSession() override {}
    void CommitSession() override {}
    void ResetToDefaults() override {}
    void GetFilename(std::wstring&) const override {}
};
const NoModel kNoModel;

// Building the string with a length keeps NUL bytes, at which a plain conversion from a literal
// would stop. The length has to be counted by hand and must match the literal: "ab", a NUL,
// "%%EOF" and a line feed make 9.
std::string Bytes(const char* text, std::size_t length)
{
    return std::string(text, length);
}

// The output of a job without injected text: the ticket, then the input from
// its header line on, that line's first byte set to "%".
std::string Expected(const std::string& input, std::size_t headerAt)
{
    std::string rest = input.substr(headerAt);
    // For most inputs this changes nothing. It matters for a job like "X!PS-Adobe-3.0", which is
    // expected to come out as "%!PS-Adobe-3.0".
    rest[0] = '%';
    return kTestTicket + rest;
}

TEST(PostscriptParserTest, LinesAreClassifiedByTheFirstCommentTheyHold)
{
    struct Case
    {
        const char* line;
        PSInjectionPointEnum want;
        int pagesAfter;
    };
    // Position in the line does not settle every case: "%%Trailer and %%Page: later" is a page
    // line and raises the count. Strings are followed by their brackets. In "(a \) (b) %%Page: 1
    // 1)" the escaped bracket closes nothing and "(b)" opens and closes a nested level, so the
    // page comment is still inside the outer string and is data.
    const Case kCases[] = {
        {"%%Page: 1 1\n", PSINJECTIONPOINT_PAGE, 1},
        {"%%Pages: 4\n", PSINJECTIONPOINT_NONE, 0},
        {"%%PageTrailer\n", PSINJECTIONPOINT_PAGETRAILER, 0},
        {"%%BeginProlog\n", PSINJECTIONPOINT_BEGINPROLOG, 0},
        {"%%EndProlog\n", PSINJECTIONPOINT_ENDPROLOG, 0},
        {"%%EndComments\r", PSINJECTIONPOINT_ENDCOMMENTS, 0},
        {"%%BeginSetup\n", PSINJECTIONPOINT_BEGINSETUP, 0},
        {"%%EndSetup\n", PSINJECTIONPOINT_ENDSETUP, 0},
        {"%%BeginPageSetup\n", PSINJECTIONPOINT_BEGINPAGESETUP, 0},
        {"%%EndPageSetup\n", PSINJECTIONPOINT_ENDPAGESETUP, 0},
        {"%%Trailer\n", PSINJECTIONPOINT_TRAILER, 0},
        {"%%EOF", PSINJECTIONPOINT_EOF, 0},
        {"x %%EOF anywhere in the line\n", PSINJECTIONPOINT_EOF, 0},
        {"%%Trailer and %%Page: later\n", PSINJECTIONPOINT_PAGE, 1},
        {"%EOF\n", PSINJECTIONPOINT_NONE, 0},
        // Inside a string the text is data, not a comment.
        {"currentfile 1(%%EOF)/SubFileDecode filter\n", PSINJECTIONPOINT_NONE, 0},
        {"(a \\) (b) %%Page: 1 1) show\n", PSINJECTIONPOINT_NONE, 0},
        {"(%%EOF) pop % %%Page: 2 2\n", PSINJECTIONPOINT_PAGE, 1},
        {"(x) %%EOF\n", PSINJECTIONPOINT_EOF, 0},
        {"showpage\n", PSINJECTIONPOINT_NONE, 0},
    };
    for (const Case& c : kCases)
    {
        std::vector<IPostscriptInject*> none;
        // A new parser for each row, because PageCount adds up over the lines a parser has seen.
        // Classifying a line needs neither injectors nor a ticket function, so both are left
        // empty.
        PostscriptParser parser(none, nullptr);
        EXPECT_EQ(parser.parseLine(c.line), c.want) << c.line;
        EXPECT_EQ(parser.PageCount(), c.pagesAfter) << c.line;
    }
}

TEST(PostscriptParserTest, TextBehindANulIsNotClassified)
{
    std::vector<IPostscriptInject*> none;
    PostscriptParser parser(none, nullptr);
    // The text is judged up to the first NUL only. Here "%%EOF" lies behind it and is not found,
    // while in the next line it lies ahead of the NUL and counts.
    EXPECT_EQ(parser.parseLine(Bytes("ab\0%%EOF\n", 9)), PSINJECTIONPOINT_NONE);
    EXPECT_EQ(parser.parseLine(Bytes("%%EOF\0x\n", 8)), PSINJECTIONPOINT_EOF);
}

// A PostScript job wrapped in printer job language, as drivers send it.
const char kPjlHead[] = "\x1b%-12345X@PJL JOB NAME=\"t\"\r\n@PJL ENTER LANGUAGE=POSTSCRIPT\r\n";
// What follows the document is copied like the rest, so these resets and the end-of-job line are
// expected in the output. Only the job language ahead of the header is dropped.
const char kPjlTail[] = "%%EOF\r\n\x1b%-12345X@PJL EOJ\r\n\x1b%-12345X";

TEST(PostscriptParserTest, OutputIsTheTicketThenTheInputFromItsHeaderLineOn)
{
    struct Case
    {
        const char* name;
        std::string input;
        // Byte offset at which the expected output starts, counted over everything dropped. "junk
        // one\n" is 9 bytes and "junk two\r\n" is 10, which gives 19. For the printer job language
        // head it is sizeof minus 1, as sizeof counts the closing NUL too.
        std::size_t headerAt;
        Kind kind;
    };
    const std::string binary = Bytes("%PDF-1.4\n\x00\xff\r\n%%EOF\n%%Page: 1\n\x80stream\rend", 37);
    // Several rows are sized around the 1023 bytes the parser takes of a long line at a time. With
    // 1018 Ctrl-D bytes ahead of it, the 9-byte reset has 5 bytes in the first piece and 4 in the
    // second, and the header starts at 1027. With 1013 of them, the first piece ends behind
    // "%!PS-Adobe" and the rest of the font's header comes in the next. Changing the piece size
    // moves these edges, and the rows would then no longer test them.
    const Case kCases[] = {
        {"PostScript", "%!PS-Adobe-3.0\n%%Title: t\n%%EndComments\nshowpage\n%%EOF\n", 0, Kind::DOCUMENT_POSTSCRIPT},
        {"junk ahead", "junk one\njunk two\r\n%!PS-Adobe-3.0\nshowpage\n", 19, Kind::DOCUMENT_POSTSCRIPT},
        {"first byte replaced", "X!PS-Adobe-3.0\nshowpage\n", 0, Kind::DOCUMENT_POSTSCRIPT},
        {"PDF with binary", binary, 0, Kind::DOCUMENT_PDF},
        {"PDF after junk", "\x04\n%PDF-1.7\n%\xe2\xe3\n", 2, Kind::DOCUMENT_PDF},
        // The document starts behind the Ctrl-D ahead of its header; the one
        // behind its end goes with it.
        {"a Ctrl-D ahead of the header", "\x04%!PS-Adobe-3.0\nshowpage\n%%EOF\n\x04", 1, Kind::DOCUMENT_POSTSCRIPT},
        {"Ctrl-Ds ahead of the header behind junk, CR LF", "junk\r\n\x04\x04%!PS-Adobe-3.0\r\nshowpage\r\n", 8,
         Kind::DOCUMENT_POSTSCRIPT},
        {"a Ctrl-D ahead of a PDF", "\x04%PDF-1.7\n%\xe2\xe3\n", 1, Kind::DOCUMENT_PDF},
        {"PJL ahead of the header and behind the end",
         std::string(kPjlHead) + "%!PS-Adobe-3.0\r\nshowpage\r\n" + kPjlTail, sizeof kPjlHead - 1,
         Kind::DOCUMENT_POSTSCRIPT},
        {"CR LF and NUL bytes", Bytes("%!PS\r\n\0\0abc\r\n%%Page: 1 1\r\n\0", 27), 0, Kind::DOCUMENT_POSTSCRIPT},
        {"no final line end", "%!PS\n%%EOF", 0, Kind::DOCUMENT_POSTSCRIPT},
        {"header without line end", "%!PS", 0, Kind::DOCUMENT_POSTSCRIPT},
        {"long lines", "%!PS\n" + std::string(5000, 'a') + "%%Page: 1 1" + std::string(3000, 'b') + "\n", 0,
         Kind::DOCUMENT_POSTSCRIPT},
        // Ahead of the header on its line, in any order: byte-order marks,
        // printer job language resets and Ctrl-D bytes.
        {"a byte-order mark", "\xef\xbb\xbf%!PS-Adobe-3.0\n%%Creator: x\n", 3, Kind::DOCUMENT_POSTSCRIPT},
        {"a reset on the header's line", "\x1b%-12345X%!PS-Adobe-3.0\n%%Creator: x\n", 9, Kind::DOCUMENT_POSTSCRIPT},
        {"a reset and a byte-order mark", "\x1b%-12345X\xef\xbb\xbf%!PS-Adobe-3.0\n", 12, Kind::DOCUMENT_POSTSCRIPT},
        {"a byte-order mark, a Ctrl-D and a reset", "\xef\xbb\xbf\x04\x1b%-12345X%!PS-Adobe-3.0\n", 13,
         Kind::DOCUMENT_POSTSCRIPT},
        {"a Ctrl-D and a reset", "\x04\x1b%-12345X%!PS-Adobe-3.0\n", 10, Kind::DOCUMENT_POSTSCRIPT},
        {"a byte-order mark ahead of a PDF", "\xef\xbb\xbf%PDF-1.7\n%\xe2\xe3\n", 3, Kind::DOCUMENT_PDF},
        {"Ctrl-D bytes over more than a piece", std::string(1500, '\x04') + "%!PS\nshowpage\n", 1500,
         Kind::DOCUMENT_POSTSCRIPT},
        // A bare "%!" is a PostScript header, as interpreters and the
        // scheduler read it; the included figure's header is the document's.
        {"a bare %!", "%!\n%%BeginDocument: f.eps\n%!PS-Adobe-3.0 EPSF-3.0\n%%EndDocument\nshowpage\n", 0,
         Kind::DOCUMENT_POSTSCRIPT},
        {"a bare %! behind printer job language", std::string(kPjlHead) + "%!\nshowpage\n", sizeof kPjlHead - 1,
         Kind::DOCUMENT_POSTSCRIPT},
        {"%! behind blank lines", "\n\r\n \n%!\nshowpage\n", 5, Kind::DOCUMENT_POSTSCRIPT},
        // Only a line's start is a header: "%!PS" in a later piece of a long
        // junk line is not.
        {"a header in a long junk line's second piece", std::string(1023, 'j') + "%!PS\n%!PS-Adobe-3.0\n", 1028,
         Kind::DOCUMENT_POSTSCRIPT},
        // A stray first byte ahead of what has a header's shape.
        {"first byte replaced ahead of a line end", "\x80!PS\r\nshowpage\n", 0, Kind::DOCUMENT_POSTSCRIPT},
        {"first byte of a PDF replaced", "XPDF-1.7\n%\xe2\xe3\n", 0, Kind::DOCUMENT_PDF},
        {"first byte of a PDF replaced, blanks behind its version", " PDF-1.7 \t\r\n%\xe2\xe3\n", 0,
         Kind::DOCUMENT_PDF},
        {"first byte of a font replaced", "X!PS-AdobeFont-1.0: F 1.0\n/F findfont pop\n", 0, Kind::DOCUMENT_POSTSCRIPT},
        {"first byte of a TrueType font replaced", "\x80!PS-TrueTypeFont-65536-1\n", 0, Kind::DOCUMENT_POSTSCRIPT},
        // Without that shape the line is junk, and the search goes on.
        {"a banner with PDF at its second byte", " PDF banner line from a spooler\n%!PS-Adobe-3.0\nshowpage\n", 32,
         Kind::DOCUMENT_POSTSCRIPT},
        {"a definition of /!PSx", "/!PSx (Page one) def\nXPDF1\nX!PSx\n%!PS-Adobe-3.0\nshowpage\n", 33,
         Kind::DOCUMENT_POSTSCRIPT},
        {"a banner with a PDF version in brackets", "[PDF-1.4] job 17 from host\n%!PS-Adobe-3.0\nshowpage\n", 27,
         Kind::DOCUMENT_POSTSCRIPT},
        {"a banner with a PDF version behind a blank", " PDF-1.7 job 17 from host\r\n%!PS-Adobe-3.0\nshowpage\n", 27,
         Kind::DOCUMENT_POSTSCRIPT},
        {"a stray byte ahead of !PS and a blank", "X!PS Adobe-3.0\n%!PS-Adobe-3.0\nshowpage\n", 15,
         Kind::DOCUMENT_POSTSCRIPT},
        // A resource or a figure prints on its own, behind what spoolers
        // write ahead of a job.
        {"a font file", "%!PS-AdobeFont-1.0: F 1.0\n/F findfont pop\n", 0, Kind::DOCUMENT_POSTSCRIPT},
        {"a font file behind printer job language", std::string(kPjlHead) + "%!FontType1-1.0: F\n", sizeof kPjlHead - 1,
         Kind::DOCUMENT_POSTSCRIPT},
        {"a figure behind blank lines and Ctrl-Ds",
         "\n \r\n\x04\n\x1b%-12345X\r\n\x04%!PS-Adobe-3.0 EPSF-3.0\nshowpage\n", 18, Kind::DOCUMENT_POSTSCRIPT},
        {"a procedure set behind a long blank line", std::string(1500, ' ') + "\n%!PS-Adobe-3.0 Resource-ProcSet\n",
         1501, Kind::DOCUMENT_POSTSCRIPT},
        // The header is judged on its own text, however many bytes are
        // skipped ahead of it on its line.
        {"a font behind a piece's worth of Ctrl-Ds on its line", std::string(1013, '\x04') + "%!PS-AdobeFont-1.0: F\n",
         1013, Kind::DOCUMENT_POSTSCRIPT},
        {"a reset across a piece's end", std::string(1018, '\x04') + "\x1b%-12345X%!PS-Adobe-3.0\nshowpage\n", 1027,
         Kind::DOCUMENT_POSTSCRIPT},
        // A document header that is "%!PS..." prints behind code, as behind junk.
        {"a document's header behind code", "/Helvetica findfont\n%!PS-Adobe-3.0\nshowpage\n", 20,
         Kind::DOCUMENT_POSTSCRIPT},
    };
    for (const Case& c : kCases)
    {
        // The chain holds bare pointers that the parser takes over, so a new injector is made for
        // each row and nothing is deleted here.
        std::vector<IPostscriptInject*> chain;
        // The image-shift injector alone changes nothing.
        chain.push_back(new InjectorImageShift(kNoModel));
        const ParserRun run = RunParser(c.input, chain);
        EXPECT_EQ(run.result, PostscriptParser::UPDATE_DONE) << c.name;
        EXPECT_EQ(run.output, Expected(c.input, c.headerAt)) << c.name;
        EXPECT_EQ(run.ticketKinds, std::vector<Kind>{c.kind}) << c.name;
        // A byte at a time, the bytes ahead of the header arrive in reads of their own.
        const ParserRun piecemeal = RunParserThroughPipe(c.input, {1, 7});
        // The run through the pipe has no injectors at all. Equal output therefore shows both that
        // the read sizes do not matter and that the image-shift injector adds nothing.
        EXPECT_EQ(piecemeal.output, run.output) << c.name;
        EXPECT_EQ(piecemeal.ticketKinds, run.ticketKinds) << c.name;
    }
}

TEST(PostscriptParserTest, InputWithoutHeaderWritesNothing)
{
    // The entry cut down with substr is a single NUL byte. The entries with Ctrl-D bytes behind
    // "code" place the edge of a 1023-byte piece inside the header: after 1013 of them the piece
    // shows only "%!PS-Adobe", which looks like a document's header, and after 1004 it ends right
    // behind "EPSF". Both have to be refused all the same, since the whole header names a font or
    // a figure and code stands ahead of it.
    const std::string kInputs[] = {
        "", "\n", "PDF-1.4\n%PS\n", "hello\r\nworld", Bytes("\0!PS\n", 5).substr(0, 1), "\x04\x04", "\x04\n\x04",
        "\xef\xbb\xbf", "\x1b%-12345X\n",
        // A header is never taken from inside a document: once a comment has
        // passed, the document has lost its header.
        "%%Creator: x\n%%BeginDocument: f.eps\n%!PS-Adobe-3.0 EPSF-3.0\n%%EndDocument\nshowpage\n",
        "\xef\xbb\xbf%%Title: t\n%%BeginResource: font F\n%!PS-AdobeFont-1.0: F\n",
        "junk\n% a comment\n%!PS-Adobe-3.0\n", "%PS\n%PDF-1.4\n", "\x04%%Pages: 1\r\n%!PS\r\n",
        "%" + std::string(1100, 'c') + "\n%!PS\n",
        // Code ahead of a resource's or a figure's header: the resource is
        // inside a document whose header is lost.
        "/Helvetica findfont 36 scalefont setfont\n%!PS-AdobeFont-1.0: F 1.0\n(two) show showpage\n",
        std::string(kPjlHead) + "72 700 moveto\r\n%!FontType1-1.0: F\r\n", "code\n%!PS-TrueTypeFont-65536-1\n",
        "junk\n\n\x04%!PS-Adobe-3.0 Resource-ProcSet\n", "x\r\n\xef\xbb\xbf%!PS-Adobe-2.1  EPSF-2.0\r\n",
        "code\nX!PS-AdobeFont-1.0: F\n", std::string(1100, ' ') + "code\n%!PS-AdobeFont-1.0: F\n",
        // No header's shape behind the first byte: no header.
        "/!PSx (Page one) def\n/Helvetica findfont 36 scalefont setfont 72 700 moveto !PSx show showpage\n",
        " PDF banner line from a spooler\n", "XPDF-x\n", "XPDF1.4\n", "X!PSx\n", "X!PS\t\n", "XPDF-",
        "X!PS Adobe-3.0\nshowpage\n", "XPDF-1.7 job 17\n", "XPDF-1.\n",
        // A byte that begins a PostScript token is never a header's first.
        "/!PS (Page one) def\n", "/!PS-x (Page one) def\n", "/!PS-Adobe-3.0 def\n", "[PDF-1.4]\n", "(PDF-1.4)\n",
        "(!PS- draft) /Helvetica findfont 36 scalefont setfont 72 700 moveto show showpage\n",
        "showpage\n{!PS}\n<!PS-Adobe-3.0>\n", "[PDF-1.4] job 17 from host\n",
        // Code ahead of a resource's header, however many bytes its line skips.
        "code\n" + std::string(1013, '\x04') + "%!PS-AdobeFont-1.0: NimbusRoman-Regular 1.0\nshowpage\n",
        "code\n" + std::string(1004, '\x04') + "%!PS-Adobe-3.0 EPSF-3.0\nshowpage\n",
        "code\n" + std::string(2000, '\x04') + "\x1b%-12345X%!PS-TrueTypeFont-65536-1\n",
        // A header that is not "%!PS" counts only behind what spoolers write.
        "/Helvetica findfont\n%!\n%!PS-AdobeFont-1.0: F\n", "junk\n%!\nshowpage\n", "code\r\n%! re-encoding\r\n",
        std::string(kPjlHead) + "72 700 moveto\r\n%!\r\n"};
    for (const std::string& input : kInputs)
    {
        const ParserRun run = RunParser(input);
        EXPECT_EQ(run.result, PostscriptParser::UPDATE_NO_HEADER) << input;
        // An empty output means that not even the ticket was written. The ticket function must not
        // have been asked either, which the next line checks.
        EXPECT_EQ(run.output, "") << input;
        EXPECT_TRUE(run.ticketKinds.empty()) << input;
    }
}

TEST(PostscriptParserTest, WhatWasDroppedAheadOfTheHeaderIsLoggedOnce)
{
    struct Case
    {
        std::string input;
        const char* line;  // null: none
    };
    // A line end of CR LF counts as one line but two bytes: "junk\r\n", "junk\r", "junk\n" and the
    // empty line make 4 lines and 6 + 5 + 5 + 1 = 17 bytes. Bytes skipped on the header's own line
    // add no line, so the byte-order mark gives 0 lines and 3 bytes. The job language head is 28 +
    // 32 bytes, and the Ctrl-D makes it 61. The 2000-byte line counts once although it is read in
    // pieces.
    const Case kCases[] = {
        {"%!PS\nshowpage\n", nullptr},
        {"\xef\xbb\xbf%!PS\n", "dropped 0 line(s) and 3 byte(s)"},
        {std::string(kPjlHead) + "\x04%!PS\r\n", "dropped 2 line(s) and 61 byte(s)"},
        {"junk\r\njunk\rjunk\n\n%PDF-1.4\n", "dropped 4 line(s) and 17 byte(s)"},
        {std::string(2000, 'j') + "\n%!PS\n", "dropped 1 line(s) and 2,001 byte(s)"},
    };
    for (const Case& c : kCases)
    {
        testing::internal::CaptureStderr();
        const ParserRun run = RunParser(c.input);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(run.result, PostscriptParser::UPDATE_DONE) << c.input;
        if (!c.line)
        {
            EXPECT_EQ(log, "") << c.input;
            continue;
        }
        // The whole of the captured text is compared, so a second message of any kind fails the
        // row as well.
        EXPECT_EQ(log, std::string("DEBUG: cupsfilter - ") + c.line + " ahead of the header line\n") << c.input;
    }
}

TEST(PostscriptParserTest, InjectorsSeeEveryCommentWithThePageCount)
{
    std::vector<RecordingInjector::Call> calls;
    const ParserRun run = RunParser(
        "%!PS-Adobe-3.0\n%%Pages: 3\n%%EndComments\n%%Page: 1 1\n%%Page: 2 2\n%%Page: 3 3\n%%PageTrailer\n"
        "%%Trailer\n%%EOF\n",
        {new RecordingInjector(&calls, PSINJECTIONPOINT_NONE, "", "")});
    struct Want
    {
        PSInjectionPointEnum point;
        int page;
    };
    // A page is counted before the injectors are asked about it, so the first page point already
    // carries 1. Points ahead of the first page carry 0, and those behind the last page keep its
    // number. "%%Pages: 3" is no point and is missing from the list.
    const Want kWant[] = {{PSINJECTIONPOINT_ENDCOMMENTS, 0}, {PSINJECTIONPOINT_PAGE, 1},
                          {PSINJECTIONPOINT_PAGE, 2},        {PSINJECTIONPOINT_PAGE, 3},
                          {PSINJECTIONPOINT_PAGETRAILER, 3}, {PSINJECTIONPOINT_TRAILER, 3},
                          {PSINJECTIONPOINT_EOF, 3}};
    // Stops the test on a wrong count, because the loop below indexes kWant by the number of calls
    // recorded.
    ASSERT_EQ(calls.size(), sizeof kWant / sizeof kWant[0]);
    for (std::size_t i = 0; i < calls.size(); ++i)
    {
        EXPECT_EQ(calls[i].point, kWant[i].point) << i;
        EXPECT_EQ(calls[i].page, kWant[i].page) << i;
    }
    EXPECT_EQ(run.pages, 3);
}

TEST(PostscriptParserTest, InjectedTextsAreFramedInChainOrderAroundTheLine)
{
    const ParserRun run =
        RunParser("%!PS\n%%BeginSetup\n%%EndSetup\n",
                  {new RecordingInjector(nullptr, PSINJECTIONPOINT_BEGINSETUP, "one\n", ""),
                   new RecordingInjector(nullptr, PSINJECTIONPOINT_BEGINSETUP, "two\n", "three\n"),
                   new RecordingInjector(nullptr, PSINJECTIONPOINT_ENDSETUP, "", Bytes("four\n\0gone", 10))});
    // Each injector's text gets a frame of its own, in the order of the chain, and an empty text
    // gets none: the first injector leaves no AFTER lines. The text with a NUL in it is cut there,
    // so "gone" does not appear.
    const std::string want = std::string(kTestTicket) + "%!PS\n" + kBefore + "one\n" + kBeforeEnd + kBefore + "two\n" +
                             kBeforeEnd + "%%BeginSetup\n" + kAfter + "three\n" + kAfterEnd + "%%EndSetup\n" + kAfter +
                             "four\n" + kAfterEnd;
    EXPECT_EQ(run.output, want);
}

TEST(PostscriptParserTest, TextsWrittenAsTheyAreMadeKeepTheirFrameAndOrder)
{
    // Makes an injector that hands its parts to the parser's before writer one at a time and then
    // returns the before text as usual.
    auto streaming = [](PSInjectionPointEnum point, std::vector<std::string> parts, std::string before,
                        std::string after) {
        RecordingInjector* injector = new RecordingInjector(nullptr, point, std::move(before), std::move(after));
        injector->parts = std::move(parts);
        return injector;
    };
    // Answers no point. Its texts are due only because the job below ends without a "%%EOF"
    // comment.
    RecordingInjector* atEnd = streaming(PSINJECTIONPOINT_NONE, {}, "", "");
    atEnd->endParts = {"e1\n", "e2\n"};
    atEnd->endText = "end\n";
    const ParserRun run = RunParser(
        // clang-format off
        "%!PS\n%%BeginSetup\n%%EndSetup\nshowpage\n",
        {new RecordingInjector(nullptr, PSINJECTIONPOINT_BEGINSETUP, "one\n", ""),
         streaming(PSINJECTIONPOINT_BEGINSETUP, {"a\n", "", "b\n"}, "c\n", "three\n"),
         streaming(PSINJECTIONPOINT_ENDSETUP, {"", Bytes("x\n\0gone", 7), "lost\n"}, "lost too\n", ""),
         streaming(PSINJECTIONPOINT_ENDSETUP, {"p\n"}, "", ""), atEnd});
    // clang-format on
    const std::string want = std::string(kTestTicket) + "%!PS\n" + kBefore + "one\n" + kBeforeEnd + kBefore +
                             "a\nb\nc\n" + kBeforeEnd + "%%BeginSetup\n" + kAfter + "three\n" + kAfterEnd + kBefore +
                             "x\n" + kBeforeEnd + kBefore + "p\n" + kBeforeEnd + "%%EndSetup\nshowpage\n" + kBefore +
                             "e1\ne2\nend\n" + kBeforeEnd;
    EXPECT_EQ(run.output, want);
}

TEST(PostscriptParserTest, PdfIsCopiedWithoutAskingTheInjectors)
{
    std::vector<RecordingInjector::Call> calls;
    const std::string input = "%PDF-1.4\n%%Page: 1\n%%EOF\n";
    // This injector has texts for the end-of-file point, and the PDF holds a line that reads
    // "%%EOF". Without a converter the PDF must still come out unchanged, with no call recorded.
    const ParserRun run = RunParser(input, {new RecordingInjector(&calls, PSINJECTIONPOINT_EOF, "x\n", "y\n")});
    EXPECT_EQ(run.output, Expected(input, 0));
    EXPECT_TRUE(calls.empty());
}

TEST(PostscriptParserTest, LongLinesAreClassifiedInPiecesOfTheLineBuffer)
{
    // "%%EOF" at byte 2000 (from 1) of a 3000-byte line lies in the second
    // piece (bytes 1024 to 2046): the framed text goes ahead of that piece.
    std::string line(3000, 'a');
    line.replace(1999, 5, "%%EOF");
    line += "\n";
    std::vector<RecordingInjector::Call> calls;
    const ParserRun run = RunParser("%!PS\n" + line, {new RecordingInjector(&calls, PSINJECTIONPOINT_EOF, "B\n", "")});
    // The line is 3001 bytes with its line feed and is read as 1023, 1023 and 955 bytes, but only
    // the middle piece holds the comment, so the injector is asked once.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].point, PSINJECTIONPOINT_EOF);
    const std::string want =
        std::string(kTestTicket) + "%!PS\n" + line.substr(0, 1023) + kBefore + "B\n" + kBeforeEnd + line.substr(1023);
    EXPECT_EQ(run.output, want);
}

TEST(PostscriptParserTest, ACommentSplitAcrossPiecesIsNotRecognised)
{
    // The 1021 filler bytes leave room for two more in the first piece. It ends with "%%", the
    // second begins with "EOF", and neither holds a whole comment.
    std::string line(1021, 'a');
    line += "%%EOF\n";
    std::vector<RecordingInjector::Call> calls;
    RunParser("%!PS\n" + line, {new RecordingInjector(&calls, PSINJECTIONPOINT_EOF, "B\n", "")});
    EXPECT_TRUE(calls.empty());
}

TEST(PostscriptParserTest, ChunkedPipeInputArrivesByteForByte)
{
    // The seed is fixed so that the same body is built again when a failure is looked into.
    std::mt19937 random(1234);
    std::string body;
    const char* kPieces[] = {"%%Page: 1 1\n", "\r\n", "\r", "\n", "%%EOF", "showpage", "%", "%%"};
    while (body.size() < 600000)
    {
        // About a third of the steps add a comment, a line end or a fragment of one. The others
        // add up to 1499 copies of one random byte, so lines longer than a 1023-byte piece occur,
        // as do NULs and bytes above 127.
        if (random() % 3 == 0)
            body += kPieces[random() % (sizeof kPieces / sizeof kPieces[0])];
        else
            body.append(random() % 1500, static_cast<char>(random() % 256));
    }
    // The sizes run from single bytes to 300000, which is more than a Linux pipe holds by default,
    // so one such write is taken up over several reads. The mix of 7, 1023 and 1 keeps shifting
    // where a read ends within a line.
    const std::vector<std::size_t> kChunkings[] = {{1}, {7, 1023, 1}, {65536}, {300000}};
    for (const std::string& header : {std::string("junk\n%!PS-Adobe\n"), std::string("%PDF-1.5\r")})
    {
        const std::string input = header + body;
        // "junk" and its line feed are 5 bytes ahead of the header; the PDF begins with its
        // header.
        const std::size_t headerAt = header[0] == 'j' ? 5 : 0;
        for (const std::vector<std::size_t>& chunks : kChunkings)
        {
            if (chunks.size() == 1 && chunks[0] == 1 && header[0] != 'j')
                continue;  // one-byte writes take long; once is enough
            const ParserRun run = RunParserThroughPipe(input, chunks);
            EXPECT_EQ(run.result, PostscriptParser::UPDATE_DONE);
            EXPECT_TRUE(run.output == Expected(input, headerAt)) << "chunk " << chunks[0] << " header " << header;
        }
    }
}

TEST(PostscriptInputTest, LinesEndAtLineFeedCarriageReturnOrTheLimit)
{
    struct Case
    {
        std::string input;
        std::size_t limit;
        std::vector<std::string> want;
    };
    // A carriage return and a line feed each end a line, so CR LF yields two, the second being the
    // bare "\n". The line end counts towards the limit: with a limit of 4, "abc\n" comes whole,
    // while "abcd\n" is cut into "abcd" and "\n".
    const Case kCases[] = {
        {"a\r\nb\n", 10, {"a\r", "\n", "b\n"}},
        {"abcdef", 4, {"abcd", "ef"}},
        {"abc\n", 4, {"abc\n"}},
        {"abcd\n", 4, {"abcd", "\n"}},
        {"\n\n", 4, {"\n", "\n"}},
        {"", 4, {}},
        {"abcdefghij\nklmnopqrstuvwxyz0123", 8, {"abcdefgh", "ij\n", "klmnopqr", "stuvwxyz", "0123"}},
    };
    for (const Case& c : kCases)
    {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // Written in one go without a second thread, which works because these inputs are far
        // smaller than a pipe's capacity. Closing the write end afterwards is what lets the reader
        // see the end of the input.
        ASSERT_EQ(write(fds[1], c.input.data(), c.input.size()), static_cast<ssize_t>(c.input.size()));
        close(fds[1]);
        PostscriptInput input(fds[0], 12);  // small, so lines straddle refills
        std::vector<std::string> got;
        const char* data;
        std::size_t length;
        while (input.NextLine(c.limit, data, length))
            got.emplace_back(data, length);
        close(fds[0]);
        EXPECT_EQ(got, c.want) << c.input;
        // Reaching the end of the input must not count as a failed read.
        EXPECT_FALSE(input.Failed());
    }
}

TEST(PostscriptParserTest, ReadLineStoresTheLineAndANul)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    ASSERT_EQ(write(fds[1], "abcdef\nx", 8), 8);
    close(fds[1]);
    PostscriptInput input(fds[0]);
    // The size given to ReadLine includes the closing NUL, so 5 bytes take at most 4 of the line:
    // "abcdef\n" arrives as "abcd" and "ef\n".
    char buffer[5];
    EXPECT_EQ(PostscriptParser::ReadLine(buffer, sizeof buffer, input), 4u);
    EXPECT_STREQ(buffer, "abcd");
    EXPECT_EQ(PostscriptParser::ReadLine(buffer, sizeof buffer, input), 3u);
    EXPECT_STREQ(buffer, "ef\n");
    EXPECT_EQ(PostscriptParser::ReadLine(buffer, sizeof buffer, input), 1u);
    // The end of the input returns 0 and also empties the buffer, so the "x" of the call before
    // does not linger in it.
    EXPECT_EQ(PostscriptParser::ReadLine(buffer, sizeof buffer, input), 0u);
    EXPECT_STREQ(buffer, "");
    close(fds[0]);
}

TEST(PostscriptParserTest, AnOutputThatRefusesBytesIsReported)
{
    // Writing to a pipe without a reader raises SIGPIPE, which by default ends the process.
    // Ignoring it turns the event into a failed write that the parser can report. The setting
    // stays in force for the tests that run later in this process.
    signal(SIGPIPE, SIG_IGN);
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    // With the only read end closed, a write to the other end fails from the first byte.
    close(out[0]);
    const int input = memfd_create("in", 0);
    const std::string job = "%!PS\nshowpage\n";
    ASSERT_EQ(write(input, job.data(), job.size()), static_cast<ssize_t>(job.size()));
    // The write left the file's position at its end, and the parser reads from the current
    // position.
    lseek(input, 0, SEEK_SET);
    const int slot = open("/dev/null", O_WRONLY);
    std::vector<IPostscriptInject*> none;
    PostscriptParser parser(none, [](PostscriptParser::DocumentKind) { return std::string("<JDF/>"); });
    parser.SetStandardOutput(slot);
    EXPECT_EQ(parser.updateFile(input, out[1], true), PostscriptParser::UPDATE_WRITE_FAILED);
    close(slot);
    close(input);
}

TEST(InjectorImageShiftTest, AnswersNothingAndFollowsThePage)
{
    InjectorImageShift injector(kNoModel);
    // Every point comes with a page number of its own, such as 36 for point 12, so a page left
    // over from an earlier call would show.
    for (int point : {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12})
    {
        const InjectData data = injector.GetInjectString(static_cast<PSInjectionPointEnum>(point), point * 3);
        EXPECT_EQ(data.m_strBefore, "");
        EXPECT_EQ(data.m_strAfter, "");
        EXPECT_EQ(injector.Page(), point * 3);
    }
}
}  // namespace

namespace
{
// Lines that hold the marker, as NextLine alone cuts the input.
std::vector<std::string> MarkedLinesByLine(const std::string& bytes, std::size_t limit)
{
    // Gives the reference result for the plain-run test: the same bytes and limit, with the same
    // 64-byte buffer, but cut by NextLine alone. Only the lines with a '%' are kept, since the
    // others may be joined differently there.
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    std::thread writer([&] {
        EXPECT_EQ(write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        close(fds[1]);
    });
    PostscriptInput input(fds[0], 64);
    std::vector<std::string> marked;
    const char* data;
    std::size_t length;
    while (input.NextLine(limit, data, length))
        if (std::string(data, length).find('%') != std::string::npos)
            marked.emplace_back(data, length);
    writer.join();
    close(fds[0]);
    return marked;
}

// Every line through the output: lines with a marker framed by copied
// bytes, the others as views of the input's buffer.
TEST(PostscriptOutputTest, ViewsOfTheInputGoOutBeforeItsBufferIsReused)
{
    std::mt19937 random(7);
    for (int round = 0; round < 50; ++round)
    {
        std::string bytes;
        const std::size_t size = random() % 3000;
        // Draws from ten characters, one of them the marker and one the line feed, so marked
        // lines, plain lines and lines cut by the limit all turn up.
        for (std::size_t i = 0; i < size; ++i)
            bytes.push_back("abcdefgh%\n"[random() % 10]);
        std::string want;
        int in[2];
        int out[2];
        ASSERT_EQ(pipe(in), 0);
        ASSERT_EQ(pipe(out), 0);
        // One thread fills the input pipe and another drains the output pipe, so the loop between
        // them does not depend on how much a pipe can hold.
        std::thread writer([&] {
            ASSERT_EQ(write(in[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
            close(in[1]);
        });
        std::string got;
        std::thread reader([&] {
            char chunk[512];
            for (ssize_t n; (n = read(out[0], chunk, sizeof chunk)) > 0;)
                got.append(chunk, static_cast<std::size_t>(n));
        });
        {
            PostscriptInput input(in[0], 64);
            // The buffer for copied bytes holds only 16 to 22 bytes, changing with the round, so
            // it fills at different places relative to the views.
            PostscriptOutput output(out[1], 16 + round % 7);
            // Views are not copied but point into the input's 64-byte buffer. They have to be
            // written before that buffer is refilled, or the output would send the new bytes in
            // place of the old ones.
            input.SetBeforeReuse([&output] { output.Flush(); });
            const char* data;
            std::size_t length;
            while (input.NextLine(20, data, length))
            {
                // A copy for the comparison, taken while the line is still in the input's buffer.
                const std::string line(data, length);
                if (line.find('%') == std::string::npos)
                {
                    output.WriteView(data, length);
                    want += line;
                    continue;
                }
                output.Write("<<", 2);
                output.WriteView(data, length);
                output.Write(">>", 2);
                want += "<<" + line + ">>";
            }
            EXPECT_TRUE(output.Flush());
        }
        // The reader's loop ends only when the write end is closed, so this must come after the
        // last flush and before the join. Without it the join would wait forever.
        close(out[1]);
        writer.join();
        reader.join();
        close(in[0]);
        close(out[0]);
        EXPECT_EQ(got, want) << round;
    }
}

TEST(PostscriptInputTest, PlainRunsCutTheInputWhereLinesDo)
{
    std::mt19937 random(99);
    for (int round = 0; round < 200; ++round)
    {
        std::string bytes;
        const std::size_t size = random() % 400;
        // Odd rounds draw from all five characters. Even rounds draw only from "ab%", so there are
        // no line ends and the limit alone decides where lines are cut.
        for (std::size_t i = 0; i < size; ++i)
            bytes.push_back("ab%\r\n"[random() % (round % 2 ? 5 : 3)]);
        // Limits run from 1 to 20. At 1 every byte is a line of its own.
        const std::size_t limit = 1 + random() % 20;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        std::thread writer([&] {
            ASSERT_EQ(write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
            close(fds[1]);
        });
        PostscriptInput input(fds[0], 64);
        std::string all;
        std::vector<std::string> marked;
        const char* data;
        std::size_t length;
        while (input.NextPlainRun('%', limit, data, length))
        {
            // A run with a length above 0 holds no marker and is taken as it is. With a length of
            // 0 there is no plain run at this place, and the next line has to be read with
            // NextLine.
            if (length > 0)
            {
                EXPECT_EQ(std::string(data, length).find('%'), std::string::npos);
                all.append(data, length);
                continue;
            }
            if (!input.NextLine(limit, data, length))
                break;
            all.append(data, length);
            if (std::string(data, length).find('%') != std::string::npos)
                marked.emplace_back(data, length);
        }
        writer.join();
        close(fds[0]);
        // Runs and lines together must give back the input, with nothing skipped and nothing
        // delivered twice.
        EXPECT_EQ(all, bytes) << round;
        // A plain run may end only where a line would. With a limit of 4, "abababa%" is cut into
        // "abab" and "aba%", so the run has to stop after 4 bytes although the marker is 7 away. A
        // longer run would leave "%" alone as the marked line.
        EXPECT_EQ(marked, MarkedLinesByLine(bytes, limit)) << round;
    }
}
}  // namespace

// Copies and views of a stable text, alternating so that no two pieces join:
// more pieces than one gathered write takes, copies that fill the buffer or
// pass it, and must all come out whole and in order.
TEST(PostscriptOutputTest, EveryPieceComesOutWholeWhateverTheirNumberAndSizes)
{
    struct Case
    {
        const char* name;
        std::size_t bufferSize;
        std::size_t pieces;
        std::size_t longest;
    };
    // In the first row the copied pieces come to at most 2500 × 40 = 100,000 bytes, which never
    // fill the 262,144-byte buffer, so the number of pieces is what forces a write. In the second
    // the buffer fills again and again. In the third a copy can be up to 100 bytes, more than the
    // 64 the buffer holds.
    const Case kCases[] = {
        {"thousands of short pieces in a large buffer", 256 * 1024, 5000, 40},
        {"thousands of short pieces in a buffer that fills", 4096, 5000, 40},
        {"pieces about the buffer's size", 64, 2000, 100},
    };
    std::mt19937 random(59);
    // Lives outside the rows because views point into it until they are flushed. Random letters
    // make a piece taken from the wrong place visible.
    std::string source;
    for (std::size_t i = 0; i < 100000; ++i)
        source.push_back(static_cast<char>('a' + random() % 26));
    for (const Case& c : kCases)
    {
        const int fd = memfd_create("output-test", 0);
        ASSERT_GE(fd, 0);
        std::string want;
        {
            PostscriptOutput output(fd, c.bufferSize);
            for (std::size_t i = 0; i < c.pieces; ++i)
            {
                const std::size_t length = 1 + random() % c.longest;
                // Taking the offset below size minus length keeps the whole piece inside the
                // source.
                const char* data = source.data() + random() % (source.size() - length);
                if (i % 2 == 0)
                    output.Write(data, length);
                else
                    output.WriteView(data, length);
                want.append(data, length);
            }
            EXPECT_TRUE(output.Flush()) << c.name;
        }
        // One byte more than expected, so that an output that is too long is noticed and not cut
        // to the right size by the read.
        std::string got(want.size() + 1, '\0');
        const ssize_t read = pread(fd, &got[0], got.size(), 0);
        close(fd);
        ASSERT_GE(read, 0) << c.name;
        got.resize(static_cast<std::size_t>(read));
        EXPECT_TRUE(got == want) << c.name << ": the first difference at byte "
                                 << std::mismatch(got.begin(), got.end(), want.begin(), want.end()).first - got.begin();
    }
}

// The next process in the chain then drains a whole gathered write at once.
TEST(PostscriptOutputTest, AnOutputPipeIsGrownToOneMebibyte)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // Makes sure the pipe starts out smaller. Otherwise the check at the end would pass without
    // anything having been grown.
    ASSERT_LT(fcntl(fds[1], F_GETPIPE_SZ), 1024 * 1024);
    {
        PostscriptOutput output(fds[1]);
        output.Write("%!PS\n", 5);
        ASSERT_TRUE(output.Flush());
    }
    // Asked after the output object is gone, so that object must leave the descriptor open. The
    // system's limit on pipe sizes has to allow one mebibyte; where it is set lower, this
    // expectation cannot hold.
    EXPECT_EQ(fcntl(fds[1], F_GETPIPE_SZ), 1024 * 1024);
    // The zeroed buffer is longer than the 5 bytes expected, which leaves a NUL behind them for
    // the string comparison.
    char got[8] = {};
    EXPECT_EQ(read(fds[0], got, sizeof got), 5);
    EXPECT_STREQ(got, "%!PS\n");
    close(fds[0]);
    close(fds[1]);
}

namespace
{
// The points the injector saw, as "point:page" words; a page point adds "s"
// when the parser told of a page setup behind it, "n" when it told of none.
std::string Points(const std::vector<RecordingInjector::Call>& calls)
{
    // A page with a page setup followed by one without reads "1:1s 8:1 1:2n". Points other than a
    // page carry -1 and get no letter.
    std::string text;
    for (const RecordingInjector::Call& call : calls)
    {
        text += (text.empty() ? "" : " ") + std::to_string(call.point) + ":" + std::to_string(call.page);
        if (call.pageSetup >= 0)
            text += call.pageSetup ? "s" : "n";
    }
    return text;
}

// A data section of the bytes, counted.
std::string Counted(const std::string& data)
{
    // The count covers the data alone, not the comment line ahead of it: "abc\n" becomes
    // "%%BeginData: 4 Binary Bytes" on a line of its own, followed by those 4 bytes.
    return "%%BeginData: " + std::to_string(data.size()) + " Binary Bytes\n" + data;
}

// Points: 1 "%%Page:", 8 "%%BeginPageSetup", 11 "%%Trailer", 12 "%%EOF".
TEST(PostscriptParserTest, IncludedDocumentsAndDataSectionsAreNotTheDocuments)
{
    struct Case
    {
        const char* name;
        std::string body;
        const char* points;
        int pages;
    };
    // What is counted is skipped whatever it looks like. Five binary bytes cover "%%EOF" in
    // "%%EOFx", and the "x" behind them is ordinary text again. Two ASCII lines cover "%%EOF" and
    // "%%Page: 8 8"; if CR and LF counted separately, the section would end a line early and page
    // 8 would be taken for a page. Without a usable count the section runs to its end comment.
    // Included documents nest, so the end of b.eps leads back into a.eps, whose own trailer is
    // still skipped.
    const Case kCases[] = {
        {"nested included documents",
         "%%Page: 1 1\n%%BeginDocument: a.eps\n%%Page: 1 1\n%%BeginDocument: b.eps\n%%Page: 1 1\n%%EOF\n"
         "%%EndDocument\n%%Trailer\n%%EOF\n%%EndDocument\n%%Page: 2 2\n%%Trailer\n%%EOF\n",
         "1:1n 1:2n 11:2 12:2", 2},
        {"data counted in bytes",
         "%%Page: 1 1\n%%BeginPageSetup\n" + Counted("%%Page: 5 5\n%%EndDocument\n%%BeginDocument\n%%EOF\n") +
             "%%EndData\n%%Page: 2 2\n%%EOF\n",
         "1:1s 8:1 1:2n 12:2", 2},
        {"binary counted in bytes, not ending a line", "%%BeginBinary: 5\n%%EOFx\n%%EndBinary\n%%Page: 1 1\n", "1:1n",
         1},
        {"lines counted, CR LF counting once",
         "%%BeginData: 2 ASCII Lines\r\n%%EOF\r\n%%Page: 8 8\r\n%%Page: 1 1\r\n%%EndData\r\n", "1:1n", 1},
        {"a long line counts once",
         "%%BeginData: 1 Hex Lines\n" + std::string(1500, 'a') + "%%Page: 9 9\n%%Page: 1 1\n", "1:1n", 1},
        {"no count: up to the end comment", "%%BeginData:\n%%Page: 9 9\n%%EOF\n%%EndData\n%%Page: 1 1\n", "1:1n", 1},
        {"a count that is no number", "%%BeginBinary: many\n%%EOF\n%%EndBinary\n%%Page: 1 1\n%%EOF\n", "1:1n 12:1", 1},
        {"a count too large to read", "%%BeginBinary: 99999999999\n%%EOF\n%%EndBinary\n%%Page: 1 1\n", "1:1n", 1},
        {"a comment not at the start of its line is text",
         " %%BeginDocument\n(%%BeginData: 99) pop\n%%Page: 1 1\n%%EOF\n", "1:1n 12:1", 1},
        {"an end without a beginning", "%%EndDocument\n%%Page: 1 1\n", "1:1n", 1},
    };
    for (const Case& c : kCases)
    {
        std::vector<RecordingInjector::Call> calls;
        const std::string input = "%!PS-Adobe-3.0\n" + c.body;
        const ParserRun run = RunParser(input, {new RecordingInjector(&calls, PSINJECTIONPOINT_NONE, "", "")});
        EXPECT_EQ(Points(calls), c.points) << c.name;
        EXPECT_EQ(run.pages, c.pages) << c.name;
        // Skipped parts are hidden from the injectors only. They are still copied to the output
        // unchanged.
        EXPECT_EQ(run.output, Expected(input, 0)) << c.name;
    }
}

TEST(PostscriptParserTest, APageLineWaitsForItsLeadingCommentsOnly)
{
    struct Case
    {
        const char* name;
        std::string body;
        const char* points;
    };
    // The parser holds a page line back until it knows whether a page setup follows, passing over
    // comments and blank lines. Content, another page, the trailer or the end of the input settles
    // it as "n". So does a run of comments too long to hold: the 70,000-byte line gives "1:1n"
    // although a page setup comes behind it, and 8:1 is still reported afterwards.
    const Case kCases[] = {
        {"a page setup behind page comments", "%%Page: 1 1\n%%PageBoundingBox: 0 0 9 9\n\n%%BeginPageSetup\n",
         "1:1s 8:1"},
        {"CR LF lines", "%%Page: 1 1\r\n%%PageOrientation: Portrait\r\n%%BeginPageSetup\r\n", "1:1s 8:1"},
        {"content comes first", "%%Page: 1 1\n%%PageBoundingBox: 0 0 9 9\nshowpage\n%%BeginPageSetup\n", "1:1n 8:1"},
        {"the next page comes first", "%%Page: 1 1\n%%Page: 2 2\n%%BeginPageSetup\n", "1:1n 1:2s 8:2"},
        {"the trailer comes first", "%%Page: 1 1\n%%Trailer\n", "1:1n 11:1"},
        {"the input ends", "%%Page: 1 1\n%%PageBoundingBox: 0 0 9 9\n", "1:1n"},
        {"more comments than are held", "%%Page: 1 1\n" + std::string(70000, '%') + "\n%%BeginPageSetup\n", "1:1n 8:1"},
    };
    for (const Case& c : kCases)
    {
        std::vector<RecordingInjector::Call> calls;
        const std::string input = "%!PS-Adobe-3.0\n" + c.body;
        const ParserRun run = RunParser(input, {new RecordingInjector(&calls, PSINJECTIONPOINT_NONE, "", "")});
        EXPECT_EQ(Points(calls), c.points) << c.name;
        // Holding lines back must not change them or their order, in the row that overruns the
        // limit as well.
        EXPECT_EQ(run.output, Expected(input, 0)) << c.name;
    }

    // The page's texts stand around its page line, its comments follow them.
    const ParserRun run = RunParser("%!PS\n%%Page: 1 1\n%%PageBoundingBox: 0 0 9 9\nshowpage\n",
                                    {new RecordingInjector(nullptr, PSINJECTIONPOINT_PAGE, "B\n", "A\n")});
    EXPECT_EQ(run.output, std::string(kTestTicket) + "%!PS\n" + kBefore + "B\n" + kBeforeEnd + "%%Page: 1 1\n" +
                              kAfter + "A\n" + kAfterEnd + "%%PageBoundingBox: 0 0 9 9\nshowpage\n");
}

TEST(PostscriptParserTest, WithoutItsOwnEofTheEndTextsCloseTheDocument)
{
    struct Case
    {
        const char* name;
        std::string body;
        bool endTexts;
    };
    const Case kCases[] = {
        {"no end-of-file comment", "%%Page: 1 1\nshowpage\n", true},
        {"its own end-of-file comment", "%%Page: 1 1\nshowpage\n%%EOF\n", false},
        {"only an included document's", "%%BeginDocument\n%%EOF\n%%EndDocument\n", true},
        {"no comments at all", "showpage\n", true},
    };
    for (const Case& c : kCases)
    {
        // The injector also has a text for the end-of-file point. It must not be mistaken for the
        // end text, so only the last bytes of the output are looked at.
        RecordingInjector* injector = new RecordingInjector(nullptr, PSINJECTIONPOINT_EOF, "E\n", "");
        injector->endText = "end\n";
        const std::string input = "%!PS\n" + c.body;
        const ParserRun run = RunParser(input, {injector});
        const std::string endTexts = kBefore + "end\n" + kBeforeEnd;
        // The length is checked first, since the subtraction would wrap around for an output
        // shorter than the end text.
        const bool ends = run.output.size() >= endTexts.size() &&
                          run.output.compare(run.output.size() - endTexts.size(), endTexts.size(), endTexts) == 0;
        EXPECT_EQ(ends, c.endTexts) << c.name << "\n" << run.output;
    }
}

TEST(PostscriptParserTest, ADocumentEndingInsideAnIncludedPartIsWarnedAbout)
{
    struct Case
    {
        const char* body;
        const char* warning;  // null: none
    };
    // The first three rows stop inside something still open: a document without its end, 4 bytes
    // where 100 were announced, and data without a count or an end comment. In the last row the
    // count of 3 is used up by "abc", so the section is over without an end comment and no warning
    // is due.
    const Case kCases[] = {
        {"%%BeginDocument: a.eps\n%%Page: 1 1\n", "the document ends inside 1 included document(s)"},
        {"%%BeginBinary: 100\nabc\n", "the document ends inside a \"%%BeginBinary\" section"},
        {"%%BeginData\nabc\n", "the document ends inside a \"%%BeginData\" section"},
        {"%%BeginDocument\n%%EndDocument\n%%BeginData: 3\nabc%%EOF\n", nullptr},
    };
    for (const Case& c : kCases)
    {
        testing::internal::CaptureStderr();
        RunParser(std::string("%!PS\n") + c.body, {new RecordingInjector(nullptr, PSINJECTIONPOINT_NONE, "", "")});
        const std::string log = testing::internal::GetCapturedStderr();
        ExpectWarning(log, c.warning, c.body);
    }
}

// Converts by answering a prepared PostScript text; records what it got.
class FakeConverter : public IPdfConverter
{
public:
    FakeConverter(std::string postscript, bool starts, bool succeeds)
        : m_postscript(std::move(postscript)), m_starts(starts), m_succeeds(succeeds)
    {
    }
    // Takes in the whole document, the header it is handed and then the rest of the input, before
    // it decides whether to fail. A row whose converter cannot start can therefore still check
    // what it was given.
    int Start(const std::string& header, PostscriptInput& rest) override
    {
        received = header;
        const char* data;
        std::size_t length;
        while (rest.NextBlock(data, length))
            received.append(data, length);
        if (!m_starts)
            return -1;
        m_fd = memfd_create("converted", 0);
        EXPECT_EQ(write(m_fd, m_postscript.data(), m_postscript.size()), static_cast<ssize_t>(m_postscript.size()));
        // Rewound because the parser reads the converted text from this descriptor's current
        // position.
        lseek(m_fd, 0, SEEK_SET);
        return m_fd;
    }
    // Closes the descriptor that Start returned, which this object keeps. It has to cope with a
    // Start that failed, when m_fd is still -1, as it is called in that case too.
    bool Finish() override
    {
        ++finishes;
        if (m_fd >= 0)
            close(m_fd);
        m_fd = -1;
        return m_starts && m_succeeds;
    }

    std::string received;
    int finishes = 0;

private:
    std::string m_postscript;
    bool m_starts;
    bool m_succeeds;
    int m_fd = -1;
};

TEST(PostscriptParserTest, APdfGoesThroughTheConverterAndItsPostscriptThroughTheInjectors)
{
    // The 22 bytes are 5 of junk, 9 of header line, a NUL, a byte of 255 and 6 for "%%EOF" and its
    // line feed. The converter is expected to get the document from byte 5 on, without the junk.
    const std::string pdf = Bytes("junk\n%PDF-1.4\n\x00\xff%%EOF\n", 22);
    const std::string converted = "%!PS-Adobe-3.0\n%%Page: 1 1\nshowpage\n%%EOF\n";
    struct Case
    {
        const char* name;
        std::string input;
        bool starts;
        bool succeeds;
        PostscriptParser::UpdateResult result;
        bool ticket;
        bool asked;  // the converter got the document
    };
    // A converter that cannot start leaves no ticket and no output. One that fails later is only
    // found out by Finish, when the ticket and the converted pages have already been written, so
    // that row expects the failure result together with full output. PostScript input must not
    // reach the converter at all.
    const Case kCases[] = {
        {"converted", pdf, true, true, PostscriptParser::UPDATE_DONE, true, true},
        {"the converter cannot start", pdf, false, true, PostscriptParser::UPDATE_CONVERSION_FAILED, false, true},
        {"the converter fails", pdf, true, false, PostscriptParser::UPDATE_CONVERSION_FAILED, true, true},
        {"PostScript is not converted", converted, true, true, PostscriptParser::UPDATE_DONE, true, false},
    };
    for (const Case& c : kCases)
    {
        FakeConverter converter(converted, c.starts, c.succeeds);
        std::vector<RecordingInjector::Call> calls;
        const ParserRun run =
            RunParser(c.input, {new RecordingInjector(&calls, PSINJECTIONPOINT_PAGE, "", "mark\n")}, &converter);
        EXPECT_EQ(run.result, c.result) << c.name;
        EXPECT_EQ(converter.received, c.asked ? pdf.substr(5) : "") << c.name;
        EXPECT_EQ(converter.finishes, c.asked ? 1 : 0) << c.name;
        if (!c.ticket)
        {
            EXPECT_TRUE(run.ticketKinds.empty()) << c.name;
            EXPECT_EQ(run.output, "") << c.name;
            continue;
        }
        ASSERT_EQ(run.ticketKinds.size(), 1u) << c.name;
        // The ticket is made for what is sent on, so a converted PDF is announced as PostScript.
        EXPECT_EQ(run.ticketKinds[0], Kind::DOCUMENT_POSTSCRIPT) << c.name;
        EXPECT_EQ(run.output, std::string(kTestTicket) + "%!PS-Adobe-3.0\n%%Page: 1 1\n" + kAfter + "mark\n" +
                                  kAfterEnd + "showpage\n%%EOF\n")
            << c.name;
        // These are the points of the converted text. The "%%EOF" inside the PDF's own bytes adds
        // none.
        EXPECT_EQ(Points(calls), "1:1n 12:1") << c.name;
    }
}
}  // namespace
