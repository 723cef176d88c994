#include "tools/packgen/packgen.h"

namespace packgen {

void write_roster()
{
}

} // namespace packgen
