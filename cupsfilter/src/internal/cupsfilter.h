// One print job as CUPS hands it to the filter: its arguments and options,
// its page size, and the settings model rebuilt from its options through
// the data-model bridge.
#pragma once

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "CupsAdapter.h"
#include "LogToConsole.h"
#include "MacDataModelInterface.h"
#include "PageSelection.h"
#include "PlatformDictionary.h"

class cupsfilter
{
public:
    struct Arguments
    {
        std::string printer;         // argument 0, the queue
        std::string jobID;           // argument 1
        std::string userName;        // argument 2
        std::string jobTitle;        // argument 3
        std::string numberOfCopies;  // argument 4
        std::string options;         // argument 5
        std::string tmpdir;          // the temporary folder, with a trailing "/", or empty
        std::string filterPath;      // the running executable's path
        std::string ppdPath;         // the PPD variable, or empty
    };

    // Parses the options, opens the settings model for the job's printer
    // model, finds the page size and writes the job's settings into it. Throws
    // PlatformException when the driver's resources are missing.
    explicit cupsfilter(const Arguments& arguments);
    // The same over a bridge the caller keeps for the job's model (opening
    // the store is most of the start-up; the option fuzzer pays it once).
    cupsfilter(const Arguments& arguments, MacDataModelInterface& bridge);
    ~cupsfilter();
    cupsfilter(const cupsfilter&) = delete;
    cupsfilter& operator=(const cupsfilter&) = delete;

    // The settings read from the job's options, data key to value; without
    // a job-name setting the job's title is its name. A value that does not
    // decode or inflate is logged and left out.
    PlatformDictionary AddAllCupsKeysToDataModel();
    // The platform print-setting options of the job, option name to value,
    // with the CUPS copies argument, "sides" and "Collate" or
    // "multiple-document-handling" standing in for absent ones.
    PlatformDictionary GetMacSettings() const;

    // The job's page size: the first of PageSize, or of the elements of a
    // media list, that reads as a size (see ReadPageSizeName) within the
    // engine's largest sheet either way round, else defaultPageSize(). A
    // value that gives no such size is logged.
    const CupsPageSize& pageSize() const { return m_pageSize; }
    // The PPD's default size when it reads as a size within the engine's
    // largest sheet, else A4.
    const CupsPageSize& defaultPageSize() const { return m_defaultPageSize; }
    // The longest side a page of the job may have, in points: the bound the
    // job's size is held to (the engine's longest sheet, unrounded, with the
    // slack a size rounded to whole points needs); infinite when the model
    // gives no largest sheet.
    double largestPageSide() const { return m_largestPageSide; }
    // The pages "page-ranges" and "page-set" select; every page when a value
    // does not parse (logged).
    const PageSelection& pageSelection() const { return m_pageSelection; }
    MacDataModelInterface& dataModelInterface() { return *iModelInterface; }
    const PlatformDictionary& cupsOptionsDict() const { return iCupsOptionsDict; }
    void setCupsOptionsDict(const PlatformDictionary& options) { iCupsOptionsDict = options; }
    const std::string& printerModelName() const { return m_printerModelName; }

    // A "Custom.WxH" size in points; the unit behind H ("pt", the default,
    // "in", "ft", "mm", "cm" or "m", in any case) applies to both. Nothing
    // when the name is no such size or a side is under a point or not finite.
    static std::optional<CupsPageSize> CustomPageSize(const std::string& name);
    // The size one name gives: a "Custom.WxH" size; else the PPD's size of
    // that name (any case; ppd may be null); else the paper-size table's
    // name or alias (any case); else libcups's PWG media names (see
    // CupsAdapter::PwgMediaSize). Only a name the PPD or
    // the table knows keeps its name in the record. Nothing for a name none
    // of them reads or a side under a point.
    static std::optional<CupsPageSize> ReadPageSizeName(const std::string& name, const CupsPpdPageSizes* ppd);
    // The bundle folder of an executable path: the part ahead of
    // "/Contents/Resources/", or the whole path.
    static std::string BundlePathOfExecutable(const std::string& path);

private:
    // The last value of the option, null when absent.
    const std::string* FindOption(const std::string& name) const;
    void FindPageSize(const std::string& ppdPath);
    // One warning for a media option the job's size leaves unapplied in
    // whole or in part; pageSizeGiven: the size came from PageSize.
    void WarnOfUnappliedMedia(const CupsPpdPageSizes* offered, bool pageSizeGiven);
    void ReadPageOptions();
    void ReadJob(const Arguments& arguments);
    void ReadSettings();

    // Option names compare in any case, as CUPS compares them ("collate").
    struct OptionNameLess
    {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    // Option name to its last value; every product key looks itself up here.
    std::map<std::string, std::string, OptionNameLess> m_options;
    // The data keys whose values came with the job as it gave them.
    std::set<std::string> m_settingsFromOptions;
    Arguments m_arguments;
    std::string m_printerModelName;
    PlatformDictionary iCupsOptionsDict;
    mutable TLQ550_LogToConsole iLogger;
    std::unique_ptr<MacDataModelInterface> iOwnedModelInterface;
    MacDataModelInterface* iModelInterface = nullptr;
    CupsPageSize m_pageSize;
    std::string m_pageSizeName;  // as the job or the PPD names it
    CupsPageSize m_defaultPageSize;
    std::string m_defaultPageSizeName;
    double m_largestPageSide = HUGE_VAL;
    PageSelection m_pageSelection;
};
