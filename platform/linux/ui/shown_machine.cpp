/*
 * Looks for a machine given to the application behind the parent's window; without a parent, a
 * form, a creator or a given machine, both functions fall back on the host.
 */
#include "shown_machine.h"

#include "Forms.h"
#include "host_machine.h"

namespace {

Machine* GivenMachine(QWidget* parent)
{
    const auto* form = parent ? qobject_cast<const TForm*>(parent->window()) : nullptr;
    const TApplication* application = form ? form->Creator() : nullptr;
    return application ? application->GivenMachine() : nullptr;
}

}  // namespace

Machine& ShownMachine(QWidget* parent)
{
    static HostMachine host;
    Machine* given = GivenMachine(parent);
    return given ? *given : host;
}

Drives* ShownHostDrives(QWidget* parent)
{
    return GivenMachine(parent) ? nullptr : &Drives::Instance();
}
