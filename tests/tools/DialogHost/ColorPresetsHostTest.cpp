// The Color pane and its custom dialog played by the host program on the
// built Dovrin bundle, as the module runs them before any colour set
// has arrived from a printer.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "../../RVX/RVX/CustomColorPreset/BundleCopy.h"
#include "FilterTestSupport.h"
#include "HostRun.h"

namespace {

using namespace hosttest;

// The eleven values the custom dialog edits and the preset.
const char* const kColourKeys[] = {"colorTicket",       "RgbSourceProfile",      "RgbRenderingIntent",
                                   "RgbOverrule",       "CmykSourceProfile",     "CmykRenderingIntent",
                                   "CmykOverrule",      "SpotColourMatching",    "Halftone text",
                                   "Halftone graphics", "ColorMappingGroupName", "colorPreset"};

// The colour values of every "dump model" between two echo marks.
std::map<std::string, std::string> ColourValuesBetween(const std::string& out, const std::string& from,
                                                        const std::string& to) {
  const size_t begin = out.find(from + "\n");
  const size_t end = out.find(to + "\n", begin);
  std::map<std::string, std::string> values;
  if (begin == std::string::npos || end == std::string::npos) return values;
  std::istringstream lines(out.substr(begin, end - begin));
  std::string line;
  while (std::getline(lines, line)) {
    for (const char* key : kColourKeys) {
      const std::string prefix = std::string("model: ") + key + " = ";
      if (line.compare(0, prefix.size(), prefix) == 0) values[key] = line.substr(prefix.size());
    }
  }
  return values;
}

const char kOpen[] = "load\npanes\nshow Color\n";

TEST(ColorPresetsHostTest, WithoutAColourSetThePaneShowsOnlyThePresetViewWithTheCustomEntry) {
  HostRun host;
  const ChildResult run = host.Run(std::string(kOpen) + "dump controls\n");
  ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
  EXPECT_TRUE(Has(run.out, "show: com.vek.rvx.pde.ColorPresetsKind \"Color\"\n")) << run.out;
  EXPECT_TRUE(Has(run.out, "id=colorPresets ")) << run.out;
  EXPECT_TRUE(Has(run.out, "PopUpButton id=colorPresetList frame=")) << run.out;
  EXPECT_TRUE(Has(run.out, "selected=\"Custom\"")) << run.out;
  EXPECT_TRUE(Has(run.out, "Button id=customPreset frame=")) << run.out;
  EXPECT_TRUE(Has(run.out, "title=\"Custom settings\"")) << run.out;
  EXPECT_FALSE(Has(run.out, "colorBarView")) << run.out;
  EXPECT_FALSE(Has(run.out, "infoBarView")) << run.out;
  EXPECT_FALSE(Has(run.out, "[X] ")) << run.out;
}

TEST(ColorPresetsHostTest, CancelInTheCustomDialogRestoresEveryValueAndADefaultColourTicket) {
  HostRun host;
  const ChildResult run = host.Run(
      "setting " + kPrefix + "MacDriverIdentifier Classic64bit\n"
      "setting " + kPrefix + "colorTicket Default\n" + kOpen +
      "echo before\ndump model\necho end\n"
      "click customPreset\n"
      "pick colorTicketMatrix Color\n"
      "pick rgbOverruleMatrix \"Overrule embedded RGB profiles\"\n"
      "pick cmykOverruleMatrix \"Overrule embedded CMYK profiles\"\n"
      "check spotColorCheckbox off\n"
      "echo inside\ndump model\necho end\n"
      "cancel\n"
      "echo after\ndump model\necho end\n"
      "dump controls\n");
  ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
  const auto before = ColourValuesBetween(run.out, "before", "end");
  const auto inside = ColourValuesBetween(run.out.substr(run.out.find("inside\n")), "inside", "end");
  const auto after = ColourValuesBetween(run.out.substr(run.out.find("after\n")), "after", "end");
  ASSERT_EQ(before.count("colorTicket"), 1u) << run.out;
  EXPECT_EQ(before.at("colorTicket"), "Default");
  const std::map<std::string, std::string> changed = {
      {"colorTicket", "Color"}, {"RgbOverrule", "true"}, {"CmykOverrule", "true"}, {"SpotColourMatching", "Off"}};
  for (const auto& entry : changed) {
    ASSERT_EQ(inside.count(entry.first), 1u) << entry.first << "\n" << run.out;
    EXPECT_EQ(inside.at(entry.first), entry.second) << entry.first;
    EXPECT_NE(before.at(entry.first), entry.second) << entry.first;
  }
  EXPECT_EQ(after, before) << run.out;
  EXPECT_TRUE(Has(run.out, "selected=\"Custom\"")) << run.out;
}

TEST(ColorPresetsHostTest, OkWithSettingsEqualToNoPresetSelectsTheCustomEntryAndTheTicketHasThem) {
  // Colour values reach the ticket where the driver settings enable presets.
  BundleCopy copy("Dovrin", {PresetsEnabled()});
  ASSERT_TRUE(copy.ok) << copy.error;
  HostRun host;
  host.bundle = copy.bundle;
  host.ppd = copy.ppd;
  const std::string job = host.Path("job.ps");
  WriteFile(job, SamplePostScript());
  const ChildResult run = host.Run(std::string(kOpen) +
                                   "click customPreset\n"
                                   "pick colorTicketMatrix Color\n"
                                   "pick cmykOverruleMatrix \"Overrule embedded CMYK profiles\"\n"
                                   "ok\n"
                                   "dump model\ndump controls\nsave\n"
                                   "filter cupsfilter " + job + " " + host.Path("out") + "\n");
  ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
  EXPECT_TRUE(Has(run.out, "model: colorPreset = \n")) << run.out;
  EXPECT_TRUE(Has(run.out, "model: colorTicket = Color\n")) << run.out;
  EXPECT_TRUE(Has(run.out, "model: CmykOverrule = true\n")) << run.out;
  EXPECT_TRUE(Has(run.out, "selected=\"Custom\"")) << run.out;
  EXPECT_TRUE(Has(run.out, "filter: exit 0\n")) << run.err;
  std::string ticket, why;
  ASSERT_TRUE(SplitOutput(ReadFile(host.Path("out")), SamplePostScript(), ticket));
  EXPECT_TRUE(IsValidTicket(ticket, why)) << why;
  EXPECT_EQ(TicketValues(ticket, "//j:ColorantControl/@ProcessColorModel"), (std::vector<std::string>{"DeviceCMYK"}));
  EXPECT_EQ(TicketValues(ticket, "//j:ColorSpaceConversionOp[@SourceCS='CMYK']/@Operation"),
            (std::vector<std::string>{"Retag", "Convert"}))
      << ticket;
  // Without a colour set the store's own profiles stay.
  const std::vector<std::string> urls = TicketValues(ticket, "//j:FileSpec[@ResourceUsage='SourceProfile']/@URL");
  ASSERT_EQ(urls.size(), 2u) << ticket;
  EXPECT_NE(urls[0].find("sRGB"), std::string::npos) << urls[0];
  EXPECT_NE(urls[1].find("FOGRA39_Coated"), std::string::npos) << urls[1];
}

}  // namespace
