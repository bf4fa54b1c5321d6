// A page programme from the dialog's logic to the printer: edited and
// committed through the page programmer logic into the store of a built
// bundle, saved as a preset by the data-model bridge, and printed with those
// options by the filter under the real cupsfilter.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <unistd.h>

#include "DataTypesMedia.h"
#include "FilterTestSupport.h"
#include "ITranslate.h"
#include "MacDataModelInterface.h"
#include "StringServices.h"
#include "SystemUtils.h"
#include "TLQ550_PageProgrammerLogicImpl.h"
#include "TempFolder.h"

namespace
{
// Rows are not looked at here: every text is a missing one.
class NoTexts : public ITranslate
{
public:
    std::wstring getTranslation(const std::string& id, const std::string&) const override
    {
        return L"[X] " + stringToWString(id);
    }
    std::wstring getTranslation(int, const std::string&) const override { return L"[X] "; }
};

struct Programme
{
    // What the dialog did.
    std::vector<std::pair<std::wstring, const TLQ550_CMedia*>> ranges;
    std::vector<int> stapledSteps;  // single staples
    std::vector<int> doubleStapledSteps;
    std::vector<int> duplexSteps;
};

// The preset the bridge saves after the logic committed the programme.
PlatformDictionary CommitAndSavePreset(const Programme& p, bool& committed, std::vector<int>& codes)
{
    MacDataModelInterface bridge(ModelNameOf("Dovrin"), BundleOf("Dovrin"));
    NoTexts texts;
    TLQ550_PageProgrammerLogicImpl logic(*bridge.getDataModelInterfacePointer(), texts, L"simplex");
    for (const auto& range : p.ranges)
        codes.push_back(
            logic.AddModifyPageRanges(range.first, stringToWString(TLQ550_CMedia(*range.second).SerializedString())));
    for (int step : p.stapledSteps)
    {
        logic.SetSelectedStepIndexes({step});
        logic.SingleStaple();
    }
    for (int step : p.doubleStapledSteps)
    {
        logic.SetSelectedStepIndexes({step});
        logic.DoubleStaple();
    }
    for (int step : p.duplexSteps)
    {
        logic.SetSelectedStepIndexes({step});
        logic.DoubleSided();
    }
    committed = logic.CommitSettingsToDataModel();
    return bridge.TryGetSettingsForPreset();
}

// The preset's values as the job options the dialog hands to CUPS.
std::vector<std::string> JobOptions(const PlatformDictionary& preset)
{
    std::vector<std::string> options;
    for (const auto& entry : preset.entries())
    {
        std::string value;
        if (preset.TryGetString(entry.first, value))
        {
            // Quoted as CUPS option syntax asks for blanks and quotes.
            std::string quoted = "'";
            for (char c : value)
            {
                if (c == '\'' || c == '\\')
                    quoted += '\\';
                quoted += c;
            }
            options.push_back(MacDataModelInterface::GetFQDNForKey(entry.first) + "=" + quoted + "'");
        }
    }
    return options;
}

std::string Attribute(const std::string& ticket, const std::string& xpath)
{
    const std::vector<std::string> values = TicketValues(ticket, xpath);
    if (values.empty())
        return "(none)";
    return values.size() == 1 ? values[0] : "(several)";
}

// Pages 1-2 on cover board, 3-5 on plain paper and two-sided, the rest as
// the job; the staples of the second set decide the job's binding.
TEST(PageProgrammeJobTest, ACommittedProgrammeReachesTheTicketThroughThePreset)
{
    const TLQ550_CMedia plain(L"Plain", L"Plain", L"White", 2100, 2970, 80, 0, 1, false, false);
    const TLQ550_CMedia board(L"Cover board", L"Coated", L"Blue", 2100, 2970, 250, 0, 1, false, false);
    enum Staple
    {
        NONE,
        SINGLE,
        DOUBLE
    };
    struct Case
    {
        Staple staple;
        const char* binding;
        const char* stitchType;  // of pages 3-5
        const char* stitches;
    };
    const Case kCases[] = {
        {SINGLE, "StapleTopLeft", "Corner", "1"},
        {DOUBLE, "StapleDualLeft", "Side", "2"},
        {NONE, "StapleOff", "(none)", "(none)"},
    };
    for (const Case& c : kCases)
    {
        Programme p;
        p.ranges = {{L"1-2", &board}, {L"3-5", &plain}};
        if (c.staple == SINGLE)
            p.stapledSteps = {1};
        if (c.staple == DOUBLE)
            p.doubleStapledSteps = {1};
        p.duplexSteps = {1};
        bool committed = false;
        std::vector<int> codes;
        const PlatformDictionary preset = CommitAndSavePreset(p, committed, codes);
        EXPECT_TRUE(committed) << c.binding;
        EXPECT_EQ(codes, (std::vector<int>{0, 0}));
        std::string binding;
        EXPECT_TRUE(preset.TryGetString("Binding", binding));
        EXPECT_EQ(binding, c.binding);
        std::string compressed;
        ASSERT_TRUE(preset.TryGetString("PageProgrammerDataTypeJSONString", compressed));
        EXPECT_EQ(compressed.find('{'), std::string::npos) << "not compressed: " << compressed.substr(0, 80);

        // In the build tree: cupsfilter refuses a job below a folder others may write.
        const std::string job = std::string(OSPREL_BINARY_DIR) + "/pp-job-" + std::to_string(getpid()) + ".ps";
        WriteFile(job, SamplePostScript());
        const ChildResult run = RunCupsfilter("Dovrin", JobOptions(preset), job);
        std::remove(job.c_str());
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        std::string ticket;
        ASSERT_TRUE(SplitOutput(run.out, SamplePostScript(), ticket)) << c.binding;
        std::string why;
        EXPECT_TRUE(IsValidTicket(ticket, why)) << why;

        const std::string printing = "//j:DigitalPrintingParams/j:DigitalPrintingParams";
        EXPECT_EQ(TicketValues(ticket, printing + "/@RunIndex"),
                  (std::vector<std::string>{"0 ~ 1", "2 ~ 4", "5 ~ -1"}));
        for (const auto& part : {std::make_pair("0 ~ 1", "Cover board"), std::make_pair("2 ~ 4", "Plain")})
        {
            const std::string media = Attribute(ticket, printing + "[@RunIndex='" + part.first + "']/j:MediaRef/@rRef");
            EXPECT_EQ(Attribute(ticket, "//j:Media[@ID='" + media + "']/@DescriptiveName"), part.second) << part.first;
        }
        EXPECT_EQ(Attribute(ticket, "//j:Media[@DescriptiveName='Cover board']/@Weight"), "250");
        EXPECT_EQ(Attribute(ticket, "//j:Media[@DescriptiveName='Cover board']/@vek:CustomMediaType"), "Coated");
        EXPECT_EQ(Attribute(ticket, printing + "[@RunIndex='5 ~ -1']/j:MediaRef/@rRef"), "(none)");

        const std::string sides = "//j:LayoutPreparationParams/j:LayoutPreparationParams";
        EXPECT_EQ(Attribute(ticket, sides + "[@RunIndex='0 ~ 1']/@Sides"), "OneSidedFront");
        EXPECT_EQ(Attribute(ticket, sides + "[@RunIndex='2 ~ 4']/@Sides"), "TwoSidedFlipY");

        const std::string stitching = "//j:StitchingParams/j:StitchingParams[@RunIndex='2 ~ 4']";
        EXPECT_EQ(Attribute(ticket, stitching + "/@StitchType"), c.stitchType) << c.binding;
        EXPECT_EQ(Attribute(ticket, stitching + "/@NumberOfStitches"), c.stitches) << c.binding;
        if (HasFailure())
            std::cout << ticket << std::endl;
    }
}
}  // namespace
