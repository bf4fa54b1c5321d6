// The four documents the printer serves over HTTP, parsed into the settings
// model: media catalog, media usage, document boxes and colour set. Each takes
// the document text (an answer, a cache file or a bundle default) and answers
// whether the text is a document of its kind, which is when a handler may
// cache it, and when a cache or default counts as read. Call on the thread
// that owns the settings store; nothing here throws.
#pragma once

#include <string>

class IDataModel;

// "MediaCatalog": every entry becomes the printer's media list of the media
// collection (texts cut to 40 characters); no entries change nothing.
bool ParseMediaCatalogToDataModel(const std::wstring& text);

// "MediaUsage": an entry flagged "DefaultFrontCover" becomes the default
// front cover, one flagged "DefaultBackCover" the default back cover; the
// last of several wins.
bool ParseMediaUsageToDataModel(const std::wstring& text);

// A root of any name whose "Tessary" children name the document boxes: the
// list "destinations" becomes the names of 1 to 100 characters, in document
// order, also when there are none (a text that does not parse gives none).
bool ParseDestinationsToDataModel(IDataModel& model, const std::wstring& text);

// "coloursettings": the presets ("colorPresets") and the five catalog lists,
// each written when its section is present. Another root changes nothing.
bool ParseColorSetToDataModel(IDataModel& model, const std::wstring& text);
