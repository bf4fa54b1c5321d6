// A translator with fixed texts and a script driver for the page programmer
// logic.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MapDataModel.h"
#include "ITranslate.h"
#include "TLQ550_PageProgrammerLogicImpl.h"

// The US texts the rows use; any other id gives "[X] " + id.
class FixedTranslate : public ITranslate
{
public:
    std::map<std::string, std::wstring> texts = {
        {"IDS_LAST_PAGE_V2", L"last page"},           {"IDS_PROCESS_SHEET_BEFORE", L"sheet before"},
        {"IDS_PROCESS_SHEET_AFTER", L"sheet after"},  {"IDS_REPEAT_TILL_END", L"Repeat until the end of the document"},
        {"IDS_TABPURGING1", L"%s unused tab sheets"}, {"IDS_TABPURGING2", L"Tab cycle of %d sheets"},
        {"IDS_UNUSED_SHEETS", L"%s unused sheets"},
    };
    std::wstring getTranslation(const std::string& id, const std::string&) const override
    {
        auto it = texts.find(id);
        return it == texts.end() ? L"[X] " + std::wstring(id.begin(), id.end()) : it->second;
    }
    std::wstring getTranslation(int, const std::string&) const override { return L"[X] "; }
};

// Media by one-letter name: "T" is a tab medium with a cycle of 5, "C" a
// plain cyclic medium with a cycle of 3, any other letter a plain medium.
TLQ550_CMedia NamedMedia(const std::string& name);
std::wstring NamedMediaJson(const std::string& name);

// The logic's state in the script's words.
std::string DumpSteps(const TLQ550_PageProgrammerLogicImpl& logic);
std::string DumpSelection(const TLQ550_PageProgrammerLogicImpl& logic);
std::string DumpStates(const TLQ550_PageProgrammerLogicImpl& logic);
std::string DumpRows(const TLQ550_PageProgrammerLogicImpl& logic);
std::string DumpUsage(const TLQ550_PageProgrammerLogicImpl& logic);

// Runs a script line by line; lines starting with "=" hold expectations
// ("= rc N", "= steps ...", "= sel ...", "= mode N", "= states ...",
// "= rows ...", "= usage ...", "= undo TEXT"), checked against the state after
// the previous command. Failures are reported through gtest.
void RunScript(TLQ550_PageProgrammerLogicImpl& logic, const std::string& script);
