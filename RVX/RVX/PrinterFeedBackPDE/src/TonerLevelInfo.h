// One toner of the printer feedback pane: its colour name, the level text,
// the level in per cent and the drawn level bar. Observable, so that the
// pane's toner collection rebuilds its entry when a value changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "CollectionView.h"
#include "Image.h"

struct MacViewModelDynamicItem;

class TLQ550_TonerLevelInfo : public ui::ObservableObject
{
public:
    // Empty name and level text, no image, level 0.
    TLQ550_TonerLevelInfo();

    // A row of "TonerStatus", titled "<colour> <level> %". Null (logged) for
    // a colour other than "Black", "Cyan", "Magenta" and "Yellow". A title
    // without a whole level gives no level text and no bar.
    static std::shared_ptr<TLQ550_TonerLevelInfo> initWithMacViewModelDynamicItem(const MacViewModelDynamicItem& item);

    std::string tonerName() const { return valueForKey("tonerName"); }
    void setTonerName(const std::string& name) { setValueForKey("tonerName", name); }
    std::string tonerPercentage() const { return valueForKey("tonerPercentage"); }
    void setTonerPercentage(const std::string& text) { setValueForKey("tonerPercentage", text); }
    const std::shared_ptr<ui::Image>& tonerImage() const { return m_tonerImage; }
    void setTonerImage(std::shared_ptr<ui::Image> image);
    uint32_t iTonerLevel() const { return m_iTonerLevel; }
    void setITonerLevel(uint32_t level) { m_iTonerLevel = level; }

    // The colour of a toner name; false for any other name.
    static bool TryColorForTonerName(const std::string& name, ui::Color& color);

    // A 50 x 100 point picture: a pale blue frame, and from the bottom a bar
    // of the colour as many points high as the level (100 fills it).
    static std::shared_ptr<ui::Image> drawRectOnNewImagewithFillColor(const ui::Color& color, uint32_t level);

private:
    std::shared_ptr<ui::Image> m_tonerImage;
    uint32_t m_iTonerLevel = 0;
};
