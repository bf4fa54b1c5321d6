#pragma once

namespace vek
{
namespace iface
{

// Common base of every catalog-library interface; objects are held by shared pointers.
class IReference
{
public:
    virtual ~IReference() {}
};

}  // namespace iface
}  // namespace vek
