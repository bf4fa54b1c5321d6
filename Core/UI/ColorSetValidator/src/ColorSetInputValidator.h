// Keeps the colour settings in line with the printer's colour set after every
// constraint resolution: a source profile, bar or colour mapping group that
// the colour set does not list becomes "None", and the colour preset name
// follows the colour settings as the follow mode ("ColorPresetFollow") says.
// Registered by the plug-in's bridge as an additional constraint; stateless.
#pragma once

#include "INewConstraintHandler.h"

class TLQ550_DataStorage;

class ColorSetInputValidator : public IConstraint
{
public:
    ~ColorSetInputValidator() override = default;

    // Runs the six checks below, always all of them and in this order. When one
    // rewrote its setting, a run without conflicts or with automatic changes
    // only becomes RESOLVERRESULT_RESOLVED; any other result passes unchanged.
    ResolverResultEnum Resolve(TLQ550_DataStorage* pDataStorage, ResolverResultEnum eResult) override;

    // Each answers false when it rewrote its setting (with DS_CONSTRAINT), true
    // otherwise. A catalog check does nothing while its catalog list is empty,
    // that is before a colour set was loaded.
    bool ValidateColorBarsInput(TLQ550_DataStorage& store);
    bool ValidateInfoBarsInput(TLQ550_DataStorage& store);
    bool ValidateColorMappingInput(TLQ550_DataStorage& store);
    bool ValidateSRGBProfileInput(TLQ550_DataStorage& store);
    bool ValidateCMYKProfileInput(TLQ550_DataStorage& store);
    // Follow name: a preset of the current name gives the colour settings its
    // values. Follow settings, or no preset of that name: the name becomes that
    // of the preset matching the settings, or empty. Follow none: nothing.
    bool ValidateColorPresetInput(TLQ550_DataStorage& store);
};

// A new validator, owned by the caller; for the plug-in's printer
// communication factory.
IConstraint* NewColorSetInputValidator();
