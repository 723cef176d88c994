#include "tools/packgen/packgen.h"

namespace packgen {

void write_content()
{
}

} // namespace packgen
