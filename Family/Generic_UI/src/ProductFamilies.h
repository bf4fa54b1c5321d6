#pragma once

#include <cstdint>
#include <vector>

#include "ModelCapabilities.h"

class ISystemCapabilities;

// The product families this driver build serves. Defined by the generated
// ProductFamilies.cpp from the family list in cmake/OsprelBundles.cmake, so a
// family is registered in one place.
struct ProductFamily
{
    const wchar_t* modelCode;          // compared exactly with the driver settings' model code
    ISystemCapabilities* (*create)();  // a new capability object, owned by the caller
    std::vector<ResolutionOptions::ResolutionOptionsEnum> resolutions;
    int32_t printerType;          // CDataTypePrinterModel::EPrinterType, 1 and up
    const char* printerTypeName;  // the word the bridge logs for that printer type
};

// A text that, found in a print queue's model name, gives its printer type.
struct QueueModelName
{
    const wchar_t* text;
    int32_t printerType;
};

const std::vector<ProductFamily>& ProductFamilies();
// In search order: the first text found in a queue's model name decides.
const std::vector<QueueModelName>& QueueModelNames();
