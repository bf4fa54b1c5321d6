/*
 * Lists the font families known to pango's default cairo font map and reports which installed
 * family pango loads for a requested name. Each function works on its own and keeps no state
 * beyond the shared font map.
 */
#include "TabCaptionFonts.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cctype>

namespace
{
bool LessNoCase(const std::string& a, const std::string& b)
{
    // The unsigned char parameters matter: std::tolower is undefined for negative char values,
    // which bytes of non-ASCII names can be.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) < std::tolower(y);
    });
}
}  // namespace

std::vector<std::string> AvailableFontFamilies()
{
    PangoFontMap* fontMap = pango_cairo_font_map_get_default();
    PangoFontFamily** families = nullptr;
    int count = 0;
    pango_font_map_list_families(fontMap, &families, &count);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
    {
        const char* name = pango_font_family_get_name(families[i]);
        if (name && *name)
            names.emplace_back(name);
    }
    // Only the array belongs to the caller, not the families in it.
    g_free(families);
    std::sort(names.begin(), names.end(), LessNoCase);
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::string MatchedFontFamily(const std::string& name)
{
    PangoFontMap* fontMap = pango_cairo_font_map_get_default();
    PangoContext* context = pango_font_map_create_context(fontMap);
    PangoFontDescription* wanted = pango_font_description_new();
    pango_font_description_set_family(wanted, name.c_str());
    pango_font_description_set_absolute_size(wanted, 12 * PANGO_SCALE);
    std::string family;
    if (PangoFont* font = pango_font_map_load_font(fontMap, context, wanted))
    {
        PangoFontDescription* loaded = pango_font_describe(font);
        // The family string belongs to loaded, so it is copied before that description is freed.
        if (const char* f = pango_font_description_get_family(loaded))
            family = f;
        pango_font_description_free(loaded);
        g_object_unref(font);
    }
    pango_font_description_free(wanted);
    g_object_unref(context);
    return family;
}
