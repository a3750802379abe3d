// For the tests: the previews of a test program use the print module of the build it
// belongs to, not one installed on the machine (compiled into each test program that links
// kalvix_print_module_of_build).

#include "PrintPreview.h"

namespace {

[[maybe_unused]] const bool printModuleOfBuild
    = kalvix::SetPrintModuleForTesting(QStringLiteral(KALVIX_PRINT_MODULE_OF_BUILD));

} // namespace
