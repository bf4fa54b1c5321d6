#pragma once

#include <cstdint>
#include <string>

namespace vek
{
namespace ctlrsvc
{
namespace fcat
{

// A small number for each attribute name, the same for every rule store in
// the process: the resolver keeps what it knows of an attribute in a table
// indexed by it instead of looking the name up. Numbers start at 0, are dense
// and never reused; the names are never forgotten (a catalog set names a few
// hundred). Safe to call from any thread.
uint32_t AttributeIdOf(const std::string& name);

// One more than the largest number given out so far.
uint32_t AttributeIdCount();

}  // namespace fcat
}  // namespace ctlrsvc
}  // namespace vek
