/*
 * Builds one toner entry from a model row: the title is split at blanks, its first part picks the
 * colour and its second gives the level. The colour is checked before anything is created, so an
 * unknown name yields no object. Text, number and bar picture are set together, only once the
 * level has parsed; otherwise the entry keeps just its name.
 */
#include "TonerLevelInfo.h"

#include <cairo.h>

#include <vector>

#include "LogToConsole.h"
#include "MacDataModelInterface.h"
#include "NumberReader.h"

namespace
{

constexpr int kBarWidth = 50;
constexpr int kBarHeight = 100;

// Split at every single blank, as the model joins the title's parts.
std::vector<std::string> SplitAtBlanks(const std::string& text)
{
    // Starting with one empty part keeps the result non-empty, so the caller may read parts[0]
    // even for an empty title. Two blanks in a row give an empty part between them.
    std::vector<std::string> parts(1);
    for (char c : text)
    {
        if (c == ' ')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// A level the model can write: plain digits, no sign or blanks.
bool TryReadLevel(const std::string& text, uint32_t& level)
{
    std::wstring wide;
    for (char c : text)
    {
        if (static_cast<unsigned char>(c) > 0x7f)
            return false;
        wide += static_cast<wchar_t>(c);
    }
    int32_t number = 0;
    // There is no upper limit here, so 120 passes as a level.
    if (!NumberReader::TryReadPlainWholeNumber(wide, number) || number < 0 || wide[0] == L'+')
        return false;
    level = static_cast<uint32_t>(number);
    return true;
}

}  // namespace

TLQ550_TonerLevelInfo::TLQ550_TonerLevelInfo()
{
    setTonerName("");
    setTonerPercentage("");
}

void TLQ550_TonerLevelInfo::setTonerImage(std::shared_ptr<ui::Image> image)
{
    // The image is stored before the key is set, so code reacting to the key finds the new
    // picture.
    m_tonerImage = std::move(image);
    setValueForKey("tonerImage", "");
}

bool TLQ550_TonerLevelInfo::TryColorForTonerName(const std::string& name, ui::Color& color)
{
    if (name == "Magenta")
        color = {1, 0, 1, 1};
    else if (name == "Black")
        color = {0, 0, 0, 1};
    else if (name == "Cyan")
        color = {0, 1, 1, 1};
    else if (name == "Yellow")
        color = {1, 1, 0, 1};
    else
        return false;
    return true;
}

std::shared_ptr<TLQ550_TonerLevelInfo> TLQ550_TonerLevelInfo::initWithMacViewModelDynamicItem(
    const MacViewModelDynamicItem& item)
{
    const std::vector<std::string> parts = SplitAtBlanks(item.title);
    ui::Color color;
    if (!TryColorForTonerName(parts[0], color))
    {
        TLQ550_LogToConsole("Printer feedback")
            .error("Unknown toner color in the row %s: skipped", LogQuoted(item.title).c_str());
        return nullptr;
    }
    auto info = std::make_shared<TLQ550_TonerLevelInfo>();
    info->setTonerName(parts[0]);
    uint32_t level = 0;
    if (parts.size() >= 2 && TryReadLevel(parts[1], level))
    {
        // "Cyan 40 %" gives the text "40 %", and "Cyan 40" gives "40".
        info->setTonerPercentage(parts.size() >= 3 ? parts[1] + " " + parts[2] : parts[1]);
        info->setITonerLevel(level);
        info->setTonerImage(drawRectOnNewImagewithFillColor(color, level));
    }
    return info;
}

std::shared_ptr<ui::Image> TLQ550_TonerLevelInfo::drawRectOnNewImagewithFillColor(const ui::Color& color,
                                                                                  uint32_t level)
{
    ui::Canvas canvas(kBarWidth, kBarHeight);
    // The frame is twice as wide as the picture: only its left half shows.
    const ui::Rect frame{0, 0, 100, 100};
    canvas.fillRect(frame, {0, 0, 1, 0.1});
    cairo_t* cr = canvas.createContext();
    cairo_set_source_rgba(cr, 0, 0, 1, 0.5);
    cairo_set_line_width(cr, 1);
    // Cairo centres a stroke on its path, so along the picture's edges only the inner half of the
    // line shows.
    cairo_rectangle(cr, frame.x, frame.y, frame.width, frame.height);
    cairo_stroke(cr);
    cairo_destroy(cr);
    // Drawn last, the bar covers tint and frame: level 40 fills 40 of the 100 points, level 0
    // leaves the frame alone.
    if (level > 0)
        canvas.fillRect({0, 0, 100, static_cast<double>(level)}, color);
    return canvas.snapshot();
}
