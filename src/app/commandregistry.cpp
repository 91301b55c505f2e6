/*
 * Each RegisterCommands object appends its installer to one function-local static list, and
 * installCommands later runs every installer on the window in registration order.
 */
#include "app/commandregistry.h"

#include <vector>

namespace {
std::vector<CommandInstaller> &installers()
{
    static std::vector<CommandInstaller> list;
    return list;
}
} // namespace

RegisterCommands::RegisterCommands(CommandInstaller installer)
{
    installers().push_back(installer);
}

void installCommands(fRTFEditor &window)
{
    for (CommandInstaller installer : installers())
        installer(window);
}
