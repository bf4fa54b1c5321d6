// Second member of the filter's injector chain: draws the job's watermark.
//
// The procedure DrawWaterMark goes into userdict ahead of the prolog (or
// ahead of the first recognised comment after the header comments, when the
// document has no prolog comment), so it exists before any page can call it.
// A background mark is drawn when a marked page starts (every page, or the
// first page only), under the content, and again after every erase of that
// page (a page size the document asks for erases it), from the page device's
// BeginPage procedure; a foreground mark is drawn by a redefinition of
// showpage, over the content. Every call of the procedure first checks that
// it is defined, so a document with unusual comments cannot make the job fail
// with an undefined name.
#pragma once

#include <string>

#include "IDataModel.h"
#include "IPostscriptInject.h"

class InjectorWatermark : public IPostscriptInject
{
public:
    // The settings interface is not owned; it must outlive the injector.
    explicit InjectorWatermark(const IDataModel& dataModel);
    ~InjectorWatermark() override = default;

    // The first call decides, once per job, whether a watermark is on; every
    // call, the deciding one included, answers its own point. At the end of
    // the document a mark that was never placed is logged as a warning.
    InjectData GetInjectString(PSInjectionPointEnum ePoint, int iPage) override;
    std::string InjectAtEndOfInput(int iPage) override;
    void SetPageHasPageSetup(bool bHasPageSetup) override { m_bPageHasPageSetup = bHasPageSetup; }
    void SetNoPageSelected() override { m_bNoPageSelected = true; }

    // Whether the job's settings ask for a watermark (read now).
    bool WatermarkEnabled() const { return ReadSwitches().bEnabled; }

    // The definition of DrawWaterMark for the current settings; empty (and
    // the refusal logged) when the font size is not a whole number of at
    // least 1 or the angle is not a whole number.
    std::string prologCodePS() const;

    // The UTF-8 text as the inside of a PostScript string: parentheses and
    // backslashes escaped, control characters as octal escapes.
    static std::string EscapeForPostscriptString(const std::string& text);

private:
    struct Switches
    {
        bool bEnabled = false;
        bool bForeground = false;
        bool bFirstPageOnly = false;
    };
    Switches ReadSwitches() const;
    // What a point needs written ahead of it so that the procedure (and for
    // a foreground mark the showpage redefinition) exists from there on.
    std::string Definitions(const Switches& switches, bool bProcedure);
    void WarnWhenNotPlaced(const Switches& switches);
    // A background mark for the current page, drawn now and after every
    // erase until it is taken off at the next page line or the end.
    std::string Mark();
    std::string Unmark();

    int m_eState;  // 0 not decided, 1 on, 2 off
    int m_iWatermarkPage;
    bool m_bProcedureWritten;
    bool m_bShowpageWritten;
    bool m_bPageMarked;        // the current page's background mark is on
    bool m_bMarkPending;       // the current page is to be marked once its content can start
    bool m_bPageHasPageSetup;  // of the page whose page line is being answered
    bool m_bMarkPlaced;        // a page call, or the showpage redefinition ahead of the end
    bool m_bEndChecked;
    bool m_bNoPageSelected = false;  // no page prints: the parser says why no mark was placed
    const IDataModel* m_pDataModel;
};
