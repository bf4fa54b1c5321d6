/*
 * Builds the settings for one tab caption from the defaults that TabCaptionServices answers, so
 * the initialisers in the class are overwritten before a caller sees the object. The default
 * constructor is private, so callers start from one of the two factories and adjust the result
 * through its setters.
 */
#include "TabCaptionPreviewSettings.h"

#include "PlatformException.h"
#include "TabCaptionServices.h"

TabCaptionPreviewSettings TabCaptionPreviewSettings::initWithDefaultSettings()
{
    TabCaptionPreviewSettings settings;
    settings.m_captionText = TabCaptionServices::GetDefaultTabCaptionText();
    settings.m_fontName = TabCaptionServices::GetDefaultTabCaptionFont();
    settings.m_tabAlignment = TabCaptionServices::GetDefaultTabAlignment();
    settings.m_tabRotation = TabCaptionServices::GetDefaultTabRotation();
    settings.m_boldFont = TabCaptionServices::IsTabCaptionBoldDefault();
    settings.m_italicFont = TabCaptionServices::IsTabCaptionItalicDefault();
    settings.m_topBottomIndent = TabCaptionServices::GetDefaultTabCaptionTopBottomIndent();
    settings.m_fontSize = TabCaptionServices::GetDefaultTabCaptionFontSize();
    settings.m_margin = TabCaptionServices::GetDefaultTabCaptionMargin();
    return settings;
}

TabCaptionPreviewSettings TabCaptionPreviewSettings::initWithCaptionText(const std::wstring* captionText)
{
    if (!captionText)
        throw PlatformException("InternalInconsistencyException", "CaptionText string is nil");
    // Only the text differs from the defaults. The null check comes first because the pointer is
    // dereferenced below; an empty string is accepted.
    TabCaptionPreviewSettings settings = initWithDefaultSettings();
    settings.m_captionText = *captionText;
    return settings;
}
