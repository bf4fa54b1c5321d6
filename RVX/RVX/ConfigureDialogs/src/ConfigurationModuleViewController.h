// One module row of the configuration pane: the module's name and a popup
// of its choices (not installed, installed, a number of units, or an
// installed option). The popup carries the value ids and shows their texts.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ViewBuilder.h"
#include "Window.h"

class TLQ550_Translation;
namespace ui
{
class PopUpButton;
class TextField;
}  // namespace ui

class TLQ550_ConfigurationModuleViewController : public ui::ViewController
{
public:
    // values: the module's value ids in order. The translation is borrowed.
    TLQ550_ConfigurationModuleViewController(const std::string& moduleName, const std::vector<std::string>& values,
                                             const TLQ550_Translation& translation);

    // The string id of a module or value identifier; an identifier that no
    // row names is its own id.
    static std::string returnIDSValueForDataModelKey(const std::string& identifier);

    const std::string& moduleName() const { return m_moduleName; }
    // Value id -> display text, in the order of the values.
    const std::vector<std::pair<std::string, std::string>>& moduleData() const { return m_moduleData; }
    const std::string& selectedValue() const { return m_selectedValue; }
    // Selects the popup entry of the value; a value without an entry leaves
    // the popup's selection as it was.
    void setSelectedValue(const std::string& value);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);

    std::shared_ptr<ui::TextField> nameLabel();
    std::shared_ptr<ui::PopUpButton> valuePopUpButton();

protected:
    std::shared_ptr<ui::View> loadView() override;

private:
    // The texts of the "$"-joined identifiers, joined with "+".
    std::string JoinedText(const std::string& identifier) const;

    std::string m_moduleName;
    std::vector<std::pair<std::string, std::string>> m_moduleData;
    std::string m_selectedValue;
    bool m_enabled = true;
    const TLQ550_Translation& m_translation;
    ui::BuiltView m_built;
};
