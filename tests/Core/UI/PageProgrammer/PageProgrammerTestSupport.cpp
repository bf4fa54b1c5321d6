/*
 * Turns logic state into compact text and runs the small command language used by the tests. The
 * Dump functions each render one aspect as a single line, and RunScript feeds commands to a logic
 * object and compares those lines with the script's expectations. Since the comparison is by exact
 * text, changing a separator or field order here invalidates the expectations in the scripts.
 */
#include "PageProgrammerTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

#include "StringServices.h"

// The name alone decides the properties, so equal names give equal media. T is a tab medium with a
// cycle of 5, C has a cycle of 3, and other names get 1. Seven single-sided pages of T therefore
// leave 3 sheets of the second cycle unused.
TLQ550_CMedia NamedMedia(const std::string& name)
{
    // Widens character by character, which is correct only for plain ASCII names.
    const std::wstring wide(name.begin(), name.end());
    if (name == "T")
        return TLQ550_CMedia(wide, L"", L"", 0, 0, 0, 0, 5, true, false);
    if (name == "C")
        return TLQ550_CMedia(wide, L"", L"", 0, 0, 0, 0, 3, false, false);
    return TLQ550_CMedia(wide, L"", L"", 0, 0, 0, 0, 1, false, false);
}

std::wstring NamedMediaJson(const std::string& name)
{
    TLQ550_CMedia media = NamedMedia(name);
    return stringToWString(media.SerializedString());
}

// Writes steps as "5-9 B 0 2 1": range, medium, process, staple, offset. A trailing "repeat"
// follows when repetition is on.
std::string DumpSteps(const TLQ550_PageProgrammerLogicImpl& logic)
{
    const CDataTypePageProgrammer& program = logic.PageProgram();
    std::ostringstream out;
    for (int i = 0; i < program.getNumberOfSteps(); ++i)
    {
        const SPageProgramStepDataTag& step = program.m_sPageProgram.aPageProgramStepDataVector[i];
        if (i > 0)
            out << " | ";
        // An empty name becomes "-", so a step keeps its number of fields.
        std::string name = stringFromWString(step.mediaId.getName());
        out << step.sRangeMin << "-";
        // The open step stores -1 as its end.
        if (step.sRangeMax == -1)
            out << "open";
        else
            out << step.sRangeMax;
        out << " " << (name.empty() ? "-" : name) << " " << step.eProcess << " " << step.eSubsetStaple << " "
            << step.eOffsetStacked;
    }
    if (logic.IsRepeatPageProgramOn())
        out << " | repeat";
    return out.str();
}

std::string DumpSelection(const TLQ550_PageProgrammerLogicImpl& logic)
{
    std::ostringstream out;
    // A write position above zero means an index has already been written, so it serves both for
    // the separator and for telling an empty selection, shown as "-".
    for (int index : logic.GetSelectedStepIndexes())
        out << (out.tellp() > 0 ? " " : "") << index;
    return out.tellp() > 0 ? out.str() : "-";
}

std::string DumpStates(const TLQ550_PageProgrammerLogicImpl& logic)
{
    const SPageProgrammerStates s = logic.GetPageProgrammerStates();
    // The order fixes the meaning of each digit in the scripts. In "000000000000101" the
    // thirteenth and fifteenth are set: combining and undo are possible, repeat is not.
    const int values[] = {s.iSingleStaple, s.iDoubleStaple, s.iNoStaple,     s.iOffsetStack, s.iNoOffsetStack,
                          s.iSingleSided,  s.iDoubleSided,  s.iForceToFront, s.iForceToBack, s.iSheetBefore,
                          s.iSheetAfter,   s.iDeleteSheets, s.iCombine,      s.iRepeat,      s.iUndo};
    std::string text;
    for (int v : values)
        text += std::to_string(v);
    return text;
}

// Empty fields keep their semicolons, so a row always has six fields. Indentation inside a summary
// is kept and counts in the comparison.
std::string DumpRows(const TLQ550_PageProgrammerLogicImpl& logic)
{
    std::ostringstream out;
    bool first = true;
    for (const SPageProgramReadableStepData& row : logic.GetPageProgramStepsData())
    {
        out << (first ? "" : " | ") << stringFromWString(row.strSetNumber) << ";" << row.iSubsetImage << ";"
            << row.iProcessImage << ";" << stringFromWString(row.strPageSummary) << ";"
            << stringFromWString(row.strPageRange) << ";" << stringFromWString(row.strMediaName);
        first = false;
    }
    return out.str();
}

std::string DumpUsage(const TLQ550_PageProgrammerLogicImpl& logic)
{
    std::ostringstream out;
    bool first = true;
    for (const SCyclicMediaUsageInfo& row : logic.GetCyclicMediaUsageInfo())
    {
        out << (first ? "" : " | ") << stringFromWString(row.strUsage) << ";" << stringFromWString(row.strCycle);
        first = false;
    }
    return out.str();
}

namespace
{
// Reading stops at the end or at the first word that is not a number. A bare "select" gives an
// empty list and so clears the selection.
std::vector<int> Indexes(std::istringstream& in)
{
    std::vector<int> indexes;
    int index = 0;
    while (in >> index)
        indexes.push_back(index);
    return indexes;
}

// Strips leading spaces only; trailing ones stay and would make an expectation fail.
std::string Rest(std::istringstream& in)
{
    std::string rest;
    std::getline(in, rest);
    const std::size_t begin = rest.find_first_not_of(' ');
    return begin == std::string::npos ? std::string() : rest.substr(begin);
}
}  // namespace

// Commands change the logic, "=" lines only look at it, so several expectations can follow one
// command.
void RunScript(TLQ550_PageProgrammerLogicImpl& logic, const std::string& script)
{
    std::istringstream lines(script);
    std::string line;
    std::string lastCommand;
    // Holds the result of the latest command and is reset before each one, so commands without a
    // return code count as 0. The undo text below is different: it lasts until the next undo.
    int rc = 0;
    std::string undoText;
    while (std::getline(lines, line))
    {
        const std::size_t begin = line.find_first_not_of(' ');
        if (begin == std::string::npos)
            continue;
        line = line.substr(begin);
        std::istringstream in(line);
        std::string word;
        in >> word;
        if (word == "=")
        {
            std::string what;
            in >> what;
            const std::string want = Rest(in);
            SCOPED_TRACE("after: " + lastCommand);
            if (what == "rc")
                EXPECT_EQ(std::to_string(rc), want);
            else if (what == "steps")
                EXPECT_EQ(DumpSteps(logic), want);
            else if (what == "sel")
                EXPECT_EQ(DumpSelection(logic), want);
            else if (what == "mode")
                EXPECT_EQ(std::to_string(logic.Mode()), want);
            else if (what == "states")
                EXPECT_EQ(DumpStates(logic), want);
            else if (what == "rows")
                EXPECT_EQ(DumpRows(logic), want);
            else if (what == "usage")
                EXPECT_EQ(DumpUsage(logic), want);
            else if (what == "undo")
                EXPECT_EQ(undoText, want);
            else
                ADD_FAILURE() << "unknown expectation " << what;
            continue;
        }
        lastCommand = line;
        rc = 0;
        if (word == "add" || word == "change")
        {
            std::string rest = Rest(in);
            // The change command names no medium, yet the call needs one. The scripts expect the
            // step to keep its own, as when 5-12 stays B.
            std::string media = "A";
            if (word == "add")
            {
                // Splits at the last space, so range text may itself contain spaces. Without one,
                // the whole text is the medium and the range is empty.
                const std::size_t space = rest.rfind(' ');
                media = rest.substr(space + 1);
                rest = space == std::string::npos ? std::string() : rest.substr(0, space);
            }
            // Two quotes stand for an empty range text, which could not be written otherwise.
            if (rest == "''")
                rest.clear();
            rc = logic.AddModifyPageRanges(stringToWString(rest), NamedMediaJson(media));
        }
        else if (word == "select")
            logic.SetSelectedStepIndexes(Indexes(in));
        else if (word == "dblclick")
        {
            // Mimics a double click: the first selected step becomes the one to change, or -1 if
            // none is, before the mode is switched.
            const std::vector<int> selection = logic.GetSelectedStepIndexes();
            logic.SetLastAddedStepIndex(selection.empty() ? -1 : selection.front());
            logic.SwitchMode(PP_MODE_CHANGE);
        }
        else if (word == "addmode")
            logic.SwitchMode(PP_MODE_ADD);
        else if (word == "staple")
        {
            const std::string kind = Rest(in);
            if (kind == "single")
                logic.SingleStaple();
            else if (kind == "double")
                logic.DoubleStaple();
            else
                logic.RemoveStaple();
        }
        else if (word == "offset")
            logic.OffsetStacked();
        else if (word == "nooffset")
            logic.RemoveOffsetStacked();
        else if (word == "simplex")
            logic.SingleSided();
        else if (word == "duplex")
            logic.DoubleSided();
        else if (word == "front")
            logic.ForceToFront();
        else if (word == "back")
            logic.ForceToBack();
        else if (word == "sheet")
        {
            const std::string kind = Rest(in);
            if (kind == "before")
                rc = logic.AddSheetBefore();
            else if (kind == "after")
                rc = logic.AddSheetAfter();
            else
                logic.DeleteSheet();
        }
        else if (word == "combine")
            logic.CombinePageRanges();
        else if (word == "repeat")
            logic.SetRepeatPageProgram(Rest(in) != "off");
        else if (word == "undo")
            undoText = stringFromWString(logic.Undo());
        else if (word == "reset")
            logic.ResetToDefault();
        else if (word == "media")
            rc = logic.SetSelectedMedia(NamedMediaJson(Rest(in)));
        else
            ADD_FAILURE() << "unknown command " << line;
        std::string reason;
        // Every command is followed by this check, so a script can fail on a damaged programme
        // even where it states no expectation.
        EXPECT_TRUE(TLQ550_PageProgrammerLogicImpl::IsSoundProgram(logic.PageProgram(), reason))
            << line << ": " << reason;
    }
}
