// Colour, screening, rendering, digital printing, mailbox, cover application
// and gathering parameters, and numbers under a user locale.
#include <clocale>
#include <locale>
#include <memory>

#include "StringServices.h"
#include "TicketTestSupport.h"

namespace
{
using Names = std::vector<std::string>;

class TicketColourAndPrintTest : public TicketTest
{
protected:
    void SetUp() override
    {
        TicketTest::SetUp();
        PlainSettings();
    }

    // Turning presets on does more than add a preset name: the tests below expect colour
    // correction parameters, tagging and conversion operations, and a Trapping process from it.
    void Presets(bool enabled)
    {
        CDataTypeEnableColourPreSets presets;
        presets.m_bEnabled = enabled ? 1 : 0;
        Put(DT_ENABLE_COLOUR_PRE_SETS, presets);
    }

    // Brightness or contrast in tenths as the items hold them, -1000 for the
    // default. The keys take whole steps of ten; values between them come
    // from colour presets and are staged as records.
    void Adjustment(const std::string& modeKey, const wchar_t* defaultText, const wchar_t* customText,
                    const std::string& valueKey, int tenths)
    {
        // This test must come first. -1000 is also a multiple of ten and would otherwise be
        // written as a custom value of -100.
        if (tenths == -1000)
        {
            Keys({{modeKey, defaultText}});
        }
        else if (tenths % 10 == 0)
        {
            // The key holds whole steps, so 20 tenths are written as "2" and -100 as "-10".
            Keys({{modeKey, customText}, {valueKey, stringToWString(std::to_string(tenths / 10))}});
        }
        else if (modeKey == "Brightness")
        {
            // The remainder keeps its sign in C++, -25 % 10 being -5, so negative values between
            // the steps arrive here as well.
            CDataTypeBrightness brightness;
            brightness.m_bDefault = 0;
            brightness.m_iValue = tenths;
            Put(DT_BRIGHTNESS, brightness);
        }
        else
        {
            // Any mode key other than "Brightness" ends up here, so callers must pass one of the
            // two names exactly.
            CDataTypeContrast contrast;
            contrast.m_bDefault = 0;
            contrast.m_iValue = tenths;
            Put(DT_CONTRAST, contrast);
        }
    }
};

TEST_P(TicketColourAndPrintTest, ScreeningPerHalftoneMode)
{
    using H = TLQ550_CDataTypeHalftone;
    struct Case
    {
        int mode;  // the printer's, staged as a record
        Writes screens;
        bool present;
        // Attribute names of all selectors in document order, one selector after the other; the
        // values below run parallel to them.
        Names selectorAttributes;
        Names values;
    };
    // Modes 0 to 2 write no screening, and neither does the printer default in mode 4. Mode 5 sets
    // text and graphics apart: equal choices share one selector for "All", different ones give
    // two, graphics first. In the last row very fine graphics become ErrorDiffusion and coarse
    // text becomes Gradation.
    const Case kCases[] = {
        // clang-format off
        {0, {{"Halftone", L"HalftonePro125lpi92values"}}, false, {}, {}},
        {1, {{"Halftone", L"Halftone3Coarse"}}, false, {}, {}},
        {2, {{"Halftone", L"Halftone5Coarse"}}, false, {}, {}},
        {4, {{"Halftone", L"Halftone125lpi"}}, true, {"Frequency", "ScreeningType"}, {"125", "AM"}},
        {4, {{"Halftone", L"HalftonePrinterDefault"}}, false, {}, {}},
        {3, {{"Halftone", L"Halftone200lpiLines"}}, true, {"Frequency", "ScreeningType", "SpotFunction"},
         {"200", "AM", "Line"}},
        {3, {{"Halftone", L"Halftone200lpiDots"}}, true, {"Frequency", "ScreeningType", "SpotFunction"},
         {"200", "AM", "SimpleDot"}},
        {3, {{"Halftone", L"Halftone125lpiDots"}}, true, {"Frequency", "ScreeningType", "SpotFunction"},
         {"125", "AM", "SimpleDot"}},
        {5, {{"Halftone text", L"HalftoneFine"}, {"Halftone graphics", L"HalftoneFine"}}, true,
         {"ScreeningFamily", "SourceObjects"}, {"Resolution", "All"}},
        {5, {{"Halftone text", L"HalftoneCoarse"}, {"Halftone graphics", L"HalftoneVeryFine"}}, true,
         {"ScreeningFamily", "SourceObjects", "ScreeningFamily", "SourceObjects"},
         {"ErrorDiffusion", "ImagePhotographic ImageScreenShot LineArt SmoothShades", "Gradation", "Text"}},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(std::to_string(c.mode) + "/" + stringFromWString(c.screens.back().second));
        H halftone;
        halftone.m_eHalftoneMode = static_cast<H::EHalftoneMode>(c.mode);
        Put(DT_HALFTONE, halftone);
        Keys(c.screens);
        std::unique_ptr<TicketDocument> doc = Generate();
        // The resource and its link carry the same ID and must appear or be missing together, or
        // the link would point at nothing.
        EXPECT_EQ(doc->Count("//j:ResourcePool/j:ScreeningParams[@Status='Incomplete' and @ID='ProcessID_4']"),
                  c.present ? 1 : 0);
        EXPECT_EQ(doc->Count("//j:ScreeningParamsLink[@rRef='ProcessID_4']"), c.present ? 1 : 0);
        EXPECT_EQ(doc->AttributeNames("//j:ScreeningParams/j:ScreenSelector"), c.selectorAttributes);
        EXPECT_EQ(doc->Values("//j:ScreeningParams/j:ScreenSelector/@*"), c.values);
        if (c.present)
        {
            // Tells the number of selectors from the number of values: the row with two selectors
            // has two attributes on each, so four values, while a single selector has two or
            // three.
            EXPECT_EQ(doc->Count("//j:ScreeningParams/j:ScreenSelector"), c.values.size() == 4 ? 2 : 1);
        }
    }
}

TEST_P(TicketColourAndPrintTest, ColourCorrectionWithPresetsAndBrightness)
{
    struct Case
    {
        const char* what;
        bool presets;
        bool brightnessContrast;
        int brightness;  // -1000: default
        int contrast;
        int spotMatching;
        bool present;
        Names attributes;
        int ops;
        const char* lightness;
        const char* contrastText;
    };
    const int kDefault = -1000;
    // Values are rounded to whole tens with halves going up: -25 becomes -20, 35 becomes 40 and -5
    // becomes 0. They are also held within limits, so a brightness of -100 ends at -30 and
    // contrasts of -10 and 100 end at 0 and 40. In "all off" the values of 20 are ignored because
    // the switch is off. With both at their defaults no operation is written, unless presets
    // create the parameters anyway; then it is there without attributes.
    const Case kCases[] = {
        // clang-format off
        {"all off", false, false, 20, 20, 0, false, {}, 0, "<none>", "<none>"},
        {"both at defaults", false, true, kDefault, kDefault, 0, false, {}, 0, "<none>", "<none>"},
        {"brightness 20", false, true, 20, kDefault, 0, true, {"Class", "Status", "ID"}, 1, "20", "<none>"},
        {"presets only", true, false, 20, 20, 1, true,
         {"Class", "Status", "ID", "vek:MappingSelection", "vek:ColorPresetName"}, 0, "<none>", "<none>"},
        {"presets, empty op", true, true, kDefault, kDefault, 0, true,
         {"Class", "Status", "ID", "vek:MappingSelection", "vek:ColorPresetName"}, 1, "<none>", "<none>"},
        {"rounding -25 and 35", false, true, -25, 35, 0, true, {"Class", "Status", "ID"}, 1, "-20", "40"},
        {"limits", false, true, -100, -10, 0, true, {"Class", "Status", "ID"}, 1, "-30", "0"},
        {"halves go up", false, true, 15, 4, 0, true, {"Class", "Status", "ID"}, 1, "20", "0"},
        {"-5 and 100", false, true, -5, 100, 0, true, {"Class", "Status", "ID"}, 1, "0", "40"},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        Presets(c.presets);
        CDataTypeEnableBrightnessContrast switchRecord;
        switchRecord.m_bEnabled = c.brightnessContrast;
        Put(DT_ENABLE_BRIGHTNESS_CONTRAST, switchRecord);
        Adjustment("Brightness", L"BrightnessDefault", L"BrightnessCustom", "BrightnessValue", c.brightness);
        Adjustment("Contrast", L"ContrastDefault", L"ContrastCustom", "ContrastValue", c.contrast);
        // Zero stands for matching switched on, which must later read UseLocalPrinterValues; any
        // other number switches it off and reads UsePDLValues.
        Keys({{"SpotColourMatching", c.spotMatching == 0 ? L"On" : L"Off"}});

        std::unique_ptr<TicketDocument> doc = Generate();
        EXPECT_EQ(doc->Count("//j:ColorCorrectionParams"), c.present ? 1 : 0);
        EXPECT_EQ(doc->AttributeNames("//j:ColorCorrectionParams"), c.attributes);
        EXPECT_EQ(doc->Count("//j:ColorCorrectionParams/j:ColorCorrectionOp"), c.ops);
        EXPECT_EQ(doc->Value("//j:ColorCorrectionOp/@AdjustLightness"), c.lightness);
        EXPECT_EQ(doc->Value("//j:ColorCorrectionOp/@AdjustContrast"), c.contrastText);
        if (c.present)
        {
            const std::string index = doc->Value("//j:ColorCorrectionParams/@ID").substr(10);
            EXPECT_EQ(doc->Count("//j:ResourcePool/j:Component[@ID='Product_" + index +
                                 "' and @ComponentType='PartialProduct']"),
                      1);
            // The two names are searched as one text, which also proves that ColorCorrection
            // directly follows Rendering.
            EXPECT_NE(doc->Value("/j:JDF/@Types").find("Rendering ColorCorrection"), std::string::npos);
        }
        if (c.presets)
        {
            EXPECT_EQ(doc->Value("//j:ColorCorrectionParams/@vek:MappingSelection"),
                      c.spotMatching == 0 ? "UseLocalPrinterValues" : "UsePDLValues");
        }
    }
}

TEST_P(TicketColourAndPrintTest, ColourSpaceConversionWithAndWithoutProfiles)
{
    struct Op
    {
        const char* source;
        const char* operation;
        const char* url;
        const char* intent;
    };
    struct Case
    {
        const char* what;
        bool presets;
        const wchar_t* management;
        const wchar_t* group;
        const wchar_t* spotMatching;
        const wchar_t* rgb;
        const wchar_t* rgbOverrule;
        const wchar_t* cmyk;
        const wchar_t* cmykOverrule;
        const wchar_t* cmykIntent;
        bool present;
        // Expected GeneralID entries in document order, each joined as usage=value.
        Names generalIds;
        std::vector<Op> ops;
    };
    // Without presets the element appears just for colour management "On" or "Off", and then
    // without operations. A mapping group is written when it is not "None" and spot colour
    // matching is on. With presets each colour space is tagged and then converted, RGB before
    // CMYK. The profile "None" drops the conversion, overruling turns Tag into Retag, and both
    // together give Untag. The intent key affects CMYK, while RGB stays at Perceptual. Letters
    // outside ASCII are encoded by their UTF-8 bytes, so é becomes %C3%A9.
    const Case kCases[] = {
        // clang-format off
        {"off", false, L"Default", L"None", L"On", L"sRGB", L"false", L"FOGRA39_Coated", L"false", L"Perceptual", false, {}, {}},
        {"enhanced rendering off", false, L"Off", L"None", L"On", L"sRGB", L"false", L"FOGRA39_Coated", L"false", L"Perceptual", true,
         {"vek:EnhancedColorRendering=Off"}, {}},
        {"enhanced rendering on and a mapping group", false, L"On", L"Group A", L"On", L"sRGB", L"false", L"FOGRA39_Coated", L"false", L"Perceptual", true,
         {"vek:EnhancedColorRendering=On", "vek:ColorMappingGroup=Group A"}, {}},
        {"mapping group with matching off", false, L"On", L"Group A", L"Off", L"sRGB", L"false", L"FOGRA39_Coated", L"false", L"Perceptual", true,
         {"vek:EnhancedColorRendering=On"}, {}},
        {"default workflow", true, L"Default", L"None", L"On", L"sRGB", L"false", L"FOGRA39_Coated", L"false", L"Perceptual", true, {},
         {{"RGB", "Tag", "urn:icc:sRGB", ""}, {"RGB", "Convert", "", "Perceptual"},
          {"CMYK", "Tag", "urn:icc:FOGRA39_Coated", ""}, {"CMYK", "Convert", "", "Perceptual"}}},
        {"no RGB profile", true, L"Default", L"None", L"On", L"None", L"false", L"FOGRA39_Coated", L"false", L"Perceptual", true, {},
         {{"RGB", "Tag", "urn:icc:None", ""}, {"CMYK", "Tag", "urn:icc:FOGRA39_Coated", ""},
          {"CMYK", "Convert", "", "Perceptual"}}},
        {"untag RGB, retag CMYK absolute", true, L"Default", L"None", L"On", L"None", L"true", L"Press", L"true", L"Absolute", true, {},
         {{"RGB", "Untag", "", ""}, {"CMYK", "Retag", "urn:icc:Press", ""}, {"CMYK", "Convert", "", "AbsoluteColorimetric"}}},
        // Names become valid URIs: blanks, "#", "%" and other scripts are percent-encoded.
        {"profile names are encoded", true, L"Default", L"None", L"On", L"My Profile #1", L"false", L"100% \x00e9t\x00e9", L"false", L"Relative", true, {},
         {{"RGB", "Tag", "urn:icc:My%20Profile%20%231", ""}, {"RGB", "Convert", "", "Perceptual"},
          {"CMYK", "Tag", "urn:icc:100%25%20%C3%A9t%C3%A9", ""}, {"CMYK", "Convert", "", "RelativeColorimetric"}}},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        Presets(c.presets);
        Keys({{"Colour management", c.management},
              {"ColorMappingGroupName", c.group},
              {"SpotColourMatching", c.spotMatching},
              {"RgbSourceProfile", c.rgb},
              {"RgbOverrule", c.rgbOverrule},
              {"CmykSourceProfile", c.cmyk},
              {"CmykOverrule", c.cmykOverrule},
              {"CmykRenderingIntent", c.cmykIntent}});

        std::unique_ptr<TicketDocument> doc = Generate();
        const std::string params = "//j:ColorSpaceConversionParams";
        ASSERT_EQ(doc->Count(params), c.present ? 1 : 0);
        // The queries below need the element, so a row without one ends here.
        if (!c.present)
            continue;
        // Unlike the colour correction parameters, this element carries neither Class nor Status.
        EXPECT_EQ(doc->AttributeNames(params), Names{"ID"});
        Names generalIds;
        const Names usages = doc->Values(params + "/j:GeneralID/@IDUsage");
        const Names values = doc->Values(params + "/j:GeneralID/@IDValue");
        // Usages and values are paired by position. Stopping at the shorter list avoids reading
        // past its end if an entry lacks one of them; the comparison below then shows the
        // difference.
        for (std::size_t k = 0; k < usages.size() && k < values.size(); ++k)
            generalIds.push_back(usages[k] + "=" + values[k]);
        EXPECT_EQ(generalIds, c.generalIds);
        // The loop visits just the expected operations, so this count is what catches a surplus
        // one, and a missing one stops the test here.
        ASSERT_EQ(doc->Count(params + "/j:ColorSpaceConversionOp"), static_cast<int>(c.ops.size()));
        for (std::size_t k = 0; k < c.ops.size(); ++k)
        {
            // XPath positions start at 1, hence k + 1. Addressing by position also checks the
            // order of the operations.
            const std::string op = params + "/j:ColorSpaceConversionOp[" + std::to_string(k + 1) + "]";
            EXPECT_EQ(doc->Value(op + "/@SourceCS"), c.ops[k].source);
            EXPECT_EQ(doc->Value(op + "/@Operation"), c.ops[k].operation);
            EXPECT_EQ(doc->Value(op + "/j:FileSpec/@URL"), *c.ops[k].url ? c.ops[k].url : "<none>");
            EXPECT_EQ(doc->Value(op + "/@RenderingIntent"), *c.ops[k].intent ? c.ops[k].intent : "<none>");
        }
    }
}

TEST_P(TicketColourAndPrintTest, ColorantControlAndTrapping)
{
    struct Case
    {
        // Index into kTickets below: 0 black and white, 1 colour, 2 default.
        int colorTicket;
        bool presets;
        int slimText;
        const char* model;
        const char* noOp;
    };
    // The default ticket writes no ColorantControl. Trapping details need presets, and NoOp is the
    // reverse of slim text: 0 gives "true" and 1 gives "false". The first row has slim text on but
    // no presets, so nothing is written for it.
    const Case kCases[] = {
        {2, false, 1, "<none>", "<none>"},
        {1, false, 0, "DeviceCMYK", "<none>"},
        {0, true, 0, "DeviceGray", "true"},
        {2, true, 1, "<none>", "false"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.colorTicket);
        const wchar_t* const kTickets[] = {L"BlackAndWhite", L"Color", L"Default"};
        Keys({{"colorTicket", kTickets[c.colorTicket]}});
        Presets(c.presets);
        // Slim text has no key of its own.
        CDataTypeSlimText slim;
        slim.m_bSlimText = c.slimText;
        Put(DT_SLIM_TEXT, slim);
        std::unique_ptr<TicketDocument> doc = Generate();
        EXPECT_EQ(doc->Value("//j:ColorantControl/@ProcessColorModel"), c.model);
        // A process colour model and its ColorantControl element come as a pair, so the expected
        // count follows from the model text.
        const bool control = std::string(c.model) != "<none>";
        EXPECT_EQ(doc->Count("//j:ColorantControl[@ID='CCID' and @SettingsPolicy='MustHonor']"), control ? 1 : 0);
        EXPECT_EQ(doc->Count("//j:ColorantControlLink[@rRef='CCID']"), control ? 1 : 0);
        EXPECT_EQ(doc->Value("//j:TrappingDetails/@NoOp"), c.noOp);
        // Compares two truth values, so the row fails both when Trapping is missing with presets
        // and when it is listed without them.
        EXPECT_EQ(doc->Value("/j:JDF/@Types").find("Trapping") != std::string::npos, c.presets);
    }
}

TEST_P(TicketColourAndPrintTest, InterpretingAndRendering)
{
    struct Case
    {
        // The four numbers are indexes into the text tables inside the loop, where 0 is "Default"
        // in each.
        int lineWidth;
        int fattening;
        int resolution;
        int smoothing;
        Names interpreting;
        Names rendering;
        Names objectResolution;
    };
    // The attributes written when nothing is adjusted. Further ones are expected at fixed places,
    // before Status, because the names are compared in document order.
    const Names kBare = {"ID", "Class", "Status"};
    // Default writes nothing, whereas Off is written like any other choice: row two has fattening
    // "Off" and still expects the attribute. In the last row smoothing "Off" gives "None" ahead of
    // the resolution "600 2400".
    const Case kCases[] = {
        // clang-format off
        {0, 0, 0, 0, kBare, kBare, {}},
        {3, 2, 4, 0, {"ID", "Class", "vek:MinLineWidthAdjustment", "Status"},
         {"ID", "Class", "vek:LineTextFatteningAdjustment", "Status"}, {"1200 1200"}},
        {0, 0, 0, 1, kBare, kBare, {"AntiAlias"}},
        {0, 1, 5, 2, kBare, {"ID", "Class", "vek:LineTextFatteningAdjustment", "Status"}, {"None", "600 2400"}},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        const wchar_t* const kLineWidths[] = {L"Default", L"On", L"Normal", L"Light", L"Off"};
        const wchar_t* const kOnOff[] = {L"Default", L"On", L"Off"};
        const wchar_t* const kResolutions[] = {L"Default",    L"300 x 300",   L"600 x 600",
                                               L"600 x 1200", L"1200 x 1200", L"600 x 2400"};
        Keys({{"Minimum line width", kLineWidths[c.lineWidth]},
              {"Fattening", kOnOff[c.fattening]},
              {"Resolution", kResolutions[c.resolution]},
              {"Image smoothing", kOnOff[c.smoothing]}});
        std::unique_ptr<TicketDocument> doc = Generate();
        EXPECT_EQ(doc->AttributeNames("//j:InterpretingParams"), c.interpreting);
        EXPECT_EQ(doc->AttributeNames("//j:RenderingParams"), c.rendering);
        EXPECT_EQ(doc->Values("//j:RenderingParams/j:ObjectResolution/@*"), c.objectResolution);
    }
    // The last row left the line width at its default, so another document made from the same
    // settings must again lack the attribute, although an earlier row had set it.
    EXPECT_EQ(Generate()->Value("//j:InterpretingParams/@vek:MinLineWidthAdjustment"), "<none>");
}

TEST_P(TicketColourAndPrintTest, DigitalPrintingJobSettings)
{
    struct Case
    {
        const char* what;
        const wchar_t* sort;
        const wchar_t* asInDocument;
        const wchar_t* copies;
        const wchar_t* order;
        const wchar_t* face;
        const wchar_t* offsetStacked;
        const wchar_t* separator;
        const char* collateText;
        const char* rawMode;
        const char* delivery;
        const char* offset;
        int insertSheets;
    };
    // By page gives "None" for 3 copies but "Sheet" for a single one. PageDelivery is missing when
    // both order and face are automatic. An explicit face with automatic order counts as the same
    // order, and reversed order with automatic face gives ReverseOrderFaceDown.
    const Case kCases[] = {
        {"by page, 3 copies", L"By Page", L"false", L"3", L"OrderAuto", L"FaceUpDownAuto", L"Yes", L"No", "None",
         "<none>", "<none>", "Alternate", 0},
        {"by page, 1 copy", L"By Page", L"false", L"1", L"OrderReversed", L"FaceUpDownAuto", L"No", L"No", "Sheet",
         "<none>", "ReverseOrderFaceDown", "None", 0},
        {"face up", L"By Set", L"false", L"3", L"OrderNormal", L"FaceUpDownUp", L"Yes", L"Yes", "Sheet", "<none>",
         "SameOrderFaceUp", "Alternate", 1},
        {"automatic order face down", L"By Set", L"false", L"1", L"OrderAuto", L"FaceUpDownDown", L"No", L"Yes",
         "Sheet", "<none>", "SameOrderFaceDown", "None", 1},
        // Collation as in the document is left to the document only when the
        // as-in-document switch is on.
        {"collate as in document", L"as in document", L"true", L"3", L"OrderAuto", L"FaceUpDownAuto", L"No", L"No",
         "None", "Collate", "<none>", "None", 0},
        {"collate as in document, switch off", L"as in document", L"false", L"3", L"OrderAuto", L"FaceUpDownAuto",
         L"No", L"No", "None", "<none>", "<none>", "None", 0},
        {"by set, switch on", L"By Set", L"true", L"3", L"OrderAuto", L"FaceUpDownAuto", L"No", L"No", "Sheet",
         "<none>", "<none>", "None", 0},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        // "as in document" keeps the collation stored before it.
        Keys({{"Sort", L"By Page"}});
        // Both "as in document" rows expect "None" because the collation kept from the call above
        // is by page and there are 3 copies. Merging the two calls would lose that starting point,
        // and the result would depend on the previous row.
        Keys({{"Sort", c.sort},
              {"AsInDocument", c.asInDocument},
              {"NumberOfCopies", c.copies},
              {"Order", c.order},
              {"FaceUpDown", c.face},
              {"OffsetStacked", c.offsetStacked},
              {"SeparatorSheet", c.separator}});
        std::unique_ptr<TicketDocument> doc = Generate();
        const std::string dp = "//j:ResourcePool/j:DigitalPrintingParams";
        EXPECT_EQ(doc->Value(dp + "/@Collate"), c.collateText);
        EXPECT_EQ(doc->Value(dp + "/@vek:RawModeExceptions"), c.rawMode);
        EXPECT_EQ(doc->Value(dp + "/@PageDelivery"), c.delivery);
        // No row chooses an output bin, so the automatic one is expected throughout.
        EXPECT_EQ(doc->Value(dp + "/@OutputBin"), "AutoSelect");
        EXPECT_EQ(doc->Value(dp + "/j:Disjointing/@OffsetDirection"), c.offset);
        EXPECT_EQ(doc->Count(dp + "/j:Disjointing/j:InsertSheet[@SheetType='SeparatorSheet' and @SheetUsage='Header']"),
                  c.insertSheets);
    }
}

TEST_P(TicketColourAndPrintTest, DigitalPrintingJobMediumReference)
{
    struct Case
    {
        const char* what;
        // This and the next three numbers select the texts set below. For pagesPerSheet 0 is
        // one-up and any other value 2-up.
        int mediaTypeUsed;
        int sizePolicy;
        int pagesPerSheet;
        int feedEdge;
        const char* rRef;
    };
    // The expected name shows how the ID is put together: "media_job", then "_default" for the
    // printer's own medium, then a suffix for where the size comes from. The plain printer default
    // needs no reference, but 2-up imposition or a chosen feed edge is enough to require one. With
    // the document size there is no suffix.
    const Case kCases[] = {
        {"printer default, one-up", 0, 1, 0, 0, "<none>"},
        {"printer default, 2-up", 0, 1, 1, 0, "media_job_default_size_impositioned"},
        {"catalog medium, catalog size", 1, 1, 0, 0, "media_job_size_from_catalog"},
        {"catalog medium, document size", 1, 0, 0, 0, "media_job"},
        {"printer default, short edge first", 0, 1, 0, 2, "media_job_default"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        const wchar_t* const kMediaTypes[] = {L"Printer default media", L"Media catalog"};
        const wchar_t* const kPolicies[] = {L"Media Size Policy As Document Size",
                                            L"Media Size Policy As MediaCatalog Size"};
        const wchar_t* const kFeedEdges[] = {L"FeedEdgeAuto", L"FeedEdgeLef", L"FeedEdgeSef"};
        // Layout and pages per sheet are set together in each row, so that a one-up row does not
        // inherit the 2-up layout of the row before it.
        Keys({{"Layout", c.pagesPerSheet == 0 ? L"Normal" : L"Multiple up"},
              {"Pages per sheet", c.pagesPerSheet == 0 ? L"1-up" : L"2-up"},
              {"Media type used", kMediaTypes[c.mediaTypeUsed]},
              {"MediaSizePolicy", kPolicies[c.sizePolicy]},
              {"FeedEdge", kFeedEdges[c.feedEdge]}});
        std::unique_ptr<TicketDocument> doc = Generate();
        EXPECT_EQ(doc->Value("//j:ResourcePool/j:DigitalPrintingParams/j:MediaRef/@rRef"), c.rRef);
        EXPECT_EQ(doc->Value("//j:ResourcePool/j:DigitalPrintingParams/@PartIDKeys"), "<none>");
        const bool referenced = std::string(c.rRef) != "<none>";
        // Comparing the whole list, not just looking for one ID, also shows that no unused medium
        // is written.
        EXPECT_EQ(doc->Values("//j:ResourcePool/j:Media/@ID"), referenced ? Names{c.rRef} : Names{});
        EXPECT_EQ(doc->Values("//j:MediaLink/@rRef"), referenced ? Names{c.rRef} : Names{});
    }
}

// Media that differ just in name and weight, so a test can recognise them in the document. The
// size is in tenths of a millimetre, 210 by 297 mm.
TLQ550_CMedia NamedMedium(const wchar_t* name, int weight)
{
    return TLQ550_CMedia(name, L"Plain", L"White", 2100, 2970, weight, 0, 1, false, false);
}

TEST_P(TicketColourAndPrintTest, DigitalPrintingRunsPerMedium)
{
    auto collection = Item<CDataTypeMediaCollection>(DT_MEDIA_COLLECTION);
    // The map keys are the medium ids that come back in the document, so id 17 is expected as
    // "media_17".
    collection.m_mapMedia[17] = NamedMedium(L"Seventeen", 90);
    collection.m_mapMedia[8] = NamedMedium(L"Eight", 120);
    collection.m_mapMedia[3] = NamedMedium(L"Three", 200);
    Put(DT_MEDIA_COLLECTION, collection);
    Keys({{"Media type used", L"Media catalog"},
          {"MediaSizePolicy", L"Media Size Policy As Document Size"},
          {"OffsetStacked", L"No"}});

    struct Case
    {
        const char* what;
        std::vector<std::pair<SPageProgramStepDataTag, int>> steps;  // step and medium id
        Names runs;
        Names refs;
    };
    // Steps count pages from 1 and RunIndex counts from 0, while a last page of -1 stays -1 and
    // means the end. Neighbouring ranges on the same medium join across an inserted sheet: pages 1
    // to 3 and 4 to 10 on medium 17 become "0 ~ 9". In the second row page 5 on medium 3 lies
    // between two ranges on medium 17, so these stay separate runs, and media_17 is referenced
    // twice.
    const Case kCases[] = {
        // clang-format off
        {"two media around an inserted sheet",
         {{PageStep(1, 3, 1), 17}, {PageStep(3, 3, 5), 17}, {PageStep(4, 10, 1), 17}, {PageStep(11, -1, 1), 8}},
         {"0 ~ 9", "10 ~ -1"}, {"media_17", "media_8"}},
        {"single page on its own medium", {{PageStep(1, 4, 1), 17}, {PageStep(5, 5, 1), 3}, {PageStep(6, -1, 1), 17}},
         {"0 ~ 3", "4", "5 ~ -1"}, {"media_17", "media_3", "media_17"}},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        std::vector<SPageProgramStepDataTag> steps;
        for (const auto& entry : c.steps)
        {
            SPageProgramStepDataTag step = entry.first;
            // The step receives the medium itself, not its id. The ids in the table must be in the
            // collection, since operator[] would silently add an empty medium for an unknown one.
            step.mediaId = collection.m_mapMedia[entry.second];
            steps.push_back(step);
        }
        ProgrammeKey(*Programme(steps));
        std::unique_ptr<TicketDocument> doc = Generate();
        const std::string dp = "//j:ResourcePool/j:DigitalPrintingParams";
        EXPECT_EQ(doc->Value(dp + "/@PartIDKeys"), "RunIndex");
        // With runs per medium the references stand in the partitions and not at the top level.
        EXPECT_EQ(doc->Count(dp + "/j:MediaRef"), 0);
        EXPECT_EQ(doc->Values(dp + "/j:DigitalPrintingParams/@RunIndex"), c.runs);
        EXPECT_EQ(doc->Values(dp + "/j:DigitalPrintingParams/j:MediaRef/@rRef"), c.refs);
        EXPECT_EQ(doc->Value("//j:Media[@ID='media_17']/@DescriptiveName"), "Seventeen");
    }
}

// A page-programme medium the collection lacks appears as a Media resource
// under the id the ticket gave it, while the store keeps its collection.
TEST_P(TicketColourAndPrintTest, NewPageProgrammeMediumBecomesAMediaResource)
{
    const TLQ550_CMedia medium = NamedMedium(L"Fresh", 130);
    auto before = Item<CDataTypeMediaCollection>(DT_MEDIA_COLLECTION);
    // The id is worked out on a second copy, so that "before" stays as the store had it for the
    // last comparison.
    CDataTypeMediaCollection expected = before;
    const int32_t id = TLQ550_CDataTypeProxyMediaCollection::CreateID(medium, expected);
    SPageProgramStepDataTag first = PageStep(1, 4, 1);
    first.mediaId = medium;
    // The second step names no medium of its own, so one reference is expected although the
    // programme has two ranges.
    ProgrammeKey(*Programme({first, PageStep(5, -1, 1)}));
    Keys({{"MediaSizePolicy", L"Media Size Policy As MediaCatalog Size"}});
    std::unique_ptr<TicketDocument> doc = Generate();
    // The suffix comes from the size policy set above; with the document size the ID would lack
    // it.
    const std::string key = "media_" + std::to_string(id) + "_size_from_catalog";
    EXPECT_EQ(doc->Value("//j:Media[@ID='" + key + "']/@DescriptiveName"), "Fresh");
    EXPECT_EQ(doc->Value("//j:Media[@ID='" + key + "']/@Weight"), "130");
    // The size is written in points: 210 mm / 25.4 * 72 is 595.3, and 297 mm gives 841.9.
    EXPECT_EQ(doc->Value("//j:Media[@ID='" + key + "']/@Dimension"), "595.3 841.9");
    EXPECT_EQ(doc->Values("//j:DigitalPrintingParams/j:DigitalPrintingParams/j:MediaRef/@rRef"), Names{key});
    EXPECT_EQ(doc->Count("//j:MediaLink[@rRef='" + key + "']"), 1);
    // Generating may add the new medium to the ticket's own data but must leave the stored
    // collection alone.
    EXPECT_TRUE(Item<CDataTypeMediaCollection>(DT_MEDIA_COLLECTION).IsSameValue(before));
}

// A front cover printed on its front and a custom job medium: the cover's
// run names the cover medium, the job reference the custom one.
TEST_P(TicketColourAndPrintTest, CoverAndCustomMediaAppear)
{
    MediaKey("SelectedFrontCoverMediaJsonString", NamedMedium(L"Cover", 250));
    MediaKey("TempMediaJsonString", NamedMedium(L"Custom", 115));
    Keys({{"Front cover enabled", L"Front: Yes"},
          {"Front cover print on", L"Front"},
          {"Media type used", L"Custom media"},
          {"MediaSizePolicy", L"Media Size Policy As Document Size"}});

    std::unique_ptr<TicketDocument> doc = Generate();
    const std::string dp = "//j:ResourcePool/j:DigitalPrintingParams";
    EXPECT_EQ(doc->Value(dp + "/@PartIDKeys"), "RunIndex");
    EXPECT_EQ(doc->Value(dp + "/j:MediaRef/@rRef"), "media_job");
    // The printed cover takes the first page, which is run "0". The other pages have no partition
    // and fall under the job reference above.
    EXPECT_EQ(doc->Values(dp + "/j:DigitalPrintingParams/@RunIndex"), Names{"0"});
    // The ID of the cover medium is not fixed here, so it is read from the reference and then
    // followed to the resource.
    const std::string coverRef = doc->Value(dp + "/j:DigitalPrintingParams/j:MediaRef/@rRef");
    EXPECT_EQ(doc->Value("//j:Media[@ID='" + coverRef + "']/@DescriptiveName"), "Cover");
    EXPECT_EQ(doc->Value("//j:Media[@ID='media_job']/@DescriptiveName"), "Custom");
    EXPECT_EQ(doc->Value("//j:Media[@ID='media_job']/@Weight"), "115");
    EXPECT_EQ(doc->Value("/j:JDF/j:Comment[@Name='vek:Covers']"), "Front");
}

TEST_P(TicketColourAndPrintTest, MailboxPerPrintMethod)
{
    struct Case
    {
        const wchar_t* destination;
        const char* use;
        const char* box;
    };
    // Two texts have a meaning of their own: scheduledJobs uses no mailbox, and waitingJobs uses
    // one without naming it. Other text is taken as the name of the box.
    const Case kCases[] = {
        {L"scheduledJobs", "false", "<none>"}, {L"waitingJobs", "true", "<none>"}, {L"Box 12", "true", "Box 12"}};
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(stringFromWString(c.destination));
        Keys({{"Destination", c.destination}});
        std::unique_ptr<TicketDocument> doc = Generate();
        EXPECT_EQ(doc->Value("//vek:MailboxDetails/@UseMailbox"), c.use);
        EXPECT_EQ(doc->Value("//vek:MailboxDetails/@BoxName"), c.box);
    }
}

TEST_P(TicketColourAndPrintTest, CoverApplicationAndGatheringWithAPageProgramme)
{
    // Stays in force for all rows. Perfect binding is what brings in the cover application
    // parameters, which each row expects exactly once, with or without a page programme.
    Keys({{"Binding", L"PerfectBindLocationLeft"}});
    auto collection = Item<CDataTypeMediaCollection>(DT_MEDIA_COLLECTION);
    collection.m_mapMedia[17] = NamedMedium(L"Seventeen", 90);
    Put(DT_MEDIA_COLLECTION, collection);

    struct Case
    {
        const char* what;
        std::vector<SPageProgramStepDataTag> steps;  // empty: no page programme
        Names coverRuns;
        Names gatheringRuns;
        Names offsets;
    };
    // Steps on a medium of their own have to be built ahead of the table, because the medium is
    // assigned to the finished step.
    SPageProgramStepDataTag onMedium = PageStep(5, 8, 1);
    onMedium.mediaId = collection.m_mapMedia[17];
    SPageProgramStepDataTag toEnd = PageStep(5, -1, 1);
    toEnd.mediaId = collection.m_mapMedia[17];
    // Cover runs follow the steps one by one, while gathering runs are joined. In "offset sets"
    // the plain range 5 to 8 is added to the offset run before it, giving "0 ~ 7", and the next
    // offset range opens "8 ~ 11". In the last row the inserted sheet has cover run "0" but none
    // in gathering, where the alternating starts with the pages after it, "4 ~ 7".
    const Case kCases[] = {
        // clang-format off
        {"no page programme", {}, {}, {}, {}},
        // Plain ranges join into one run over the whole document: no partition.
        {"three ranges", {PageStep(1, 1, 1), PageStep(2, 10, 1), PageStep(11, -1, 1)}, {"0", "1 ~ 9", "10 ~ -1"}, {},
         {}},
        {"offset sets", {PageStep(1, 4, 1, 0, 1), PageStep(5, 8, 1, 0, 0), PageStep(9, 12, 1, 0, 1)},
         {"0 ~ 3", "4 ~ 7", "8 ~ 11"}, {"0 ~ 7", "8 ~ 11"}, {"Alternate", "Alternate"}},
        {"whole document in one run", {PageStep(1, 4, 1), toEnd}, {"0 ~ 3", "4 ~ -1"}, {}, {}},
        {"inserted sheet starts alternating", {PageStep(1, 1, 4, 0, 1), onMedium}, {"0", "4 ~ 7"}, {"4 ~ 7"},
         {"Alternate"}},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        // A row without steps stages an empty programmer, which also clears the programme left by
        // an earlier row.
        auto program = c.steps.empty() ? std::make_unique<CDataTypePageProgrammer>() : Programme(c.steps);
        ProgrammeKey(*program);
        std::unique_ptr<TicketDocument> doc = Generate();
        EXPECT_EQ(doc->Count("//j:CoverApplicationParams[@Class='Parameter']"), 1);
        // Drops the 10 characters of "ProcessID_", leaving the number that the output component
        // shares.
        const std::string caIndex = doc->Value("//j:CoverApplicationParams/@ID").substr(10);
        const std::string component = "//j:ResourcePool/j:Component[@ID='Product_" + caIndex + "']";
        // PartIDKeys is added just when a page programme divides the component into runs.
        EXPECT_EQ(doc->AttributeNames(component),
                  c.steps.empty() ? (Names{"ComponentType", "Class", "ID", "Status"})
                                  : (Names{"ComponentType", "Class", "ID", "Status", "PartIDKeys"}));
        EXPECT_EQ(doc->Values(component + "/j:Component/@RunIndex"), c.coverRuns);
        EXPECT_EQ(doc->Value("//j:ComponentLink[@rRef='Product_" + caIndex + "']/@Orientation"), "Rotate0");

        const std::string gathering = "//j:ResourcePool/j:GatheringParams";
        EXPECT_EQ(doc->Count(gathering), c.gatheringRuns.empty() ? 0 : 1);
        EXPECT_EQ(doc->Values(gathering + "/j:GatheringParams/@RunIndex"), c.gatheringRuns);
        EXPECT_EQ(doc->Values(gathering + "/j:GatheringParams/j:Disjointing/@OffsetDirection"), c.offsets);
        // The Gathering process and its parameters must come and go together.
        EXPECT_EQ(doc->Value("/j:JDF/@Types").find("Gathering") != std::string::npos, !c.gatheringRuns.empty());
    }
}

// When the programme needs bundles, gathering partitions name bundles: the
// plain ones together, then the offset ones.
TEST_P(TicketColourAndPrintTest, GatheringByBundles)
{
    struct Case
    {
        const char* what;
        std::vector<SPageProgramStepDataTag> steps;
        Names bundleLists;
        Names offsets;
    };
    // An offset step moves its bundle into the alternating partition; bundles without one go into
    // a partition with "None". If all bundles are offset, the plain partition is left out, and if
    // none is, there is no gathering at all.
    const Case kCases[] = {
        // clang-format off
        {"offset set after an inserted sheet alone",
         {PageStep(1, 4, 1, 1), PageStep(5, 8, 1, 3), PageStep(8, 8, 5), PageStep(9, 12, 1, 0, 1),
          PageStep(13, -1, 1, 0, 0)},
         {"0 1", "2"}, {"None", "Alternate"}},
        {"only offset sets",
         {PageStep(1, 4, 1, 1, 1), PageStep(5, 8, 1, 3), PageStep(8, 8, 5, 0, 1), PageStep(9, -1, 1, 0, 1)},
         {"0 1 2"}, {"Alternate"}},
        {"no offset set: no gathering", {PageStep(1, 4, 1, 1), PageStep(5, 8, 1, 3), PageStep(8, 8, 5)}, {}, {}},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        ProgrammeKey(*Programme(c.steps));
        // The ticket is created here rather than inside Generate, so that its bundle flag can be
        // read afterwards.
        auto ticket = std::make_unique<TicketUnderTest>();
        std::unique_ptr<TicketDocument> doc = Generate(*ticket);
        // Without bundles the partitions would be named by run, and the expectations below would
        // not apply.
        ASSERT_TRUE(ticket->m_bBundlesNeeded);
        const std::string gathering = "//j:ResourcePool/j:GatheringParams";
        EXPECT_EQ(doc->Count(gathering), c.bundleLists.empty() ? 0 : 1);
        EXPECT_EQ(doc->Value(gathering + "/@PartIDKeys"), c.bundleLists.empty() ? "<none>" : "BundleItemIndex");
        EXPECT_EQ(doc->Values(gathering + "/j:GatheringParams/@BundleItemIndex"), c.bundleLists);
        EXPECT_EQ(doc->Values(gathering + "/j:GatheringParams/j:Disjointing/@OffsetDirection"), c.offsets);
        // Partitions are keyed either by bundle or by run, so no RunIndex may be left on them.
        EXPECT_EQ(doc->Count(gathering + "/j:GatheringParams/@RunIndex"), 0);
        EXPECT_EQ(doc->Value("/j:JDF/@Types").find("Gathering") != std::string::npos, !c.bundleLists.empty());
    }
}

// Numbers are written the same whatever the user's locale.
TEST_P(TicketColourAndPrintTest, NumbersIgnoreTheUserLocale)
{
    // If this locale leaked into the ticket, 1234 copies would read "1.234" and a trim of 14.2
    // would read "14,2".
    struct CommaGrouping : std::numpunct<char>
    {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    Keys({{"TrimmingMethod", L"TrimSize"},
          {"TrimSizeLongEdge", L"5"},
          {"TrimSizeShortEdge", L"2.5"},
          {"NumberOfCopies", L"1234"}});
    auto ticket = std::make_unique<TicketUnderTest>();
    TicketMedium a4;
    a4.m_attributes.m_iWidth = 2100;
    a4.m_attributes.m_iLength = 2970;
    // Must be set before Id is called, because the size source becomes part of the key: "media_7"
    // turns into "media_7_size_from_catalog", the ID queried at the end.
    a4.m_eSize = TicketMedium::SIZE_FROM_CATALOG;
    ticket->m_MediaMap[a4.Id(L"media_7")] = a4;

    // The locale is switched around the generation alone, so the settings are staged and the
    // results compared under the usual one. The locale takes ownership of the facet.
    const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new CommaGrouping));
    std::unique_ptr<TicketDocument> doc = Generate(*ticket);
    std::locale::global(saved);
    // Trim sizes are converted from millimetres to points and rounded to one decimal: 5 / 25.4 *
    // 72 is 14.17, written "14.2", and 2.5 gives "7.1".
    EXPECT_EQ(doc->Values("//j:TrimmingParams/j:GeneralID/@IDValue"), (Names{"14.2", "7.1"}));
    EXPECT_EQ(doc->Value("//j:ComponentLink[@rRef='Product_Final']/@Amount"), "1234");
    EXPECT_EQ(doc->Value("//j:Media[@ID='media_7_size_from_catalog']/@Dimension"), "595.3 841.9");
}

// Runs each test above once for every model family; without this line the parameterised tests
// would have no instances to run.
INSTANTIATE_TEST_SUITE_P(Families, TicketColourAndPrintTest, ::testing::ValuesIn(kModelFamilies), ModelFamilyName);
}  // namespace
