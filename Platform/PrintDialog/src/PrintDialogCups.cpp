/*
 * Wraps the libcups calls that the print dialog needs and gives their results as standard-library
 * values. A PPD is opened, its defaults are marked, choices may then be marked over them, and the
 * queries read the marks, which live inside the opened PPD itself. The caller closes the PPD after
 * its last use. HostOfURI stands apart and needs no PPD.
 */
#include "PrintDialogCups.h"

#include <cups/cups.h>
#include <cups/http.h>

// libcups marks its PPD functions deprecated; they are still the way to read
// a queue's PPD, so the warning is off for this unit's calls only.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>

namespace
{

// Keeps a missing member distinct from an empty one, and copies it so the record can outlive the
// PPD.
std::optional<std::string> Text(const char* member)
{
    if (!member)
        return std::nullopt;
    return std::string(member);
}

}  // namespace

ppd_file_s* OpenPPDFile(const std::string& path)
{
    return ppdOpenFile(path.c_str());
}

void ClosePPDFile(ppd_file_s* ppd)
{
    if (ppd)
        ppdClose(ppd);
}

void MarkPPDDefaults(ppd_file_s* ppd)
{
    if (ppd)
        ppdMarkDefaults(ppd);
}

bool MarkPPDOption(ppd_file_s* ppd, const std::string& option, const std::string& choice)
{
    // Looked up first because ppdMarkOption returns a count of conflicts, not whether the choice
    // exists. ppdFindChoice accepts the null that ppdFindOption gives for an unknown option.
    if (!ppd || !ppdFindChoice(ppdFindOption(ppd, option.c_str()), choice.c_str()))
        return false;
    ppdMarkOption(ppd, option.c_str(), choice.c_str());
    return true;
}

std::optional<std::string> MarkedPPDChoice(ppd_file_s* ppd, const std::string& option)
{
    if (!ppd)
        return std::nullopt;
    ppd_choice_t* choice = ppdFindMarkedChoice(ppd, option.c_str());
    if (!choice)
        return std::nullopt;
    return std::string(choice->choice);
}

std::string DescribeMarkedPPDChoices(ppd_file_s* ppd)
{
    std::string text;
    if (!ppd)
        return text;
    for (ppd_option_t* option = ppdFirstOption(ppd); option; option = ppdNextOption(ppd))
    {
        // An option with nothing marked gives no line.
        if (ppd_choice_t* choice = ppdFindMarkedChoice(ppd, option->keyword))
            text += std::string(option->keyword) + "=" + choice->choice + "\n";
    }
    return text;
}

PPDRecord ReadPPDRecord(ppd_file_s* ppd)
{
    PPDRecord record;
    // Without a PPD the record keeps its defaults: zeros and absent texts.
    if (!ppd)
        return record;
    record.manufacturer = Text(ppd->manufacturer);
    record.language_level = ppd->language_level;
    record.color_device = ppd->color_device;
    record.landscape = ppd->landscape;
    record.model_number = ppd->model_number;
    record.throughput = ppd->throughput;
    record.lang_encoding = Text(ppd->lang_encoding);
    record.lang_version = Text(ppd->lang_version);
    record.modelname = Text(ppd->modelname);
    record.product = Text(ppd->product);
    record.nickname = Text(ppd->nickname);
    record.shortnickname = Text(ppd->shortnickname);
    return record;
}

#pragma GCC diagnostic pop

std::string HostOfURI(const std::string& uri)
{
    char scheme[64], user[256], host[256], resource[1024];
    int port = 0;
    // Codes below OK are errors; those above are warnings, such as a missing resource, and still
    // count as parsed. The other parts are split off because the call requires their buffers, then
    // dropped.
    if (httpSeparateURI(HTTP_URI_CODING_ALL, uri.c_str(), scheme, sizeof scheme, user, sizeof user, host, sizeof host,
                        &port, resource, sizeof resource) < HTTP_URI_STATUS_OK)
        return std::string();
    return host;
}
