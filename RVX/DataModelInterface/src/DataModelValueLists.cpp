// The keywords of every data key with fixed choices, each with the string id
// of its label.
#include "MacDataModelInterface.h"

#include "PlatformException.h"

namespace
{
struct Choice
{
    const char* keyword;
    const char* stringId;
};

struct KeyChoices
{
    const char* key;
    std::vector<Choice> choices;
};

const std::vector<Choice> kHalftoneLevels = {
    {"HalftoneCoarse", "IDS_COARSE"}, {"HalftoneFine", "IDS_FINE"}, {"HalftoneVeryFine", "IDS_VERY_FINE"}};
const std::vector<Choice> kDefaultOnOff = {{"Default", "IDS_DEFAULT"}, {"On", "IDS_ON"}, {"Off", "IDS_OFF"}};
const std::vector<Choice> kCoverPrintOn = {
    {"None", "IDS_NONE"}, {"Front", "IDS_TAB_FRONT"}, {"Back", "IDS_TAB_BACK"}, {"Both", "IDS_TAB_BOTH"}};

// In the order the keys are compared.
const KeyChoices kLists[] = {
    {"Halftone",
     {{"Halftone106lpi", "IDS_HALFTONE_JDF_106LPI"},
      {"Halftone125lpi", "IDS_HALFTONE_JDF_125LPI"},
      {"Halftone141lpi", "IDS_HALFTONE_JDF_141LPI"},
      {"Halftone180lpi", "IDS_HALFTONE_JDF_180LPI"},
      {"Halftone85lpi", "IDS_HALFTONE_JDF_85LPI"},
      {"HalftonePrinterDefault", "IDS_PRINTERDEFAULT"},
      {"Halftone125lpiDots", "IDS_HALFTONE_JDF_125LPI_DOTS"},
      {"Halftone200lpiDots", "IDS_HALFTONE_JDF_200LPI_DOTS"},
      {"Halftone200lpiLines", "IDS_HALFTONE_JDF_200LPI_LINES"},
      {"Halftone3Coarse", "IDS_COARSE"},
      {"Halftone3Fine", "IDS_FINE"},
      {"Halftone3Normal", "IDS_NORMAL"},
      {"Halftone5Coarse", "IDS_VERY_COARSE"},
      {"Halftone5Fine", "IDS_VERY_FINE"},
      {"Halftone5MediumCoarse", "IDS_COARSE"},
      {"Halftone5MediumFine", "IDS_FINE"},
      {"Halftone5Normal", "IDS_NORMAL"},
      {"HalftonePro106lpi124values", "IDS_HALFTONE_PRO_106LPI_124"},
      {"HalftonePro125lpi92values", "IDS_HALFTONE_PRO_125LPI_92"},
      {"HalftonePro85lpi196values", "IDS_HALFTONE_PRO_85LIP_196"},
      {"HalftoneCoarse", "IDS_COARSE"},
      {"HalftoneFine", "IDS_FINE"},
      {"HalftoneVeryFine", "IDS_VERY_FINE"}}},
    {"Halftone text", kHalftoneLevels},
    {"Halftone graphics", kHalftoneLevels},
    {"Resolution",
     {{"Default", "IDS_PRINTERDEFAULT"},
      {"300 x 300", "IDS_RES_300_300"},
      {"600 x 600", "IDS_RES_600_600"},
      {"600 x 1200", "IDS_RES_600_1200"},
      {"1200 x 1200", "IDS_RES_1200_1200"},
      {"600 x 2400", "IDS_RES_600_2400"}}},
    {"Colour management", kDefaultOnOff},
    {"Image shift",
     {{"Printer Default", "IDS_PRINTERDEFAULT"},
      {"Independent", "IDS_INDEPENDENT"},
      {"Back As Front", "IDS_BACKASFRONT"},
      {"Back Mirrors Front", "IDS_BACKMIRRORSFRONT"},
      {"Cover And Body", "IDS_COVERANDBODYSHIFT"}}},
    {"Layout",
     {{"Normal", "IDS_LAYOUT_NORMAL"},
      {"Booklet", "IDS_BOOKLET"},
      {"Same Up", "IDS_SAME_UP"},
      {"Same Up flipped", "IDS_SAME_UPFLIPPED"}}},
    {"Binding",
     {{"PerfectBindLocationBottom", "IDS_PERFECTBINDING_BOTTOM"},
      {"PerfectBindLocationLeft", "IDS_PERFECTBINDING_LEFT"},
      {"PerfectBindLocationRight", "IDS_PERFECTBINDING_RIGHT"},
      {"PerfectBindLocationTop", "IDS_PERFECTBINDING_TOP"},
      {"StapleBooklet", "IDS_BOOKLET"},
      {"StapleBottomLeft", "IDS_1STAPLE_BOTTOMLEFT"},
      {"StapleBottomRight", "IDS_1STAPLE_BOTTOMRIGHT"},
      {"StapleDualBottom", "IDS_2STAPLES_BOTTOM"},
      {"StapleDualLeft", "IDS_2STAPLES_LEFT"},
      {"StapleDualRight", "IDS_2STAPLES_RIGHT"},
      {"StapleDualTop", "IDS_2STAPLES_TOP"},
      {"StapleOff", "IDS_NO_BINDING"},
      {"StapleOne", "IDC_BUTTON_SUBSETON"},
      {"StapleSaddle", "IDS_STAPLE_SADDLE"},
      {"StapleSaddlePress", "IDS_STAPLE_SADDLEPRESS"},
      {"StapleTopLeft", "IDS_1STAPLE_TOPLEFT"},
      {"StapleTopRight", "IDS_1STAPLE_TOPRIGHT"},
      {"StapleTwo", "IDC_BUTTON_SUBSETON_2STAPLES"}}},
    {"Order",
     {{"OrderAuto", "IDS_PRINTERDEFAULT"},
      {"OrderNormal", "IDS_SHEETORDER_NORMAL"},
      {"OrderReversed", "IDS_SHEETORDER_REVERSED"}}},
    {"FaceUpDown",
     {{"FaceUpDownAuto", "IDS_PRINTERDEFAULT"}, {"FaceUpDownUp", "IDS_FACEUP"}, {"FaceUpDownDown", "IDS_FACEDOWN"}}},
    {"HeaderUpDown",
     {{"HeaderUpDownAuto", "IDS_PRINTERDEFAULT"},
      {"HeaderUpDownUp", "IDS_HEADERUP"},
      {"HeaderUpDownDown", "IDS_HEADERDOWN"}}},
    {"Punchhole",
     {{"None", "IDS_NONE"},
      {"2 left", "IDS_TWOPUNCHHOLESLEFT"},
      {"2 top", "IDS_TWOPUNCHHOLESTOP"},
      {"2 right", "IDS_TWOPUNCHHOLESRIGHT"},
      {"2 bottom", "IDS_TWOPUNCHHOLESBOTTOM"},
      {"3 left", "IDS_THREEPUNCHHOLESLEFT"},
      {"3 top", "IDS_THREEPUNCHHOLESTOP"},
      {"3 right", "IDS_THREEPUNCHHOLESRIGHT"},
      {"3 bottom", "IDS_THREEPUNCHHOLESBOTTOM"},
      {"4 left", "IDS_FOURPUNCHHOLESLEFT"},
      {"4 top", "IDS_FOURPUNCHHOLESTOP"},
      {"4 right", "IDS_FOURPUNCHHOLESRIGHT"},
      {"4 bottom", "IDS_FOURPUNCHHOLESBOTTOM"},
      {"n left", "IDS_PUNCHHOLESLEFT"},
      {"n top", "IDS_PUNCHHOLESTOP"},
      {"n right", "IDS_PUNCHHOLESRIGHT"},
      {"n bottom", "IDS_PUNCHHOLESBOTTOM"}}},
    {"FeedEdge", {{"FeedEdgeAuto", "IDS_PRINTERDEFAULT"}, {"FeedEdgeLef", "IDS_LEF"}, {"FeedEdgeSef", "IDS_SEF"}}},
    {"Folding",
     {{"None", "IDS_NONE"},
      {"Half-fold", "IDS_FOLDING_HALFFOLD"},
      {"Multi half-fold", "IDS_FOLDING_MULTIHALFFOLD"},
      {"Tri-fold", "IDS_FOLDING_TRIFOLDIN"},
      {"Multi tri-fold", "IDS_FOLDING_MULTITRIFOLDIN"},
      {"Tri-fold out", "IDS_FOLDING_TRIFOLDOUT"},
      {"Gate fold", "IDS_FOLDING_GATEFOLD"},
      {"Parallel fold", "IDS_FOLDING_PARALLELFOLD"},
      {"Z-fold", "IDS_FOLDING_ZFOLD"},
      {"Z-fold large sheets only", "IDS_FOLDING_ZFOLDLARGESHEETSONLY"},
      {"Simple Gate Fold", "IDS_FOLDING_SIMPLEGATEFOLD"}}},
    {"TrimmingMethod",
     {{"None", "IDS_TRIMMING_NO"}, {"TrimSize", "IDS_TRIMMING_RELATIVE"}, {"FinishedSize", "IDS_TRIMMING_ABSOLUTE"}}},
    {"Destination", {{"scheduledJobs", "IDS_PRINT_QUEUE"}, {"waitingJobs", "IDS_TO_WAITINGJOBS"}}},
    {"AutoDetect", {{"Yes", "IDS_TEXT_YES"}, {"No", "IDS_TEXT_NO"}}},
    {"TempMediaInsert", {{"TempMediaInsertYes", "IDS_TEXT_YES"}, {"TempMediaInsertNo", "IDS_TEXT_NO"}}},
    {"TempMediaTabType",
     {{"TempMediaTabTypeNone", "IDS_NONE"}, {"TempMediaTabTypeInclusive", "IDS_MEDIATYPE_TAB_INCLUSIVE"}}},
    {"Front cover print on", kCoverPrintOn},
    {"Back cover print on", kCoverPrintOn},
    {"RgbRenderingIntent",
     {{"Perceptual", "IDS_INTENT_PERCEPTUAL"},
      {"Relative", "IDS_INTENT_RELATIVE"},
      {"Saturation", "IDS_INTENT_SATURATION"},
      {"Absolute", "IDS_INTENT_ABSOLUTE"}}},
    {"Document orientation", {{"Portrait", "IDS_PORTRAIT"}, {"Landscape", "IDS_LANDSCAPE"}}},
    {"Fattening", kDefaultOnOff},
    {"Minimum line width",
     {{"Default", "IDS_RES_ADBE"},
      {"Normal", "IDS_RES_NORMAL"},
      {"Light", "IDS_RES_LIGHT"},
      {"Off", "IDS_RES_OFF"},
      {"On", "IDS_RES_ON"}}},
    {"ColorBarPosition",
     {{"Left", "IDS_COLORBARPOSITION_LEFT"},
      {"Right", "IDS_COLORBARPOSITION_RIGHT"},
      {"Top", "IDS_COLORBARPOSITION_TOP"},
      {"Bottom", "IDS_COLORBARPOSITION_BOTTOM"}}},
    {"InfoBarPosition",
     {{"Left", "IDS_INFOBARPOSITION_LEFT"},
      {"Right", "IDS_INFOBARPOSITION_RIGHT"},
      {"Top", "IDS_INFOBARPOSITION_TOP"},
      {"Bottom", "IDS_INFOBARPOSITION_BOTTOM"}}},
};

MacDataModelInterface::ValueList ToList(const std::vector<Choice>& choices)
{
    MacDataModelInterface::ValueList list;
    list.reserve(choices.size());
    for (const Choice& choice : choices)
        list.emplace_back(choice.keyword, choice.stringId);
    return list;
}

// The alignments of a bar follow its position: vertical ones for a bar at
// the left or right, horizontal ones for a bar at the top or bottom.
MacDataModelInterface::ValueList Alignments(const std::optional<std::string>& position, const char* idPrefix,
                                            const char* failure)
{
    const std::string prefix(idPrefix);
    if (position && (*position == "Left" || *position == "Right"))
        return {{"TopAlignment", prefix + "TOP"},
                {"CenterAlignment", prefix + "CENTER"},
                {"BottomAlignment", prefix + "BOTTOM"}};
    if (position && (*position == "Top" || *position == "Bottom"))
        return {{"LeftAlignment", prefix + "LEFT"},
                {"CenterAlignment", prefix + "CENTER"},
                {"RightAlignment", prefix + "RIGHT"}};
    throw PlatformException("NSInternalInconsistencyException", failure);
}
}  // namespace

MacDataModelInterface::ValueList MacDataModelInterface::OrderedValuesForDataModelKey(const std::string& key) const
{
    for (const KeyChoices& list : kLists)
    {
        if (key == list.key)
            return ToList(list.choices);
    }
    if (key == "ColorBarAlignment")
        return Alignments(TryGetDataItemforKey("ColorBarPosition"), "IDS_COLORBARALIGNMENT_",
                          "Colorbar position cannot be any thing other than left or right or top or bottom");
    if (key == "InfoBarAlignment")
        return Alignments(TryGetDataItemforKey("InfoBarPosition"), "IDS_INFOBARALIGNMENT_",
                          "Infobar position cannot be any thing other than left or right or top or bottom");
    throw PlatformException("InvalidDataModelKey", "Used DataModel Key is not valid");
}

PlatformDictionary MacDataModelInterface::ReturnValuesForDataModelKey(const std::string& key) const
{
    PlatformDictionary dictionary;
    for (const auto& entry : OrderedValuesForDataModelKey(key))
        dictionary.setString(entry.first, entry.second);
    return dictionary;
}
