// The print dialog's libcups calls: opening and marking a PPD, reading its
// record, and splitting a device URI. The only unit that calls libcups's
// PPD functions.
#pragma once

#include <optional>
#include <string>

struct ppd_file_s;

// The members of an opened PPD record that the plug-in reads.
struct PPDRecord
{
    std::optional<std::string> manufacturer;
    int language_level = 0;
    int color_device = 0;
    int landscape = 0;
    int model_number = 0;
    int throughput = 0;
    std::optional<std::string> lang_encoding;
    std::optional<std::string> lang_version;
    std::optional<std::string> modelname;
    std::optional<std::string> product;
    std::optional<std::string> nickname;
    std::optional<std::string> shortnickname;
};

// Null when the file does not open or parse.
ppd_file_s* OpenPPDFile(const std::string& path);
void ClosePPDFile(ppd_file_s* ppd);
// Marks every option's default choice.
void MarkPPDDefaults(ppd_file_s* ppd);
// False when the PPD has no such option or choice.
bool MarkPPDOption(ppd_file_s* ppd, const std::string& option, const std::string& choice);
// The marked choice's keyword; nothing when the option is missing or nothing is marked.
std::optional<std::string> MarkedPPDChoice(ppd_file_s* ppd, const std::string& option);
// Every marked choice as "option=choice" lines, in the PPD's order.
std::string DescribeMarkedPPDChoices(ppd_file_s* ppd);
PPDRecord ReadPPDRecord(ppd_file_s* ppd);

// The host part of a URI; empty when the URI has none or does not parse.
std::string HostOfURI(const std::string& uri);
