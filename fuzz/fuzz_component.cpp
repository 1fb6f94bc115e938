// The component base for the scene fuzz targets: the loader only reads the registry's type
// information and never makes a component, so the base needs no runtime behind it.
#include "platform/component.hpp"

namespace qf {

Component::~Component() = default;

}  // namespace qf
