// A translator with fixed texts and page programmes built from a few steps,
// for the tab caption logic.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "DataDefinitions.h"
#include "MapDataModel.h"
#include "ITranslate.h"

class FixedTranslate : public ITranslate
{
public:
    std::wstring getTranslation(const std::string& id, const std::string&) const override
    {
        static const std::map<std::string, std::wstring> kTexts = {
            {"IDS_CAPTION", L"Caption"},
            {"IDS_LAST_PAGE_V2", L"last page"},
            {"IDS_PROCESS_SHEET_BEFORE", L"sheet before"},
            {"IDS_PROCESS_SHEET_AFTER", L"sheet after"},
        };
        auto it = kTexts.find(id);
        return it == kTexts.end() ? L"[X] " + std::wstring(id.begin(), id.end()) : it->second;
    }
    std::wstring getTranslation(int, const std::string&) const override { return L"[X] "; }
};

struct ProgrammeStep
{
    int process;
    int first, last;
    // "T5": a tab medium of 5 tabs per set (A4 length), "T3" of 3, "" plain.
    std::string media;
};

TLQ550_CMedia MediaNamed(const std::string& name);
// The programme's JSON text as the page programmer logic holds it.
std::wstring ProgrammeJson(const std::vector<ProgrammeStep>& steps);
