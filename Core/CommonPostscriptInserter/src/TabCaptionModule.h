// How the tab caption injector gets a caption's PostScript.
//
// The drawing (cairo, pango, fontconfig and the libraries below them) is a
// module of its own in the family bundle, beside the filter, loaded only for
// a job that has captions: the filter itself links none of those libraries,
// so every other job starts without loading them.
#pragma once

#include <functional>
#include <string>

class CDataTypeTabCaption;

// Caption captionIndex of the value as a one-page encapsulated PostScript
// document of width x height points. False, with text untouched, when it
// cannot be drawn. What is drawn depends on the caption's text (none for an
// index past the captions), not on its index: the injector draws each
// distinct caption of a job once.
using TabCaptionRenderer = std::function<bool(const CDataTypeTabCaption& value, int captionIndex, double width,
                                              double height, std::string& text)>;

// The module's file in the bundle's Contents/Resources/ folder, and its one
// exported entry. The module and the filter come from the same build and go
// into the bundle together, so the entry may pass C++ objects.
constexpr char kTabCaptionModuleFile[] = "TabCaptionRenderer";
constexpr char kTabCaptionModuleEntry[] = "OsprelRenderTabCaptionPostScript";
extern "C"
{
    typedef bool (*TabCaptionModuleEntry)(const CDataTypeTabCaption* value, int captionIndex, double width,
                                          double height, std::string* text);
}

// <bundlePath>/Contents/Resources/TabCaptionRenderer.
std::string TabCaptionModulePath(const std::string& bundlePath);

// Loads the bundle's module and sets renderer to its entry. False, with
// renderer untouched and the reason (the file, what the loader said) in
// error, when there is no bundle path, the module cannot be loaded or lacks
// its entry. A loaded module stays loaded for the life of the process: the
// drawing libraries keep process-wide state.
bool LoadTabCaptionModule(const std::string& bundlePath, TabCaptionRenderer& renderer, std::string& error);
