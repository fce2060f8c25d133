// The library's own version, compiled in: a program compares it with the
// CIRCLEBENCH_VERSION of the headers it was built with.
#include <circlebench/Raster.h>

namespace circlebench {

uint32_t Version()
{
    return CIRCLEBENCH_VERSION;
}

const char* VersionString()
{
    return CIRCLEBENCH_VERSION_STRING;
}

} // namespace circlebench
