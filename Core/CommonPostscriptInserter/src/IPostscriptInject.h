// The injector interface of the PostScript parser: for every structuring
// comment the parser recognises, each injector may add PostScript ahead of
// and behind that line.
#pragma once

#include <functional>
#include <string>

// The structuring comment a line was recognised as; 3 is not used.
enum PSInjectionPointEnum : int
{
    PSINJECTIONPOINT_NONE = 0,
    PSINJECTIONPOINT_PAGE = 1,            // "%%Page:"
    PSINJECTIONPOINT_BEGINPROLOG = 2,     // "%%BeginProlog"
    PSINJECTIONPOINT_ENDPROLOG = 4,       // "%%EndProlog"
    PSINJECTIONPOINT_ENDCOMMENTS = 5,     // "%%EndComments"
    PSINJECTIONPOINT_BEGINSETUP = 6,      // "%%BeginSetup"
    PSINJECTIONPOINT_ENDSETUP = 7,        // "%%EndSetup"
    PSINJECTIONPOINT_BEGINPAGESETUP = 8,  // "%%BeginPageSetup"
    PSINJECTIONPOINT_ENDPAGESETUP = 9,    // "%%EndPageSetup"
    PSINJECTIONPOINT_PAGETRAILER = 10,    // "%%PageTrailer"
    PSINJECTIONPOINT_TRAILER = 11,        // "%%Trailer"
    PSINJECTIONPOINT_EOF = 12             // "%%EOF"
};

// An injector's answer for one point. Empty means nothing to write; a text
// is written up to its first NUL and must end with its own line end.
struct InjectData
{
    std::string m_strBefore;
    std::string m_strAfter;
};

// Takes the leading part of a before text while the rest is still being made.
using InjectTextWriter = std::function<void(const std::string&)>;

class IPostscriptInject
{
public:
    virtual ~IPostscriptInject() = default;
    // page is the parser's count of "%%Page:" lines so far, the current
    // line included.
    virtual InjectData GetInjectString(PSInjectionPointEnum ePoint, int iPage) = 0;
    // Called ahead of every "%%Page:" point: whether the page's leading
    // comments hold a "%%BeginPageSetup". A page without one gets no
    // page-setup point, so what belongs there goes with its page line.
    virtual void SetPageHasPageSetup(bool /*bHasPageSetup*/) {}
    // Called ahead of the end points when the job's page selection left out
    // every page of a document that has pages: the parser says so once, so
    // what could not be placed for want of a page needs no word of its own.
    virtual void SetNoPageSelected() {}
    // The input ended without a "%%EOF" line of the document's own: the text
    // that would have gone ahead of it, written at the very end.
    virtual std::string InjectAtEndOfInput(int /*iPage*/) { return std::string(); }
    // Set only while the parser asks this injector for a point: the leading
    // parts of the before text may go to writer as they are made, and are
    // written at once, in order, ahead of the returned text and in the same
    // frame, so that a text of thousands of sheets is never held whole. Null
    // otherwise: the whole text is returned.
    virtual void SetBeforeWriter(const InjectTextWriter* /*writer*/) {}
};
