// The media type pane, its temporary media dialog and the page programmer
// played by the host on the built bundles, through save and the filter.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "FilterTestSupport.h"
#include "HostRun.h"

namespace {

using namespace hosttest;

std::string Start(const std::string& preset = std::string()) {
  return "setting " + kPrefix + "EnableSNMP No\n" + preset + "load\npanes\nshow 1\n";
}

// Settings restored at binding, as a saved preset carries them.
std::string Preset(const std::vector<std::pair<std::string, std::string>>& values) {
  std::string script = "setting " + kPrefix + "MacDriverIdentifier Classic64bit\n";
  for (const auto& v : values) script += "setting " + kPrefix + v.first + " " + Quoted(v.second) + "\n";
  return script;
}

// A host run under another locale (HostRun's is "C", which is metric).
ChildResult RunWithLang(HostRun& host, const std::string& script, const std::string& lang) {
  WriteFile(host.Path("script"), script);
  ChildOptions options;
  const std::string home = host.Path("");
  options.env = {"HOME=" + home, "XDG_CACHE_HOME=" + home + "cache", "PATH=/usr/sbin:/usr/bin:/sbin:/bin",
                 "LANG=" + lang};
  options.timeoutSeconds = 120;
  return RunChild({DIALOG_HOST, "--bundle", host.bundle, "--ppd", host.ppd, "--device-uri", host.uri, "--session",
                   host.Path("session"), host.Path("script")},
                  options);
}

// The lines of the output that begin with prefix.
std::vector<std::string> Lines(const std::string& out, const std::string& prefix) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.compare(0, prefix.size(), prefix) == 0) lines.push_back(line);
  return lines;
}

// The value of a "model:" line, or "(none)".
std::string ModelValue(const std::string& out, const std::string& key, size_t occurrence = 0) {
  const std::vector<std::string> lines = Lines(out, "model: " + key + " = ");
  if (lines.size() <= occurrence) return "(none)";
  return lines[occurrence].substr(std::string("model: " + key + " = ").size());
}

// Runs the script, saves, sends the job through cupsfilter; the ticket, or
// empty when any of it failed.
std::string TicketOf(HostRun& host, const std::string& script, ChildResult& run) {
  const std::string job = host.Path("job.ps");
  WriteFile(job, SamplePostScript());
  run = host.Run(script + "save\nfilter cupsfilter " + job + " " + host.Path("out") + "\n");
  std::string ticket;
  if (run.exitStatus != 0 || !Has(run.out, "filter: exit 0\n")) return ticket;
  if (!SplitOutput(ReadFile(host.Path("out")), SamplePostScript(), ticket)) return std::string();
  return ticket;
}

std::string HeavyCard(const std::string& length = "2970") {
  return "click tempMediaButton\ntype mediaNameTextField \"Heavy card\"\ntype mediaWidthTextField 2100\n"
         "type mediaLengthTextField " + length + "\ntype mediaWeightTextField 120\n";
}

TEST(MediaHostTest, ATemporaryMediumBecomesTheCustomMediaLeadsTheCoverPopupsInBoldAndReachesTheTicket) {
  HostRun host;
  ChildResult run;
  const std::string ticket =
      TicketOf(host, Start() + HeavyCard() + "ok\ndump model\ninspect mediaTypeUsedMatrix\ninspect frontCoverMediaPopup\n"
                                             "inspect backCoverMediaPopup\n",
               run);
  ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
  EXPECT_EQ(ModelValue(run.out, "Media type used"), "Custom media");
  EXPECT_TRUE(Has(run.out, "cell 300 *: \"Custom media\"\n")) << run.out;
  const std::vector<std::string> first = Lines(run.out, "item 0");
  ASSERT_EQ(first.size(), 2u) << run.out;
  for (const std::string& item : first) {
    EXPECT_TRUE(Has(item, ": \"Heavy card, ")) << item;
    EXPECT_TRUE(Has(item, " bold=0+10 ")) << item;
    EXPECT_TRUE(Has(item, "\"m_iWeight\" : 120")) << item;
  }
  const std::string stored = ModelValue(run.out, "TempMediaJsonString");
  for (const char* member : {"\"m_iWidth\" : 2100", "\"m_iLength\" : 2970", "\"m_iWeight\" : 120",
                             "\"m_strName\" : \"Heavy card\""})
    EXPECT_TRUE(Has(stored, member)) << member << " in " << stored;
  EXPECT_FALSE(Has(run.out, "[X] ")) << run.out;

  ASSERT_FALSE(ticket.empty()) << run.err;
  std::string why;
  EXPECT_TRUE(IsValidTicket(ticket, why)) << why;
  EXPECT_TRUE(Has(ticket, "DescriptiveName=\"Heavy card\"")) << ticket;
  EXPECT_TRUE(Has(ticket, "Weight=\"120\"")) << ticket;
  EXPECT_TRUE(Has(ticket, "Dimension=\"595.3 841.9\"")) << ticket;
}

TEST(MediaHostTest, TheDialogRefusesLettersAndExtraDigitsAsTheyAreTyped) {
  HostRun host;
  const ChildResult run = host.Run(Start() + "click tempMediaButton\ninspect mainView\ntype mediaWeightTextField 12a0\n"
                                             "inspect mediaWeightTextField\ntype mediaWidthTextField 21000\n"
                                             "inspect mediaWidthTextField\ntype mediaPunchCountTextField \"\"\n"
                                             "inspect mediaPunchCountTextField\ncancel\n");
  ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
  EXPECT_TRUE(Has(run.out, "inspect: mediaWeightTextField title=\"\" value=\"120\"\n")) << run.out;
  EXPECT_TRUE(Has(run.out, "inspect: mediaWidthTextField title=\"\" value=\"2100\"\n")) << run.out;
  EXPECT_TRUE(Has(run.out, "inspect: mediaPunchCountTextField title=\"\" value=\"0\"\n")) << run.out;
  EXPECT_TRUE(Has(run.out, "inspect: window \"Define temporary media\"\n")) << run.out;
  EXPECT_TRUE(Has(run.out, "    TextField id=mediaWidthUnitLabel ")) << run.out;
  EXPECT_FALSE(Has(run.out, "[X] ")) << run.out;
}

TEST(MediaHostTest, ALengthAboveTheEngineMaximumIsClampedOnTheFirstOkAndWrittenOnTheSecond) {
  HostRun host;
  const ChildResult run = host.Run(Start() + "dump model\n" + HeavyCard("9999") +
                                   "ok\ninspect mediaLengthTextField\ndump model\nok\ndump model\n");
  ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
  // Still in the dialog after the first OK, showing the engine's maximum.
  EXPECT_TRUE(Has(run.out, "inspect: mediaLengthTextField title=\"\" value=\"4880\"\n")) << run.out;
  EXPECT_EQ(ModelValue(run.out, "TempMediaJsonString", 1), ModelValue(run.out, "TempMediaJsonString", 0));
  EXPECT_EQ(ModelValue(run.out, "Media type used", 1), "Printer default media");
  EXPECT_TRUE(Has(ModelValue(run.out, "TempMediaJsonString", 2), "\"m_iLength\" : 4880")) << run.out;
  EXPECT_EQ(ModelValue(run.out, "Media type used", 2), "Custom media");
}

TEST(MediaHostTest, AnInchLocaleShowsHundredthsOfAnInchAndCancelKeepsTheStoredMedium) {
  HostRun host;
  const std::string card =
      "{\"m_bIsInsert\":false,\"m_bIsTab\":false,\"m_iCycleLength\":1,\"m_iLength\":2970,\"m_iPunchCount\":0,"
      "\"m_iWeight\":90,\"m_iWidth\":2100,\"m_strColorName\":\"Blue\",\"m_strName\":\"Stored\",\"m_strType\":\"Bond\"}";
  const ChildResult run = RunWithLang(host,
                                      Start(Preset({{"TempMediaJsonString", card}})) +
                                          "dump model\nclick tempMediaButton\ninspect mediaWidthTextField\n"
                                          "inspect mediaWidthUnitLabel\ninspect mediaLengthUnitLabel\n"
                                          "inspect mediaNameTextField\ntype mediaNameTextField Changed\n"
                                          "type mediaWidthTextField 500\ncancel\ndump model\n",
                                      "en_US.UTF-8");
  ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
  EXPECT_TRUE(Has(run.out, "inspect: mediaWidthTextField title=\"\" value=\"827\"\n")) << run.out;
  EXPECT_TRUE(Has(run.out, "inspect: mediaWidthUnitLabel title=\"\" value=\"(0.01 inch)\"\n")) << run.out;
  EXPECT_TRUE(Has(run.out, "inspect: mediaLengthUnitLabel title=\"\" value=\"(0.01 inch)\"\n")) << run.out;
  EXPECT_TRUE(Has(run.out, "inspect: mediaNameTextField title=\"\" value=\"Stored\"\n")) << run.out;
  EXPECT_TRUE(Has(ModelValue(run.out, "TempMediaJsonString", 0), "\"m_strName\" : \"Stored\"")) << run.out;
  EXPECT_EQ(ModelValue(run.out, "TempMediaJsonString", 1), ModelValue(run.out, "TempMediaJsonString", 0));
  EXPECT_EQ(ModelValue(run.out, "Media type used", 1), ModelValue(run.out, "Media type used", 0));
}

TEST(MediaHostTest, TheCoverPreviewAndThePageProgrammerButtonFollowTheCovers) {
  struct Case {
    const char* front;
    const char* back;
    const char* image;
    bool programmerEnabled;
  };
  const Case kCases[] = {
      {"on", "on", "coverfb", false},
      {"on", "off", "coverfr", false},
      {"off", "on", "coverba", false},
      {"off", "off", "coverno", true},
  };
  for (const Case& c : kCases) {
    HostRun host;
    const ChildResult run = host.Run(Start() + "check frontCoverCheckBox " + c.front + "\ncheck backCoverCheckBox " +
                                     c.back + "\ninspect coverPreview\ninspect pageProgrammerButton\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_TRUE(Has(run.out, std::string("image: ") + c.image + " loaded\n")) << c.image << run.out;
    EXPECT_EQ(Has(run.out, "inspect: pageProgrammerButton disabled"), !c.programmerEnabled) << c.image << run.out;
  }
}

TEST(MediaHostTest, AFrontCoverPrintedOnBothSidesReachesTheTicket) {
  HostRun host;
  ChildResult run;
  const std::string ticket = TicketOf(
      host, Start() + "check frontCoverCheckBox on\npick frontPrintOnPopup Both\ndump model\n", run);
  ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
  EXPECT_EQ(ModelValue(run.out, "Front cover enabled"), "Front: Yes");
  EXPECT_EQ(ModelValue(run.out, "Front cover print on"), "Both");
  ASSERT_FALSE(ticket.empty()) << run.err;
  std::string why;
  EXPECT_TRUE(IsValidTicket(ticket, why)) << why;
  for (const char* part : {"<Comment Name=\"vek:Covers\">Front</Comment>",
                           "<LayoutPreparationParams RunIndex=\"0 ~ 1\" Sides=\"TwoSidedFlipY\"/>",
                           "<DigitalPrintingParams RunIndex=\"0 ~ 1\">"})
    EXPECT_TRUE(Has(ticket, part)) << part << "\n" << ticket;
}

TEST(MediaHostTest, ABookletTitlesTheFrontCoverAndHidesTheBackCover) {
  HostRun host;
  const ChildResult run =
      host.Run(Start(Preset({{"Layout", "Booklet"}})) + "dump model\ninspect frontCoverCheckBox\ninspect frontPrintOnPopup\n"
                                                         "inspect backCoverCheckBox\ninspect backCoverMediaPopup\n"
                                                         "inspect backPrintOnPopup\ninspect backPrintOnLabel\n");
  ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
  ASSERT_EQ(ModelValue(run.out, "Layout"), "Booklet") << run.out;
  EXPECT_TRUE(Has(run.out, "inspect: frontCoverCheckBox title=\"Print a cover for the booklet\"")) << run.out;
  EXPECT_TRUE(Has(run.out, "inspect: frontPrintOnPopup disabled")) << run.out;
  EXPECT_TRUE(Has(run.out, "inspect: backCoverCheckBox disabled transparent")) << run.out;
  EXPECT_TRUE(Has(run.out, "inspect: backCoverMediaPopup disabled transparent")) << run.out;
  EXPECT_TRUE(Has(run.out, "inspect: backPrintOnPopup disabled transparent")) << run.out;
  EXPECT_TRUE(Has(run.out, "inspect: backPrintOnLabel hidden")) << run.out;
}

TEST(MediaHostTest, ThePageProgrammerAddsRangesStaplesThemAndTheTicketCarriesThem) {
  HostRun host;
  ChildResult run;
  const std::string ticket = TicketOf(
      host,
      Start() + "dump controls\nclick pageProgrammerButton\ninspect pageProgrammerView\ntype addSpecialPagesTextField 9-5\ninspect addSpecialPagesTextField\n"
                "dump log\ntype addSpecialPagesTextField 3,5-9\ninspect addSpecialPagesTextField\n"
                "pick pageProgrammerTable 3\nclick singleStapleButton\ninspect pageProgrammerTable\n"
                "double-click pageProgrammerTable 3\ninspect addButton\ninspect addSpecialPagesTextField\nok\n"
                "dump model\n",
      run);
  ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
  EXPECT_TRUE(Has(run.out, "inspect: window \"Page programmer\"\n")) << run.out;
  // The invalid range: its alert names the typed text, and the field keeps it.
  EXPECT_TRUE(Has(run.out, "inspect: addSpecialPagesTextField title=\"\" value=\"9-5\"\n")) << run.out;
  EXPECT_TRUE(Has(run.out, "alert: Invalid page range: 9-5\\nEnter a valid page range")) << run.out;
  // A valid range empties the field.
  EXPECT_TRUE(Has(run.out, "inspect: addSpecialPagesTextField title=\"\" value=\"\"\n")) << run.out;
  EXPECT_TRUE(Has(run.out, "row 1: PP_COLUMN_SET=\"\" PP_COLUMN_SUBSET_IMAGE=\"SUBSET_DARK\" "
                           "PP_COLUMN_PROCESS_IMAGE=\"PROCESS_SIMPLEX_SPECIAL\" PP_COLUMN_PAGE_RANGE=\"3/.\" "
                           "PP_COLUMN_MEDIA=\"My media, A4, 100 g/m2, Plain paper, White\"\n"))
      << run.out;
  EXPECT_TRUE(Has(run.out, "row 3 *: PP_COLUMN_SET=\"2\" PP_COLUMN_SUBSET_IMAGE=\"SUBSET_START_LIGHT\" "
                           "PP_COLUMN_PROCESS_IMAGE=\"PROCESS_SIMPLEX_SPECIAL\" PP_COLUMN_PAGE_RANGE=\"5/. - 9/.\""))
      << run.out;
  EXPECT_TRUE(Has(run.out, "    Button id=singleStapleButton ")) << run.out;
  EXPECT_TRUE(Has(run.out, "  View id=coversView ")) << run.out;
  // The double click enters change mode with the step's range.
  EXPECT_TRUE(Has(run.out, "inspect: addButton title=\"Change\"")) << run.out;
  EXPECT_TRUE(Has(run.out, "inspect: addSpecialPagesTextField title=\"\" value=\"5 - 9\"\n")) << run.out;
  EXPECT_FALSE(Has(run.out, "[X] ")) << run.out;

  ASSERT_FALSE(ticket.empty()) << run.err;
  std::string why;
  EXPECT_TRUE(IsValidTicket(ticket, why)) << why;
  for (const char* part : {"<DigitalPrintingParams RunIndex=\"2\">", "<DigitalPrintingParams RunIndex=\"4 ~ 8\">",
                           "<StitchingParams RunIndex=\"4 ~ 8\" StitchType=\"Corner\" NumberOfStitches=\"1\"/>",
                           "DescriptiveName=\"My media\""})
    EXPECT_TRUE(Has(ticket, part)) << part << "\n" << ticket;
}

TEST(MediaHostTest, CaptionsConfirmedFromThePageProgrammerStayWhenThePageProgrammerIsCancelled) {
  HostRun host;
  const ChildResult run = host.Run(
      Start() + "click tempMediaButton\ntype mediaNameTextField Tabs\npick tabSheetType \"Tab sheet\"\n"
                "type mediaCycleLengthTextField 5\nok\ndump model\nclick pageProgrammerButton\n"
                "inspect pageProgrammerMedia\ntype addSpecialPagesTextField 3-4\nclick tabCaptionButton\n"
                "inspect tabCaptionView\n"
                "inspect tabCaptionTable\nclick addButton\ninspect tabCaptionTable\nok\ncancel\ndump model\n");
  ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
  EXPECT_TRUE(Has(run.out, ": \"Tabs, A4, Tab inclusive, Cyclic (5), ") && Has(run.out, " image=tab_inclusive bold=0+4 "))
      << run.out;
  EXPECT_TRUE(Has(run.out, "inspect: window \"Tab caption editor\"\n")) << run.out;
  EXPECT_TRUE(Has(run.out, " id=tabCaptionTable ")) << run.out;
  EXPECT_TRUE(Has(run.out, "row 4: TC_COLUMN_SERIAL_NUMBER=\"5\" TC_COLUMN_CAPTION_TEXT=\"Caption5\"")) << run.out;
  EXPECT_TRUE(Has(ModelValue(run.out, "SerializedTabCaptionDataType", 1), "\"m_iCaptions\" : 5")) << run.out;
  EXPECT_FALSE(Has(ModelValue(run.out, "SerializedTabCaptionDataType", 0), "\"m_iCaptions\" : 5")) << run.out;
  // The programme typed in the cancelled page programmer is not kept.
  EXPECT_EQ(ModelValue(run.out, "PageProgrammerDataTypeJSONString", 1),
            ModelValue(run.out, "PageProgrammerDataTypeJSONString", 0));
  EXPECT_FALSE(Has(run.out, "[X] ")) << run.out;
}

}  // namespace
