/*
 * Looks up named paper sizes and converts lengths and engine limits between tenths of a millimetre
 * and the display unit. The locale is asked on each call, so a number obtained under one setting
 * must not be reused under another. The four limit getters each read the settings store afresh
 * through CurrentLimits and round one field.
 */
#include "PaperSize.h"

#include <cmath>
#include <cstdint>

#include "DataStorage.h"
#include "StringServices.h"
#include "SystemUtils.h"

namespace
{

// Through memory: the compiler may otherwise fold the round trip away.
double SinglePrecision(double value)
{
    volatile float rounded = static_cast<float>(value);
    return rounded;
}

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
int Rounded(double value)
{
    return static_cast<int>(std::floor(value + 0.5));
}

PaperSizeLimits CurrentLimits()
{
    // Reads the pointer directly, so asking for limits never opens a store; null is handled by the
    // callee.
    return TLQ550_PaperSize::DisplayPaperSizeLimits(SDataStorageContainer::m_pTheDataStorageObject);
}

}  // namespace

TLQ550_PaperSize::Size TLQ550_PaperSize::getPaperSize(const std::string& name, EPaperSizeUnit unit)
{
    double width = 0;
    double height = 0;
    PaperSizeServices::GetPaperSize(width, height, unit, stringToWString(name));
    return {SinglePrecision(width), SinglePrecision(height)};
}

TLQ550_PaperSize::Size TLQ550_PaperSize::getPaperSizeInInches(const std::string& name)
{
    return getPaperSize(name, PAPERSIZEUNIT_INCH);
}

TLQ550_PaperSize::Size TLQ550_PaperSize::getPaperSizeInMilimeters(const std::string& name)
{
    return getPaperSize(name, PAPERSIZEUNIT_MM);
}

int TLQ550_PaperSize::dataModelMetricValueBasedOnDisplayInput(int displayValue)
{
    if (TLQ550_SystemUtils::isMetricSystem())
        return displayValue;
    // Hundredths of an inch to tenths of a millimetre: 850 gives 2159.
    return static_cast<int>(std::floor(displayValue * 25.4 / 10 + 0.5));
}

// Inverse of the conversion above, but rounding can shift a round trip by one: 2100 gives 827,
// which converts back to 2101.
int TLQ550_PaperSize::displayValueBasedOnMetricInput(int modelValue)
{
    if (TLQ550_SystemUtils::isMetricSystem())
        return modelValue;
    // The product in 64 bits: a 32-bit one would wrap for large lengths.
    const float f = static_cast<float>(static_cast<int64_t>(modelValue) * 100) / 254.0f;
    return static_cast<int>(std::floor(f + 0.5f));
}

PaperSizeLimits TLQ550_PaperSize::DisplayPaperSizeLimits(const TLQ550_DataStorage* store)
{
    CDataTypeEnginePaperLimits record;
    // These defaults stand when there is no store or the item cannot be read; they too pass
    // through the conversion below.
    PaperSizeLimits limits = {0.0, 9999.0, 0.0, 9999.0, PAPERSIZEUNIT_TENTH_MM};
    if (store && store->getDataItem(DT_ENGINE_PAPER_LIMITS, record))
        limits = record.m_limits;
    // A record in another unit is converted in a metric locale too.
    PaperSizeServices::ConvertSizeLimits(
        limits, TLQ550_SystemUtils::isMetricSystem() ? PAPERSIZEUNIT_TENTH_MM : PAPERSIZEUNIT_HUNDREDTH_INCH);
    return limits;
}

int TLQ550_PaperSize::getPaperSizeLimitsMinWidth()
{
    return Rounded(CurrentLimits().m_dMinWidth);
}
int TLQ550_PaperSize::getPaperSizeLimitsMaxWidth()
{
    return Rounded(CurrentLimits().m_dMaxWidth);
}
int TLQ550_PaperSize::getPaperSizeLimitsMinHeight()
{
    return Rounded(CurrentLimits().m_dMinHeight);
}
int TLQ550_PaperSize::getPaperSizeLimitsMaxHeight()
{
    return Rounded(CurrentLimits().m_dMaxHeight);
}
