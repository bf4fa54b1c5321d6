#include "cupsfilter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <strings.h>
#include <vector>

#include "NumberReader.h"
#include "PlatformBundle.h"
#include "StandardJobOptions.h"

namespace
{
const char kPrinterModelOption[] = "com.vek.print.printsettings.printermodelname";
const char kCopiesOption[] = "com.apple.print.PrintSettings.PMCopies..n.";
const char kDuplexingOption[] = "com.apple.print.PrintSettings.PMDuplexing..n.";
const char kCollateOption[] = "com.apple.print.PrintSettings.PMCopyCollate..b.";
const char kOrientationOption[] = "orientation-requested";

// Position of needle in text ignoring ASCII case, or npos.
std::size_t FindNoCase(const std::string& text, const std::string& needle, std::size_t from = 0)
{
    if (needle.size() > text.size())
        return std::string::npos;
    for (std::size_t i = from; i + needle.size() <= text.size(); ++i)
    {
        if (strncasecmp(text.c_str() + i, needle.c_str(), needle.size()) == 0)
            return i;
    }
    return std::string::npos;
}

// Points per unit of a custom size's unit suffix, in any case, as libcups
// reads it; 0 for an unknown unit.
double PointsPerUnit(const std::string& unit)
{
    struct Unit
    {
        const char* name;
        double points;
    };
    static const Unit kUnits[] = {
        {"pt", 1.0}, {"in", 72.0}, {"ft", 12 * 72.0}, {"mm", 72.0 / 25.4}, {"cm", 72.0 / 2.54}, {"m", 72.0 / 0.0254},
    };
    if (unit.empty())
        return 1.0;
    for (const Unit& known : kUnits)
        if (strcasecmp(unit.c_str(), known.name) == 0)
            return known.points;
    return 0.0;
}

// A page device takes no sheet under a point; the upper bound keeps a size
// within an int, as PostScript writes it.
const double kMinimumPoints = 1.0;
const double kMaximumPoints = 1e7;

// A size whose sides exceed the largest sheet by less than this is the
// largest sheet, rounded to whole points as a PPD names it.
const double kLargestSheetSlack = 1.0;

// Points as millimetres, to a tenth: "320", "330.2".
std::string Millimetres(double points)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", std::round(points / 72.0 * 254.0) / 10.0);
    return text;
}

bool TryScale(double number, double scale, float& points)
{
    const double value = number * scale;
    if (!std::isfinite(value) || value < kMinimumPoints || value > kMaximumPoints)
        return false;
    points = static_cast<float>(value);
    return true;
}

// The elements of a comma-separated list, without the blanks around them;
// empty ones left out.
std::vector<std::string> ListElements(const std::string& list)
{
    std::vector<std::string> elements;
    std::size_t from = 0;
    while (from <= list.size())
    {
        std::size_t to = list.find(',', from);
        if (to == std::string::npos)
            to = list.size();
        std::size_t first = from;
        std::size_t last = to;
        while (first < last && (list[first] == ' ' || list[first] == '\t'))
            ++first;
        while (last > first && (list[last - 1] == ' ' || list[last - 1] == '\t'))
            --last;
        if (last > first)
            elements.push_back(list.substr(first, last - first));
        from = to + 1;
    }
    return elements;
}
}  // namespace

std::optional<CupsPageSize> cupsfilter::CustomPageSize(const std::string& name)
{
    const std::string prefix = "custom.";
    const std::size_t at = FindNoCase(name, prefix);
    if (at == std::string::npos)
        return std::nullopt;
    const std::size_t start = at + prefix.size();
    const std::size_t x = FindNoCase(name, "x", start);
    if (x == std::string::npos)
        return std::nullopt;
    // "WxH" with one unit behind the whole, as CUPS writes it: Custom.8.5x11in.
    double width = 0;
    double length = 0;
    std::string unit;
    if (!NumberReader::TryReadDecimalNumber(name.substr(start, x - start), width) ||
        !NumberReader::TryReadLeadingDecimalNumber(name.substr(x + 1), length, unit))
        return std::nullopt;
    const double scale = PointsPerUnit(unit);
    CupsPageSize size;
    if (scale == 0 || !TryScale(width, scale, size.width) || !TryScale(length, scale, size.length))
        return std::nullopt;
    return size;
}

std::string cupsfilter::BundlePathOfExecutable(const std::string& path)
{
    std::string folder;
    return TryGetBundleFolderOfPath(path, folder) ? folder : path;
}

cupsfilter::cupsfilter(const Arguments& arguments) : m_arguments(arguments), iLogger("cupsfilter")
{
    ReadJob(arguments);
    iOwnedModelInterface.reset(
        new MacDataModelInterface(m_printerModelName, BundlePathOfExecutable(arguments.filterPath)));
    iModelInterface = iOwnedModelInterface.get();
    ReadSettings();
}

cupsfilter::cupsfilter(const Arguments& arguments, MacDataModelInterface& bridge)
    : m_arguments(arguments), iLogger("cupsfilter"), iModelInterface(&bridge)
{
    ReadJob(arguments);
    ReadSettings();
}

void cupsfilter::ReadJob(const Arguments& arguments)
{
    iLogger.debug("CUPS started...");
    for (auto& option : CupsAdapter::ParseOptions(arguments.options))
        m_options.insert_or_assign(std::move(option.first), std::move(option.second));
    ReadPageOptions();

    if (const std::string* model = FindOption(kPrinterModelOption))
        m_printerModelName = *model;
    else if (std::optional<std::string> model = CupsAdapter::ModelName(arguments.ppdPath))
        m_printerModelName = *model;
    iLogger.debug("CUPS filter initialized for product %s", LogQuoted(m_printerModelName).c_str());
}

void cupsfilter::ReadSettings()
{
    // The engine's limits come with the model.
    FindPageSize(m_arguments.ppdPath);
    // First, as the page format comes before the product settings in the
    // dialog: the job's own settings then resolve against the job's paper.
    if (!iModelInterface->TrySetJobPaperSize(m_pageSize.name, m_pageSize.width, m_pageSize.length))
        iLogger.debug("page size %s is no paper size the driver knows; the paper size stays the default",
                      LogQuoted(m_pageSizeName).c_str());
    iCupsOptionsDict = AddAllCupsKeysToDataModel();
    std::vector<MacDataModelInterface::RefusedSetting> refused;
    iModelInterface->TrySetDataItemsNamingRefused(iCupsOptionsDict, refused);
    // Above the filter's threshold: the job asked for a setting it does not
    // get, and prints without it.
    TLQ550_LogToConsole warnings("cupsfilter", TLQ550_LogToConsole::LEVEL_WARNING);
    for (const MacDataModelInterface::RefusedSetting& setting : refused)
    {
        if (m_settingsFromOptions.count(setting.key) == 0)
            continue;
        const std::string optionName = MacDataModelInterface::GetFQDNForKey(setting.key);
        const std::string* value = FindOption(optionName);
        if (!value)
            continue;
        if (setting.held)
            warnings.warning("%s=%s is not applied: the driver does not take that value, and the job gets %s",
                             optionName.c_str(), LogQuoted(*value).c_str(), LogQuoted(*setting.held).c_str());
        else
            warnings.warning("%s=%s is not applied: the driver does not take that value", optionName.c_str(),
                             LogQuoted(*value).c_str());
    }
}

cupsfilter::~cupsfilter() = default;

bool cupsfilter::OptionNameLess::operator()(const std::string& a, const std::string& b) const
{
    return strcasecmp(a.c_str(), b.c_str()) < 0;
}

const std::string* cupsfilter::FindOption(const std::string& name) const
{
    const auto found = m_options.find(name);
    return found == m_options.end() ? nullptr : &found->second;
}

std::optional<CupsPageSize> cupsfilter::ReadPageSizeName(const std::string& name, const CupsPpdPageSizes* ppd)
{
    std::optional<CupsPageSize> size;
    if (FindNoCase(name, "custom.") != std::string::npos)
        size = CustomPageSize(name);
    else
    {
        if (ppd)
        {
            for (const CupsPageSize& offered : ppd->sizes)
                if (strcasecmp(offered.name.c_str(), name.c_str()) == 0)
                {
                    size = offered;
                    break;
                }
        }
        double width = 0;
        double length = 0;
        if (!size && MacDataModelInterface::TryGetPaperTableSize(name, width, length))
        {
            size = CupsPageSize();
            size->name = name;
            size->width = static_cast<float>(width);
            size->length = static_cast<float>(length);
        }
        if (!size)
            size = CupsAdapter::PwgMediaSize(name);
    }
    // A sheet under a point is no sheet: a page device refuses it.
    if (size && !(size->width >= kMinimumPoints && size->length >= kMinimumPoints && size->width <= kMaximumPoints &&
                  size->length <= kMaximumPoints))
        return std::nullopt;
    return size;
}

void cupsfilter::FindPageSize(const std::string& ppdPath)
{
    const std::optional<CupsPpdPageSizes> ppd = CupsAdapter::ReadPageSizes(ppdPath);
    const CupsPpdPageSizes* offered = ppd ? &*ppd : nullptr;
    // A size beyond the engine's largest sheet, either way round, is no
    // sheet either: the device refuses it, and the pages after a tab would
    // stay on the tab's size.
    double shorter = 0;
    double longer = 0;
    const bool bounded = iModelInterface->TryGetLargestSheet(shorter, longer);
    m_largestPageSide = bounded ? longer + kLargestSheetSlack : HUGE_VAL;
    const auto fits = [&](const CupsPageSize& size) {
        return !bounded || (std::min(size.width, size.length) <= shorter + kLargestSheetSlack &&
                            std::max(size.width, size.length) <= m_largestPageSide);
    };

    std::optional<CupsPageSize> byDefault;
    if (offered && !offered->defaultName.empty())
        byDefault = ReadPageSizeName(offered->defaultName, offered);
    if (byDefault && fits(*byDefault))
    {
        m_defaultPageSizeName = offered->defaultName;
        m_defaultPageSize = *byDefault;
    }
    else
    {
        byDefault.reset();
        m_defaultPageSizeName = "A4";
        m_defaultPageSize = CupsPageSize();
        m_defaultPageSize.name = "A4";
        m_defaultPageSize.width = 595;
        m_defaultPageSize.length = 842;
    }

    const std::string* asked = FindOption("PageSize");
    const bool mediaList = !asked;
    if (asked)
        iLogger.debug("CUPS filter initialized  with pagesize %s", LogQuoted(*asked).c_str());
    else
        asked = FindOption("media");
    const char* optionName = mediaList ? "media" : "PageSize";
    bool tooLarge = false;
    if (asked)
    {
        // A media list names size, type and source in one value ("A4,Plain",
        // "tray-1,Letter"): its first element that is a size counts.
        const std::vector<std::string> names = mediaList ? ListElements(*asked) : std::vector<std::string>{*asked};
        for (const std::string& name : names)
        {
            if (FindNoCase(name, "custom.") != std::string::npos)
                iLogger.debug("CUPS filter initialized with custom pagesize %s", LogQuoted(name).c_str());
            if (std::optional<CupsPageSize> size = ReadPageSizeName(name, offered))
            {
                if (!fits(*size))
                {
                    tooLarge = true;
                    continue;
                }
                m_pageSizeName = name;
                m_pageSize = *size;
                WarnOfUnappliedMedia(offered, !mediaList);
                return;
            }
        }
    }

    m_pageSizeName = m_defaultPageSizeName;
    m_pageSize = m_defaultPageSize;
    if (asked)
    {
        // Above the filter's threshold: the job asked for a size it does not get.
        TLQ550_LogToConsole warnings("cupsfilter", TLQ550_LogToConsole::LEVEL_WARNING);
        const char* given = byDefault ? "the PPD's default size" : "the fallback size";
        if (tooLarge)
            warnings.warning(
                "%s=%s names no page size the printer takes (its largest sheet is %s x %s mm); "
                "printing on %s %s",
                optionName, LogQuoted(*asked).c_str(), Millimetres(shorter).c_str(), Millimetres(longer).c_str(), given,
                LogQuoted(m_pageSizeName).c_str());
        else
            warnings.warning("%s=%s names no page size the filter can read; printing on %s %s", optionName,
                             LogQuoted(*asked).c_str(), given, LogQuoted(m_pageSizeName).c_str());
    }
    else
        iLogger.debug("CUPS filter no page size and no media, using %s", LogQuoted(m_pageSizeName).c_str());
}

void cupsfilter::WarnOfUnappliedMedia(const CupsPpdPageSizes* offered, bool pageSizeGiven)
{
    const std::string* media = FindOption("media");
    if (!media)
        return;
    // A media list names size, type and source in one value; only a size
    // is applied.
    std::optional<CupsPageSize> mediaSize;
    std::string noSizes;
    for (const std::string& name : ListElements(*media))
    {
        if (std::optional<CupsPageSize> size = ReadPageSizeName(name, offered))
        {
            if (!mediaSize)
                mediaSize = size;
        }
        else
            noSizes += (noSizes.empty() ? "" : ",") + name;
    }
    const auto same = [](const CupsPageSize& a, const CupsPageSize& b) {
        return std::fabs(a.width - b.width) <= kLargestSheetSlack &&
               std::fabs(a.length - b.length) <= kLargestSheetSlack;
    };
    // Above the filter's threshold: the job asked for something it does not get.
    TLQ550_LogToConsole warnings("cupsfilter", TLQ550_LogToConsole::LEVEL_WARNING);
    // To a job that names PageSize alone the scheduler adds the queue's own
    // media, the PPD's default size: that asks for nothing.
    if (pageSizeGiven && mediaSize && !same(*mediaSize, m_pageSize) && !same(*mediaSize, m_defaultPageSize))
        warnings.warning("media=%s is not applied: PageSize=%s gives the job's size", LogQuoted(*media).c_str(),
                         LogQuoted(m_pageSizeName).c_str());
    else if (!noSizes.empty())
        warnings.warning("media=%s: %s names no size, and the filter applies no media type or source; %s",
                         LogQuoted(*media).c_str(), LogQuoted(noSizes).c_str(),
                         StandardJobOptions::DriverSettingsInstead("SelectedMediaJsonString").c_str());
}

void cupsfilter::ReadPageOptions()
{
    // Above the filter's threshold: the job asked for something it does not get.
    TLQ550_LogToConsole warnings("cupsfilter", TLQ550_LogToConsole::LEVEL_WARNING);
    if (const std::string* ranges = FindOption("page-ranges"))
    {
        if (!m_pageSelection.TrySetRanges(*ranges))
            iLogger.error("page-ranges %s is not a list of page ranges; printing every page",
                          LogQuoted(*ranges).c_str());
    }
    if (const std::string* set = FindOption("page-set"))
    {
        if (!m_pageSelection.TrySetPageSet(*set))
            iLogger.error("page-set %s is not all, odd or even; printing every page", LogQuoted(*set).c_str());
    }
    // The PPD keeps the CUPS filters that would apply the others away from
    // the document; the driver's own settings stand in for most of them.
    for (const std::string& message :
         StandardJobOptions::NotAppliedMessages([this](const std::string& name) { return FindOption(name); }))
        warnings.warning("%s", message.c_str());
}

PlatformDictionary cupsfilter::GetMacSettings() const
{
    PlatformDictionary settings;
    for (const char* name : {kCopiesOption, kDuplexingOption, kCollateOption, kOrientationOption})
    {
        if (const std::string* value = FindOption(name))
        {
            iLogger.debug("Found value %s for key \"%s\"", LogQuoted(*value).c_str(), name);
            settings.setString(name, *value);
        }
        else
        {
            iLogger.debug("cupsfilter option:  Can't read %s", name);
        }
    }

    // Jobs not sent from the print dialog carry the standard CUPS forms.
    if (!settings.objectForKey(kCopiesOption) && !m_arguments.numberOfCopies.empty())
        settings.setString(kCopiesOption, m_arguments.numberOfCopies);
    if (!settings.objectForKey(kDuplexingOption))
    {
        const std::string* sides = FindOption("sides");
        std::string duplexing = "1";
        if (sides && *sides == "two-sided-long-edge")
            duplexing = "2";
        else if (sides && *sides == "two-sided-short-edge")
            duplexing = "3";
        settings.setString(kDuplexingOption, duplexing);
    }
    if (!settings.objectForKey(kCollateOption))
    {
        if (const std::string* collate = FindOption("Collate"))
            settings.setString(kCollateOption, strcasecmp(collate->c_str(), "true") == 0 ? "true" : "false");
        else if (const std::string* handling = FindOption("multiple-document-handling"))
        {
            if (*handling == "separate-documents-collated-copies")
                settings.setString(kCollateOption, "true");
            else if (*handling == "separate-documents-uncollated-copies")
                settings.setString(kCollateOption, "false");
        }
    }
    return settings;
}

PlatformDictionary cupsfilter::AddAllCupsKeysToDataModel()
{
    PlatformDictionary settings = iModelInterface->GetDataItemsFromMacSettings(GetMacSettings());

    for (const auto& entry : iModelInterface->GetDataKeys())
    {
        const unsigned flags = entry->presetToDM;
        iLogger.debug("Key %s actualSet:%u, defaultCups:%d, calculated:%u", entry->iDataKey.c_str(), flags, 2,
                      flags & DataModelKey::FILTER_READS);
        if (!(flags & DataModelKey::FILTER_READS))
            continue;
        const std::string optionName = MacDataModelInterface::GetFQDNForKey(entry->iDataKey);
        const std::string* found = FindOption(optionName);
        if (!found && entry->iDataKey == "JobName" && !m_arguments.jobTitle.empty())
        {
            // A job from lp or an IPP client names itself by its title alone.
            settings.setString(entry->iDataKey, m_arguments.jobTitle);
            continue;
        }
        if (!found)
        {
            iLogger.debug("cupsfilter option:  Can't read %s", optionName.c_str());
            continue;
        }
        iLogger.debug("Found value %s for key \"%s\"", LogQuoted(*found).c_str(), optionName.c_str());
        std::string value = *found;
        if (entry->iDataKey == "JobName" && value.empty())
            value = m_arguments.jobTitle;
        else
            m_settingsFromOptions.insert(entry->iDataKey);
        if (entry->processDataForDataModel)
        {
            std::optional<std::string> processed;
            try
            {
                processed = entry->processDataForDataModel(value);
            }
            catch (const std::exception& failure)
            {
                iLogger.error("option %s does not decode (%s); printing without it", optionName.c_str(),
                              failure.what());
                continue;
            }
            if (!processed)
            {
                iLogger.error("option %s is not UTF-8 text once inflated; printing without it", optionName.c_str());
                continue;
            }
            value = *processed;
        }
        settings.setString(entry->iDataKey, value);
    }
    // The description costs more than the settings themselves; only for a debug log.
    LogSettings(iLogger, "DataModel settings at cups filter:", settings);
    return settings;
}
