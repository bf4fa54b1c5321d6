#pragma once

#include <cstdint>
#include <vector>

class ResolutionOptions
{
public:
    // Stored in lists and compared by value: do not renumber.
    enum ResolutionOptionsEnum : int32_t
    {
        RESOLUTION_300X300 = 0,
        RESOLUTION_600X600 = 1,
        RESOLUTION_600X1200 = 2,
        RESOLUTION_1200X1200 = 3,
        RESOLUTION_600X2400 = 4
    };
};

// What the printer model (not its configuration) supports.
class IModelCapabilities
{
public:
    virtual ~IModelCapabilities();

    // The print resolutions the model supports.
    virtual std::vector<ResolutionOptions::ResolutionOptionsEnum> GetResolutionOptions() const = 0;
};

class ModelCapabilities : public IModelCapabilities
{
public:
    ModelCapabilities();
    explicit ModelCapabilities(const std::vector<ResolutionOptions::ResolutionOptionsEnum>& resolutions);
    ~ModelCapabilities() override;

    std::vector<ResolutionOptions::ResolutionOptionsEnum> GetResolutionOptions() const override;

private:
    std::vector<ResolutionOptions::ResolutionOptionsEnum> m_vResolutionOptions;
};
