// The custom colour preset dialog: the colour settings one by one (colour or
// black and white, RGB and CMYK source profiles with intent and overrule,
// spot colour matching, colour mapping group, halftone for text and for
// graphics), each written to the settings model at once, and the name and
// description of the preset that the settings equal. Once loaded it has the
// model's preset name follow the settings. OK and Cancel only tell the
// delegate, which ends the modal run, closes the window and releases the
// dialog. Main thread only.
#pragma once

#include <map>
#include <optional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ViewBuilder.h"
#include "Window.h"

class MacDataModelInterface;
class TLQ550_Translation;
class TLQ550_CustomColorPresetController;

class CustomColorPresetControllerDelegate
{
public:
    virtual ~CustomColorPresetControllerDelegate() = default;
    virtual void onCustomColorPresetOkClicked(TLQ550_CustomColorPresetController& sender) = 0;
    virtual void onCustomColorPresetCancelClicked(TLQ550_CustomColorPresetController& sender) = 0;
};

// What the plug-in's print settings lend the dialog: the settings, the
// texts, the help pages and the change notices.
class ICustomColorPresetHost
{
public:
    virtual ~ICustomColorPresetHost() = default;
    // Null when there is no bridge (nothing is read or written then).
    virtual MacDataModelInterface* dataModelInterface() = 0;
    virtual const TLQ550_Translation& translation() = 0;
    virtual std::string bundleForDriver() = 0;
    // From now until unSubscribe, the dialog's settingsDataModelDidupdate
    // runs after every completed settings transaction.
    virtual bool subscribe(TLQ550_CustomColorPresetController& dialog) = 0;
    virtual void unSubscribe(TLQ550_CustomColorPresetController& dialog) = 0;
};

class TLQ550_CustomColorPresetController : public ui::WindowController
{
public:
    // Neither is owned; both outlive the dialog.
    TLQ550_CustomColorPresetController(CustomColorPresetControllerDelegate* delegate, ICustomColorPresetHost& host);
    ~TLQ550_CustomColorPresetController() override;
    TLQ550_CustomColorPresetController(const TLQ550_CustomColorPresetController&) = delete;
    TLQ550_CustomColorPresetController& operator=(const TLQ550_CustomColorPresetController&) = delete;

    // The observer side.
    std::string clientName() const { return "CustomColorPresets"; }
    void settingsDataModelDidupdate();
    void settingsUpdatedWithKey(const std::string&, const std::string&) {}
    void settingsDidUpdate() {}

    // The control of an outlet name, or null; loads the window.
    template <class T>
    std::shared_ptr<T> outlet(const std::string& name)
    {
        window();
        return m_built.outlet<T>(name);
    }

    // Actions, each sent by its control.
    void onSelectChangeColorTicket();
    void onSelectChangeRGBSourceProfile();
    void onSelectChangeRGBRenderIntent();
    void onSelectChangeRGBOverrule();
    void onSelectChangeCMYKSourceProfile();
    void onSelectChangeCMYKRenderIntent();
    void onSelectChangeCMYKOverrule();
    void onSelectChangeSpotColor();
    void onSelectChangeColorMappingGroup();
    void onSelectChangeHalftoneText();
    void onSelectChangeHalftoneGraphics();
    void onClickOk();
    void onClickCancel();
    void onClickHelp();

    // Keyword -> shown text of each popup; the selected keywords.
    typedef std::map<std::string, std::string> Choices;
    const Choices& rgbSourceProfileDict() const { return m_rgbSourceProfileDict; }
    const Choices& rgbIntentDict() const { return m_rgbIntentDict; }
    const Choices& cmykSourceProfileDict() const { return m_cmykSourceProfileDict; }
    const Choices& cmykIntentDict() const { return m_cmykIntentDict; }
    const Choices& colorMappingGroupDict() const { return m_colorMappingGroupDict; }
    const Choices& halftoneTextDict() const { return m_halftoneTextDict; }
    const Choices& halftoneGraphicsDict() const { return m_halftoneGraphicsDict; }
    const std::string& colorPresetName() const { return m_colorPresetName; }
    const std::string& colorPresetDesc() const { return m_colorPresetDesc; }
    const std::string& selColorTicket() const { return m_selColorTicket; }
    const std::string& selRGBSourceProfile() const { return m_selRGBSourceProfile; }
    const std::string& selRGBIntent() const { return m_selRGBIntent; }
    const std::string& selCMYKSourceProfile() const { return m_selCMYKSourceProfile; }
    const std::string& selCMYKIntent() const { return m_selCMYKIntent; }
    const std::string& selSpotColor() const { return m_selSpotColor; }
    const std::string& selColorMappingGroup() const { return m_selColorMappingGroup; }
    const std::string& selHalftoneText() const { return m_selHalftoneText; }
    const std::string& selHalftoneGraphics() const { return m_selHalftoneGraphics; }

protected:
    std::unique_ptr<ui::Window> loadWindow() override;
    void windowDidLoad() override;

private:
    void fillUIValues();
    void updateUIValues();
    void updateUIStates();
    std::vector<std::pair<std::string, std::shared_ptr<ui::View>>> featureMapping();
    Choices ListChoices(const std::string& groupKey);
    Choices GenericFill(const std::string& key);
    std::optional<std::string> Value(const std::string& key);
    void Write(const std::string& value, const std::string& key);
    std::string Text(const std::string& stringId);
    // Shows the choices in the popup of that outlet with the selection.
    void ShowPopup(const std::string& name, const Choices& choices, const std::string& selection);
    // The popup's selected keyword into selection, then the action.
    void BindPopup(const std::string& name, std::string& selection,
                   void (TLQ550_CustomColorPresetController::*action)());

    CustomColorPresetControllerDelegate* m_delegate;
    ICustomColorPresetHost& m_host;
    bool m_subscribed = false;
    ui::BuiltView m_built;
    std::string m_colorPresetName;
    std::string m_colorPresetDesc;
    std::string m_selColorTicket;
    Choices m_rgbSourceProfileDict;
    std::string m_selRGBSourceProfile;
    Choices m_rgbIntentDict;
    std::string m_selRGBIntent;
    std::string m_selRGBOverrule;
    Choices m_cmykSourceProfileDict;
    std::string m_selCMYKSourceProfile;
    Choices m_cmykIntentDict;
    std::string m_selCMYKIntent;
    std::string m_selCMYKOverrule;
    std::string m_selSpotColor;
    Choices m_colorMappingGroupDict;
    std::string m_selColorMappingGroup;
    Choices m_halftoneTextDict;
    std::string m_selHalftoneText;
    Choices m_halftoneGraphicsDict;
    std::string m_selHalftoneGraphics;
};
