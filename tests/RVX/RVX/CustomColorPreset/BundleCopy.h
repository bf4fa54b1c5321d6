// A hard-linked copy of a built family bundle with some of its resource
// files rewritten, and a test PPD that names the copy's filter. It lives
// under the build folder, which is not writable by others, as cupsfilter
// requires of a filter's folders; it is removed with the object.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "FilterTestSupport.h"

class BundleCopy
{
public:
    struct Edit
    {
        std::string file;  // below Contents/Resources
        std::string from;  // must occur in the file
        std::string to;
    };

    BundleCopy(const std::string& family, const std::vector<Edit>& edits)
    {
        std::string pattern = std::string(OSPREL_BINARY_DIR) + "/bundle-copy-XXXXXX";
        if (!mkdtemp(&pattern[0]))
        {
            error = "mkdtemp";
            return;
        }
        m_root = pattern;
        chmod(m_root.c_str(), 0755);
        bundle = m_root + "/" + family + ".bundle";
        ChildOptions options;
        options.env = {"PATH=/usr/bin:/bin"};
        // Hard links: a rewritten file is unlinked first, so the original stays.
        if (RunChild({"/bin/cp", "-al", BundleOf(family), bundle}, options).exitStatus != 0)
        {
            error = "cp";
            return;
        }
        for (const Edit& edit : edits)
        {
            const std::string path = bundle + "/Contents/Resources/" + edit.file;
            std::string text = ReadFile(path);
            const size_t at = text.find(edit.from);
            if (at == std::string::npos)
            {
                error = edit.file + " lacks " + edit.from;
                return;
            }
            text.replace(at, edit.from.size(), edit.to);
            std::remove(path.c_str());
            WriteFile(path, text);
        }
        std::string ppdText = ReadFile(TestPpdOf(family));
        const std::string original = BundleOf(family);
        for (size_t at; (at = ppdText.find(original)) != std::string::npos;)
            ppdText.replace(at, original.size(), bundle);
        ppd = m_root + "/" + family + ".ppd";
        WriteFile(ppd, ppdText);
        ok = true;
    }
    ~BundleCopy()
    {
        if (m_root.empty())
            return;
        ChildOptions options;
        options.env = {"PATH=/usr/bin:/bin"};
        RunChild({"/bin/rm", "-rf", m_root}, options);
    }
    BundleCopy(const BundleCopy&) = delete;
    BundleCopy& operator=(const BundleCopy&) = delete;

    bool ok = false;
    std::string error;
    std::string bundle;
    std::string ppd;

private:
    std::string m_root;
};

// The driver settings with colour presets enabled, as no shipped family has them.
inline BundleCopy::Edit PresetsEnabled()
{
    return {"DeviceSpecificSettings.xml", "key=\"PSPEC_KEY_BISCOLOURPRESETSENABLEDBYDEFAULT\" value=\"false\"",
            "key=\"PSPEC_KEY_BISCOLOURPRESETSENABLEDBYDEFAULT\" value=\"true\""};
}

// The feature list with the custom dialog's colour mapping group enabled.
inline BundleCopy::Edit MappingGroupEnabled()
{
    return {"FeatureListMac.xml", "<Feature key=\"IDD_FEA_COLORMAPPINGGROUP\" value=\"false\"/>",
            "<Feature key=\"IDD_FEA_COLORMAPPINGGROUP\" value=\"ColorPDESecDialog\"/>"};
}
