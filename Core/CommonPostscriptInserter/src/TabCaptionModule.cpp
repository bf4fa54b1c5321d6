/*
 * Turns a bundle path into a callable renderer: it builds the module's path, opens that file with
 * the dynamic loader, looks up the entry and wraps it in a function object. Every failure returns
 * before renderer is assigned.
 */
#include "TabCaptionModule.h"

#include <dlfcn.h>

std::string TabCaptionModulePath(const std::string& bundlePath)
{
    return bundlePath + "/Contents/Resources/" + kTabCaptionModuleFile;
}

bool LoadTabCaptionModule(const std::string& bundlePath, TabCaptionRenderer& renderer, std::string& error)
{
    if (bundlePath.empty())
    {
        error = "the filter's bundle is not known";
        return false;
    }
    // A path with a slash: the loader searches no library folders.
    const std::string path = TabCaptionModulePath(bundlePath);
    // RTLD_NOW resolves the module's functions here, so an unresolved one fails this load and not
    // a later drawing.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
    {
        const char* why = ::dlerror();
        error = why ? why : path + ": cannot be loaded";
        return false;
    }
    ::dlerror();
    void* symbol = ::dlsym(module, kTabCaptionModuleEntry);
    if (!symbol)
    {
        error = path + ": no entry " + kTabCaptionModuleEntry;
        ::dlclose(module);
        return false;
    }
    const auto entry = reinterpret_cast<TabCaptionModuleEntry>(symbol);
    // The lambda keeps only the entry's address, which stays good because the handle is not closed
    // on success.
    renderer = [entry](const CDataTypeTabCaption& value, int captionIndex, double width, double height,
                       std::string& text) { return entry(&value, captionIndex, width, height, &text); };
    return true;
}
