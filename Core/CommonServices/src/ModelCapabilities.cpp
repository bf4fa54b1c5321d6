/*
 * Keeps the list of print resolutions given at construction and returns a copy of it; a
 * default-constructed object answers with an empty list.
 */
#include "ModelCapabilities.h"

IModelCapabilities::~IModelCapabilities() = default;

ModelCapabilities::ModelCapabilities() = default;

ModelCapabilities::ModelCapabilities(const std::vector<ResolutionOptions::ResolutionOptionsEnum>& resolutions)
    : m_vResolutionOptions(resolutions)
{
}

ModelCapabilities::~ModelCapabilities() = default;

std::vector<ResolutionOptions::ResolutionOptionsEnum> ModelCapabilities::GetResolutionOptions() const
{
    return m_vResolutionOptions;
}
