// Paper sizes for the dialogs: named sizes in inches or millimetres, lengths
// between the model's unit (tenths of a millimetre) and the unit the user
// types (tenths of a millimetre in a metric locale, hundredths of an inch
// otherwise), and the engine's custom-size limits in that display unit.
// No state; any thread.
#pragma once

#include <string>

#include "PaperSizeServices.h"

class TLQ550_DataStorage;

class TLQ550_PaperSize
{
public:
    struct Size
    {
        double width;
        double height;
    };

    TLQ550_PaperSize() = delete;

    // A table name, a size written in the name, else A4; an empty name 0 x 0.
    // Shorter side first, rounded to single precision.
    static Size getPaperSize(const std::string& name, EPaperSizeUnit unit);
    static Size getPaperSizeInInches(const std::string& name);
    static Size getPaperSizeInMilimeters(const std::string& name);

    static int dataModelMetricValueBasedOnDisplayInput(int displayValue);
    static int displayValueBasedOnMetricInput(int modelValue);

    // The engine limits of the settings store that exists (none is created),
    // in the display unit; 0 and 999.9 mm when there is no store or item.
    static int getPaperSizeLimitsMinWidth();
    static int getPaperSizeLimitsMaxWidth();
    static int getPaperSizeLimitsMinHeight();
    static int getPaperSizeLimitsMaxHeight();

    // The four limits of that store (may be null) in the display unit, unrounded.
    static PaperSizeLimits DisplayPaperSizeLimits(const TLQ550_DataStorage* store);
};
