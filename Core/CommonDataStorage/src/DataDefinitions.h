// Settings keys, write sources and the value records of the settings store,
// one header per record family.
#pragma once

#include "DataKeys.h"
#include "WriteSources.h"
#include "DataTypeBase.h"
#include "DataTypesJob.h"
#include "DataTypesMedia.h"
#include "DataTypesFinishing.h"
#include "DataTypesColour.h"
#include "DataTypesPageProgramme.h"
#include "DataTypesPrinter.h"
#include "DataTypesProxy.h"
